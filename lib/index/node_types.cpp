/*
 * Turns the grammar's node type names into tables indexed by symbol number, so that classifying a
 * node is one array read. The constructor resolves the names against one language: it first fills
 * the contexts from the fixed table and the option lists, then derives the transparent and opaque
 * flags, which depend on those contexts. Names the grammar lacks are skipped, so their meaning
 * just never applies. A finished table is not changed again; node_types_of keeps one per language
 * for the life of the process and hands out references to it.
 */
#include "node_types.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "option_tables.h"

namespace vorlane::index {
namespace {

// Several node types may share one context, as the "prior", "options" and "subsamples" forms do
// with `dotted`. A type may also have a context here and still count as transparent below:
// symbol_list_with_tex is both.
constexpr std::pair<const char *, Ctx> kContexts[] = {
    {"var", Ctx::var},
    {"varexo", Ctx::varexo},
    {"varexo_det", Ctx::varexo_det},
    {"parameters", Ctx::parameters},
    {"trend_var", Ctx::trend_var},
    {"log_trend_var", Ctx::log_trend_var},
    {"model_local_variable", Ctx::model_local_variable},
    {"heterogeneity_dimension", Ctx::heterogeneity_dimension},
    {"var_remove", Ctx::var_remove},
    {"change_type", Ctx::change_type},
    {"predetermined_variables", Ctx::predetermined_variables},
    {"symbol_list_with_tex", Ctx::symbol_list_with_tex},
    {"symbol_list_with_tex_and_partition", Ctx::symbol_list_with_tex},
    {"partition_elem", Ctx::partition_elem},
    {"init_param", Ctx::init_param},
    {"model", Ctx::model},
    {"model_replace", Ctx::model_replace},
    {"model_remove", Ctx::model_remove},
    {"model_option", Ctx::model_option},
    {"model_equation", Ctx::model_equation},
    {"tag_pair", Ctx::tag_pair},
    {"tag_pair_list_for_selection", Ctx::tag_pair_list_for_selection},
    {"model_local_variable_definition", Ctx::model_local_variable_definition},
    {"initval_elem", Ctx::initval_elem},
    {"endval_elem", Ctx::endval_elem},
    {"histval_elem", Ctx::histval_elem},
    {"filter_initial_state_element", Ctx::filter_initial_state_element},
    {"homotopy_item", Ctx::homotopy_item},
    {"steady_state_equation", Ctx::steady_state_equation},
    {"epilogue_equation", Ctx::epilogue_equation},
    {"stoch_shock_elem", Ctx::stoch_shock_elem},
    {"det_shock_elem", Ctx::det_shock_elem},
    {"heteroskedastic_shock_elem", Ctx::heteroskedastic_shock_elem},
    {"shock_paths_elem", Ctx::shock_paths_elem},
    {"perfect_foresight_controlled_paths_elem", Ctx::perfect_foresight_controlled_paths_elem},
    {"conditional_forecast_paths_shock_elem", Ctx::conditional_forecast_paths_shock_elem},
    {"estimated_elem1", Ctx::estimated_elem1},
    {"estimated_init_elem", Ctx::estimated_init_elem},
    {"estimated_bounds_elem", Ctx::estimated_bounds_elem},
    {"osr_bounds_elem", Ctx::osr_bounds_elem},
    {"prior", Ctx::dotted},
    {"prior_eq_opt", Ctx::dotted},
    {"options", Ctx::dotted},
    {"options_eq_opt", Ctx::dotted},
    {"subsamples", Ctx::dotted},
    {"subsamples_eq_opt", Ctx::dotted},
    {"symbol_vec", Ctx::symbol_vec},
    {"varobs_list", Ctx::varobs_list},
    {"trend_element", Ctx::trend_element},
    {"optim_weights_list", Ctx::optim_weights_list},
    {"moment_calibration_item", Ctx::moment_calibration_item},
    {"irf_calibration_item", Ctx::irf_calibration_item},
    {"init2shocks_element", Ctx::init2shocks_element},
    {"matched_irfs_elem_var_varexo", Ctx::matched_irfs_elem_var_varexo},
    {"matched_irfs_weights_elem_var_varexo", Ctx::matched_irfs_weights_elem_var_varexo},
    {"generate_irfs_element", Ctx::generate_irfs_element},
    {"generate_irfs_exog_element_list", Ctx::generate_irfs_element},
    {"shock_group_element", Ctx::shock_group_element},
    {"svar_identification_elem", Ctx::svar_identification_elem},
    {"restriction_elem_expression", Ctx::restriction_elem_expression},
    {"var_expectation_model_option", Ctx::var_expectation_model_option},
    {"o_var_name", Ctx::model_name_option},
    {"o_pac_name", Ctx::model_name_option},
    {"o_trend_component_model_name", Ctx::model_name_option},
    {"o_pac_aux_model_name", Ctx::auxiliary_model_option},
    {"pac_target_info", Ctx::pac_target_info},
    {"load_params_and_steady_state", Ctx::loads_values},
    {"ramsey_model", Ctx::optimal_policy},
    {"ramsey_policy", Ctx::optimal_policy},
    {"discretionary_policy", Ctx::optimal_policy},
    {"planner_objective", Ctx::optimal_policy},
    {"database", Ctx::database},
    {"occbin_constraints_regime", Ctx::occbin_constraints_regime},
};

// Lists of every shape (left- or right-recursive) and expressions: what a name means is decided by
// the nearest node around them that is neither.
bool is_transparent_name(std::string_view name) {
  // The size test has to come first: for a name shorter than the suffix the unsigned subtraction
  // would wrap, and substr throws when its start lies past the end.
  auto ends_with = [&](std::string_view s) {
    return name.size() >= s.size() && name.substr(name.size() - s.size()) == s;
  };
  // This has to stand before the suffix test, which would take all three for plain lists because
  // they end in "_list". Each has its own entry in kContexts.
  if (name == "varobs_list" || name == "optim_weights_list" || name == "generate_irfs_exog_element_list")
    return false;  // lists that are themselves the place of their names
  // The suffixes cover the regular list rules; the names spelled out are wrappers the suffixes
  // miss, such as symbol_list_with_tex, where "_list" is not at the end.
  return ends_with("_list") || ends_with("_list_1") || name == "partition_1" || name == "partition" ||
         name == "statement" || name == "expression" || name == "model_expression" ||
         name == "model_expression_list_semicolon" || name == "symbol_list_or_wildcard" ||
         name == "restriction_expression" || name == "restriction_expression_1" || name == "shock_elem" ||
         name == "symbol_list_with_tex_and_partition" || name == "symbol_list_with_tex";
}

// Values that hold no name: numbers, strings, dates, vectors and ranges of numbers.
bool is_opaque_name(std::string_view name) {
  // The two flags do not exclude each other: period_list, period_w_end_list and
  // name_value_pair_list are named here and also end in "_list", so they come out both opaque and
  // transparent.
  return name == "non_negative_number" || name == "signed_number" || name == "signed_integer" ||
         name == "int_number" || name == "float_number" || name == "date_expr" || name == "quoted_string" ||
         name == "vec_int" || name == "vec_str" || name == "vec_value" || name == "vec_value_w_inf" ||
         name == "vec_of_vec_value" || name == "integer_range" || name == "period_list" ||
         name == "period_w_end_list" || name == "name_value_pair_list" || name == "filename";
}

}  // namespace

// The order of the steps matters: the contexts must be complete before the last loop, since an
// option's opaque flag is read off its context.
NodeTypes::NodeTypes(const TSLanguage *language) {
  uint32_t count = ts_language_symbol_count(language);
  ctx_.assign(count, Ctx::other);
  transparent_.assign(count, false);
  opaque_.assign(count, false);
  // Symbol 0 is tree-sitter's end of input and also its answer for an unknown name, so 0 serves as
  // "not found". The last argument asks for named nodes only, which keeps a keyword token spelled
  // "var" apart from the rule `var`. The bound check keeps every result usable as an index into
  // the tables.
  auto id = [&](std::string_view name) {
    TSSymbol s = ts_language_symbol_for_name(language, name.data(), static_cast<uint32_t>(name.size()), true);
    return s < count ? s : TSSymbol(0);
  };
  // Without the test for 0, each name missing from the grammar would write its context into the
  // slot of the end symbol.
  for (const auto &[name, ctx] : kContexts)
    if (TSSymbol s = id(name)) ctx_[s] = ctx;
  // An option that takes a list gets option_list even if kContexts gave it something else.
  for (std::string_view name : options_naming_lists())
    if (TSSymbol s = id(name)) ctx_[s] = Ctx::option_list;
  // Here an earlier context wins: were o_pac_name among these options, it would keep
  // model_name_option from kContexts, and an option already marked option_list stays one.
  for (std::string_view name : options_naming_one())
    if (TSSymbol s = id(name); s && ctx_[s] == Ctx::other) ctx_[s] = Ctx::option_one;
  // These options get no context of their own; the flag only keeps the loop below from marking
  // them opaque, so that names inside their expressions can still be reached.
  std::vector<bool> with_expressions(count, false);
  for (std::string_view name : options_with_expressions())
    if (TSSymbol s = id(name)) with_expressions[s] = true;
  for (TSSymbol s = 0; s < count; ++s) {
    // Anonymous tokens and hidden rules keep both flags false.
    if (ts_language_symbol_type(language, s) != TSSymbolTypeRegular) continue;
    std::string_view name = ts_language_symbol_name(language, s);
    // For example, an "o_" option found in none of the option lists nor in kContexts still has
    // Ctx::other and becomes opaque, while o_var_name has model_name_option and stays open.
    transparent_[s] = is_transparent_name(name);
    // An option is opaque unless its value names something (or it is one of those read above).
    opaque_[s] =
        is_opaque_name(name) || (name.substr(0, 2) == "o_" && ctx_[s] == Ctx::other && !with_expressions[s]);
  }
  // A type the grammar lacks leaves its member at 0, the same number as the end symbol.
  statement = id("statement");
  symbol = id("symbol");
  identifier = id("identifier");
  expression = id("expression");
  model_expression = id("model_expression");
  namespace_qualified_symbol = id("namespace_qualified_symbol");
  symbol_list = id("symbol_list");
  native_statement = id("native_statement");
  tex_name = id("tex_name");
  signed_integer = id("signed_integer");
  quoted_string = id("quoted_string");
  tag_pair_list = id("tag_pair_list");
}

// The lock is held while a table is built, so threads asking for the same language at once wait
// and share one result. The returned reference stays valid after unlocking because entries are
// never erased and the table lives on the heap, apart from the map's own nodes.
const NodeTypes &node_types_of(const TSLanguage *language) {
  static std::mutex mutex;
  static std::map<const TSLanguage *, std::unique_ptr<const NodeTypes>> built;
  std::lock_guard lock(mutex);
  auto &types = built[language];
  // An empty pointer means not built yet. If construction throws, the entry stays empty and the
  // next call tries again.
  if (!types) types = std::make_unique<const NodeTypes>(language);
  return *types;
}

}  // namespace vorlane::index
