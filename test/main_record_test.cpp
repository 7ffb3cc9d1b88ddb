// The main language's record, checked through the runtime's public functions and
// through the record's own layout: its fixed counts and tables, the lex modes, the
// primary state ids, the payload-free native-statement scanner, the symbol
// metadata, the symbol numbers that hosts rely on (with the word that each keyword
// token reads), and the statement kinds.

// clang-format off
#include <tree_sitter/api.h>
// After api.h, so that the record's layout is visible as well.
#include "tree_sitter/parser.h"
// clang-format on

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "string_lexer.h"
#include "support/trees.h"
#include "ts_handles.h"

// Pins the numbering, table layout and scanner behaviour of one parser language, so that a changed
// value fails a test that prints what differs. Small helpers decode the record's dense and grouped
// parse tables and run its keyword lexer on a single word. The tests compare what they return with
// two lists held here, one of symbol numbers with keyword words and one of statement kinds. The
// last test works through the parser instead, collecting the statement kinds found in the example
// files' trees. The tests share only constants and read-only tables, so none depends on another
// having run.
extern "C" const TSLanguage *tree_sitter_vorlane(void);

namespace {

// Symbols run from 0 to 1756: tokens first, 0 to 860, then 896 rules, 861 to 1756. SymbolMetadata
// splits the same total again, as 1 + 719 + 27 + 114 tokens and 894 + 2 rules, so adding or
// removing one symbol means changing several numbers together.
constexpr uint32_t kSymbolCount = 1757;
// This is also the boundary between two meanings of a parse table value. Below it a symbol's value
// is an index into the action lists; from it upwards the value is the state to go to. The loops
// over rules therefore start at the token count.
constexpr uint32_t kTokenCount = 861;
// State ids run from 0 to 3753. PrimaryStateIds divides the same total into 3741 and 13, so those
// two numbers must move with this one.
constexpr uint32_t kStateCount = 3754;
// States 0 to 452 have a full row in the dense table, with one cell per symbol. The other 3301
// states, 453 to 3753, are stored as groups of symbols that share a value, which is why
// table_value has two branches.
constexpr uint32_t kLargeStateCount = 453;
// Compared with max_alias_sequence_length, which is also the width of one row of alias_sequences.
// With a single production id, the alias check in CountsAndTables reads 1 * 14 = 14 entries.
constexpr uint16_t kLongestProduction = 14;
// The word token. The runtime first lexes a word as this symbol and then asks the keyword lexer
// whether the same text is a keyword, which is why CountsAndTables expects keyword_capture_token
// to have this value.
constexpr TSSymbol kIdentifier = 1;
// The last token, equal to kTokenCount - 1. It comes from the external scanner and not from the
// lexing function; ExternalScannerHasNoState checks that the scanner's token 0 maps to this
// number.
constexpr TSSymbol kNativeStatement = 860;
// The second rule, straight after source_file at 861. Only the lookup by name in the first test
// relies on this number; StatementKinds asks the record for it, so that a shifted numbering does
// not also spoil the comparison of kinds.
constexpr TSSymbol kStatement = 862;
// The runtime keeps state 0 for error recovery and starts a parse in state 1, so the rules with a
// goto entry here are the ones that can stand at the very beginning of a source file.
constexpr TSStateId kStartState = 1;

// The pointer is borrowed: nothing here frees the record, and the tests only read through it. They
// fetch it anew instead of sharing a global, which costs nothing because the first test expects
// repeated calls to give the same address.
const TSLanguage *record() { return tree_sitter_vorlane(); }

// Gives failure messages and name comparisons a printable string for any number, including one
// beyond the end of the table. It returns a copy, so callers can search it or compare it as a
// std::string.
std::string name_of(const TSLanguage *l, uint32_t symbol) {
  if (symbol >= l->symbol_count || l->symbol_names[symbol] == nullptr) return "<none>";
  return l->symbol_names[symbol];
}

// The action list index of a terminal, or the goto state of a rule, in one parse state.
uint16_t table_value(const TSLanguage *l, TSStateId state, TSSymbol symbol) {
  // The dense table is stored row by row, one row per state. State 2 and symbol 862 give 2 * 1757
  // + 862 = 4376. The largest index, 452 * 1757 + 1756 = 795920, does not fit in 16 bits;
  // symbol_count is a uint32_t, so the sum is computed in 32 bits.
  if (state < l->large_state_count) return l->parse_table[state * l->symbol_count + symbol];
  // The map turns a state into an offset in the shared array and is itself counted from the first
  // state without a dense row: state 453 uses map entry 0 and state 3753 uses entry 3300. Without
  // the subtraction the lookup would read another state's groups or run off the map.
  const uint16_t *data = &l->small_parse_table[l->small_parse_table_map[state - l->large_state_count]];
  // A state's data is a group count followed by the groups, each made of a value, a symbol count
  // and that many symbols. For 2, 7, 2, 3, 4, 9, 1, 862 there are two groups: symbols 3 and 4 give
  // 7, symbol 862 gives 9, and symbol 5 is not found and gives 0.
  uint16_t group_count = *data++;
  for (uint16_t g = 0; g < group_count; g++) {
    // The value precedes the symbols it belongs to, so it has to be kept while they are searched.
    // The order of these two reads is fixed by the layout; swapping them would take the value for
    // a length and lose the position in the array.
    uint16_t value = *data++;
    uint16_t symbols = *data++;
    // The pointer moves on with every comparison, matching or not. A group searched without
    // success is thereby consumed exactly, and data stands on the next group's value when the
    // outer loop continues.
    for (uint16_t i = 0; i < symbols; i++)
      if (*data++ == symbol) return value;
  }
  // A symbol in none of the groups has no entry, and 0 says so just as an empty cell of the dense
  // table does. Callers can therefore test for 0 without knowing which kind of state they asked
  // about.
  return 0;
}

// Whether some lookahead makes the state reduce exactly one child into `parent`.
bool reduces_one_child_to(const TSLanguage *l, TSStateId state, TSSymbol parent) {
  // A reduction is chosen by the token that follows, so only tokens are tried. The loop begins at
  // 0, the end of input, so a state that reduces only at the end of the file is found too.
  for (TSSymbol t = 0; t < l->token_count; t++) {
    uint16_t index = table_value(l, state, t);
    // Index 0 stands for no action on this lookahead. Going on to the next token, and not
    // returning, matters because a single token that triggers the reduction is enough for the
    // answer to be true.
    if (index == 0) continue;
    // The entry at the index is a header that carries the number of actions; the actions
    // themselves follow it. With index 40 and a count of 2 they are at 41 and 42, which is why the
    // loop runs from 1 up to and including the count.
    const TSParseActionEntry &head = l->parse_actions[index];
    for (uint8_t i = 1; i <= head.entry.count; i++) {
      // Entries are unions, so the type is tested before the reduce fields are read; in a shift
      // action the same bytes mean something else. Requiring one child leaves out productions that
      // reach the parent through a longer sequence, where the symbol just read is only the last
      // part.
      const TSParseAction &a = l->parse_actions[index + i].action;
      if (a.type == TSParseActionTypeReduce && a.reduce.symbol == parent && a.reduce.child_count == 1)
        return true;
    }
  }
  return false;
}

// One expected row of the symbol table. SymbolNumbers uses the name and number of each row, and
// KeywordTokensMatchTheirWords uses the rows that also have a word. Rows may skip numbers: 288 and
// 289, for instance, are not listed, so the table is a selection of the record's symbols and not a
// copy of them.
struct SymbolNumber {
  // The symbol's name in the record, not the text it matches. The two can look alike: the name
  // "end" is symbol 0, the end of input, while the word "end" is read as symbol 80, named
  // initval_token2. Names must not repeat in the table, and SymbolNumbers checks that.
  const char *name;
  // As wide as a TSSymbol, so it compares directly with the runtime's symbol ids and with the int
  // that keyword_of returns.
  uint16_t number;
  // Stays null in rows that give only a name and a number, such as punctuation, rules, and tokens
  // like int_number. KeywordTokensMatchTheirWords skips those rows. The words are written in lower
  // case, because the test derives the upper-case form itself.
  const char *keyword = nullptr;  // the word a keyword token matches
};

// The keyword that the record's keyword lexer reads from the whole of `word`, or -1.
int keyword_of(const TSLanguage *l, const std::string &word) {
  vorlane::StringLexer lexer(word);
  // The keyword lexer is started in state 0, as the runtime starts it. Success alone is not
  // enough: it may accept a keyword at the front of a longer word, so the accepted end must be the
  // end of the word. If "inv_gamma1" were accepted inside "inv_gamma12", the end would be 10
  // against a size of 11 and the answer -1. The end is looked at only after a match.
  if (!l->keyword_lex_fn(&lexer.base, 0) || lexer.token_end != word.size()) return -1;
  // The lexer leaves the accepted token's number here. It is widened to int, so -1 cannot be
  // confused with any 16-bit symbol number.
  return lexer.base.result_symbol;
}

// The symbol numbers hosts rely on: end and the word token, the statement keywords
// (2 to 287, punctuation in between), the bare-word option tokens, the graph-format
// keywords, the lexer's named tokens, the scanner's token and every rule; keyword
// tokens carry their word.
// clang-format off
const SymbolNumber kSymbolNumbers[] = {
    {"end", 0}, {"identifier", 1}, {"dsample_token1", 2, "dsample"}, {";", 3}, {",", 4}, {":", 5}, {"=", 6},
    {"(", 7}, {")", 8}, {"rplot_token1", 9, "rplot"}, {"trend_var_token1", 10, "trend_var"},
    {"trend_var_token2", 11, "growth_factor"}, {"log_trend_var_token1", 12, "log_trend_var"},
    {"log_trend_var_token2", 13, "log_growth_factor"}, {"var_token1", 14, "var"}, {"var_token2", 15, "log"},
    {"var_token3", 16, "deflator"}, {"var_token4", 17, "log_deflator"}, {"var_token5", 18, "heterogeneity"},
    {"var_remove_token1", 19, "var_remove"}, {"var_model_token1", 20, "var_model"},
    {"trend_component_model_token1", 21, "trend_component_model"}, {"pac_model_token1", 22, "pac_model"},
    {"var_expectation_model_token1", 23, "var_expectation_model"},
    {"var_expectation_model_option_token1", 24, "variable"},
    {"var_expectation_model_option_token2", 25, "expression"},
    {"var_expectation_model_option_token3", 26, "auxiliary_model_name"},
    {"var_expectation_model_option_token4", 27, "horizon"},
    {"var_expectation_model_option_token5", 28, "model_name"},
    {"var_expectation_model_option_token6", 29, "discount"},
    {"var_expectation_model_option_token7", 30, "time_shift"}, {"varexo_token1", 31, "varexo"},
    {"varexo_det_token1", 32, "varexo_det"},
    {"predetermined_variables_token1", 33, "predetermined_variables"},
    {"parameters_token1", 34, "parameters"}, {"model_local_variable_token1", 35, "model_local_variable"},
    {"change_type_token1", 36, "change_type"},
    {"heterogeneity_dimension_token1", 37, "heterogeneity_dimension"}, {"database_token1", 38, "database"},
    {"expression_token1", 39, "learnt_in"}, {".", 40}, {"+", 41}, {"-", 42}, {"/", 43}, {"*", 44}, {"^", 45},
    {"<", 46}, {">", 47}, {"<=", 48}, {">=", 49}, {"==", 50}, {"!=", 51}, {"expression_token2", 52, "exp"},
    {"expression_token3", 53, "ln"}, {"expression_token4", 54, "log10"}, {"expression_token5", 55, "sin"},
    {"expression_token6", 56, "cos"}, {"expression_token7", 57, "tan"}, {"expression_token8", 58, "asin"},
    {"expression_token9", 59, "acos"}, {"expression_token10", 60, "atan"}, {"expression_token11", 61, "sinh"},
    {"expression_token12", 62, "cosh"}, {"expression_token13", 63, "tanh"},
    {"expression_token14", 64, "asinh"}, {"expression_token15", 65, "acosh"},
    {"expression_token16", 66, "atanh"}, {"expression_token17", 67, "sqrt"},
    {"expression_token18", 68, "cbrt"}, {"expression_token19", 69, "abs"}, {"expression_token20", 70, "sign"},
    {"expression_token21", 71, "max"}, {"expression_token22", 72, "min"},
    {"expression_token23", 73, "normcdf"}, {"expression_token24", 74, "normpdf"},
    {"expression_token25", 75, "erf"}, {"expression_token26", 76, "erfc"}, {"expression_token27", 77, "nan"},
    {"expression_token28", 78, "inf"}, {"initval_token1", 79, "initval"}, {"initval_token2", 80, "end"},
    {"initval_token3", 81, "all_values_required"}, {"histval_file_token1", 82, "histval_file"},
    {"initval_file_token1", 83, "initval_file"}, {"endval_token1", 84, "endval"}, {"+=", 85}, {"*=", 86},
    {"histval_token1", 87, "histval"}, {"epilogue_token1", 88, "epilogue"},
    {"compilation_setup_token1", 89, "compilation_setup"},
    {"compilation_setup_option_token1", 90, "substitute_flags"},
    {"compilation_setup_option_token2", 91, "add_flags"},
    {"compilation_setup_option_token3", 92, "substitute_libs"},
    {"compilation_setup_option_token4", 93, "add_libs"}, {"compilation_setup_option_token5", 94, "compiler"},
    {"matched_moments_token1", 95, "matched_moments"},
    {"occbin_constraints_token1", 96, "occbin_constraints"}, {"occbin_constraints_regime_token1", 97, "name"},
    {"occbin_constraints_regime_option_token1", 98, "bind"},
    {"occbin_constraints_regime_option_token2", 99, "relax"},
    {"occbin_constraints_regime_option_token3", 100, "error_bind"},
    {"occbin_constraints_regime_option_token4", 101, "error_relax"},
    {"pac_target_info_token1", 102, "pac_target_info"}, {"pac_target_info_statement_token1", 103, "target"},
    {"pac_target_info_statement_token2", 104, "auxname_target_nonstationary"},
    {"pac_target_info_component_token1", 105, "component"},
    {"pac_target_info_component_elem_token1", 106, "growth"},
    {"pac_target_info_component_elem_token2", 107, "auxname"},
    {"pac_target_info_component_elem_token3", 108, "kind"}, {"pac_target_kind_token1", 109, "ll"},
    {"pac_target_kind_token2", 110, "dl"}, {"pac_target_kind_token3", 111, "dd"},
    {"resid_token1", 112, "resid"}, {"model_option_token1", 113, "block"},
    {"model_option_token2", 114, "cutoff"}, {"model_option_token3", 115, "mfs"},
    {"model_option_token4", 116, "static_mfs"}, {"model_option_token5", 117, "bytecode"},
    {"model_option_token6", 118, "use_dll"}, {"model_option_token7", 119, "no_static"},
    {"model_option_token8", 120, "differentiate_forward_vars"}, {"model_option_token9", 121, "linear"},
    {"model_option_token10", 122, "parallel_local_files"},
    {"model_option_token11", 123, "balanced_growth_test_tol"}, {"model_token1", 124, "model"}, {"[", 125},
    {"]", 126}, {"_|_", 127}, {"|e", 128}, {"|x", 129}, {"|p", 130},
    {"model_expression_token1", 131, "expectation"}, {"model_expression_token2", 132, "var_expectation"},
    {"model_expression_token3", 133, "pac_expectation"},
    {"model_expression_token4", 134, "pac_target_nonstationary"}, {"model_expression_token5", 135, "diff"},
    {"model_expression_token6", 136, "steady_state"}, {"model_expression_token7", 137, "sum"}, {"#", 138},
    {"model_remove_token1", 139, "model_remove"}, {"model_replace_token1", 140, "model_replace"},
    {"model_options_token1", 141, "model_options"}, {"shocks_token1", 142, "shocks"},
    {"shocks_token2", 143, "overwrite"}, {"shocks_token3", 144, "surprise"},
    {"stoch_shock_elem_token1", 145, "stderr"}, {"stoch_shock_elem_token2", 146, "corr"},
    {"stoch_shock_elem_token3", 147, "skew"}, {"det_shock_elem_token1", 148, "periods"},
    {"det_shock_elem_token2", 149, "values"}, {"det_shock_elem_token3", 150, "add"},
    {"det_shock_elem_token4", 151, "multiply"},
    {"heteroskedastic_shocks_token1", 152, "heteroskedastic_shocks"},
    {"heteroskedastic_shock_elem_token1", 153, "scales"},
    {"svar_identification_token1", 154, "svar_identification"},
    {"svar_identification_elem_token1", 155, "exclusion"}, {"svar_identification_elem_token2", 156, "lag"},
    {"svar_identification_elem_token3", 157, "constants"},
    {"svar_identification_elem_token4", 158, "restriction"},
    {"svar_identification_elem_token5", 159, "equation"},
    {"svar_identification_elem_token6", 160, "upper_cholesky"},
    {"svar_identification_elem_token7", 161, "lower_cholesky"},
    {"restriction_elem_expression_token1", 162, "coeff"},
    {"svar_global_identification_check_token1", 163, "svar_global_identification_check"},
    {"markov_switching_token1", 164, "markov_switching"}, {"svar_token1", 165, "svar"},
    {"mshocks_token1", 166, "mshocks"}, {"mshocks_option_token1", 167, "relative_to_initval"},
    {"shock_paths_token1", 168, "shock_paths"}, {"shock_paths_elem_token1", 169, "exogenize"},
    {"shock_paths_elem_token2", 170, "endogenize"}, {"steady_token1", 171, "steady"},
    {"check_token1", 172, "check"}, {"model_info_token1", 173, "model_info"},
    {"perfect_foresight_setup_token1", 174, "perfect_foresight_setup"},
    {"perfect_foresight_solver_token1", 175, "perfect_foresight_solver"},
    {"perfect_foresight_with_expectation_errors_setup_token1", 176, "perfect_foresight_with_expectation_errors_setup"},
    {"perfect_foresight_with_expectation_errors_solver_token1", 177, "perfect_foresight_with_expectation_errors_solver"},
    {"perfect_foresight_controlled_paths_token1", 178, "perfect_foresight_controlled_paths"},
    {"method_of_moments_token1", 179, "method_of_moments"}, {"prior_function_token1", 180, "prior_function"},
    {"posterior_function_token1", 181, "posterior_function"}, {"simul_token1", 182, "simul"},
    {"external_function_token1", 183, "external_function"}, {"stoch_simul_token1", 184, "stoch_simul"},
    {"boolean_token1", 185, "true"}, {"boolean_token2", 186, "false"},
    {"estimated_params_token1", 187, "estimated_params"},
    {"estimated_elem1_token1", 188, "dsge_prior_weight"},
    {"estimated_params_init_token1", 189, "estimated_params_init"},
    {"estimated_params_init_token2", 190, "use_calibration"},
    {"estimated_params_bounds_token1", 191, "estimated_params_bounds"},
    {"estimated_params_remove_token1", 192, "estimated_params_remove"},
    {"osr_params_bounds_token1", 193, "osr_params_bounds"}, {"prior_distribution_token1", 194, "beta"},
    {"prior_distribution_token2", 195, "gamma"}, {"prior_distribution_token3", 196, "normal"},
    {"prior_distribution_token4", 197, "inv_gamma"}, {"prior_distribution_token5", 198, "inv_gamma1"},
    {"prior_distribution_token6", 199, "uniform"}, {"prior_distribution_token7", 200, "inv_gamma2"},
    {"prior_distribution_token8", 201, "dirichlet"}, {"prior_distribution_token9", 202, "weibull"},
    {"prior_pdf_token1", 203, "beta_pdf"}, {"prior_pdf_token2", 204, "gamma_pdf"},
    {"prior_pdf_token3", 205, "normal_pdf"}, {"prior_pdf_token4", 206, "inv_gamma_pdf"},
    {"prior_pdf_token5", 207, "inv_gamma1_pdf"}, {"prior_pdf_token6", 208, "uniform_pdf"},
    {"prior_pdf_token7", 209, "inv_gamma2_pdf"}, {"prior_pdf_token8", 210, "weibull_pdf"},
    {"set_time_token1", 211, "set_time"}, {"data_token1", 212, "data"},
    {"subsamples_eq_opt_token1", 213, "subsamples"}, {"subsamples_eq_opt_token2", 214, "std"},
    {"prior_token1", 215, "prior"}, {"options_token1", 216, "options"},
    {"estimation_token1", 217, "estimation"}, {"varobs_token1", 218, "varobs"},
    {"deterministic_trends_token1", 219, "deterministic_trends"},
    {"observation_trends_token1", 220, "observation_trends"},
    {"filter_initial_state_token1", 221, "filter_initial_state"},
    {"optim_weights_token1", 222, "optim_weights"}, {"osr_params_token1", 223, "osr_params"},
    {"osr_token1", 224, "osr"}, {"vorlatype_token1", 225, "vorlatype"},
    {"vorlasave_token1", 226, "vorlasave"},
    {"load_params_and_steady_state_token1", 227, "load_params_and_steady_state"},
    {"save_params_and_steady_state_token1", 228, "save_params_and_steady_state"},
    {"identification_token1", 229, "identification"}, {"model_comparison_token1", 230, "model_comparison"},
    {"planner_objective_token1", 231, "planner_objective"}, {"ramsey_model_token1", 232, "ramsey_model"},
    {"ramsey_policy_token1", 233, "ramsey_policy"}, {"ramsey_constraints_token1", 234, "ramsey_constraints"},
    {"evaluate_planner_objective_token1", 235, "evaluate_planner_objective"},
    {"occbin_setup_token1", 236, "occbin_setup"}, {"occbin_solver_token1", 237, "occbin_solver"},
    {"occbin_write_regimes_token1", 238, "occbin_write_regimes"},
    {"occbin_graph_token1", 239, "occbin_graph"},
    {"discretionary_policy_token1", 240, "discretionary_policy"},
    {"write_latex_dynamic_model_token1", 241, "write_latex_dynamic_model"},
    {"write_latex_dynamic_model_token2", 242, "write_equation_tags"},
    {"write_latex_static_model_token1", 243, "write_latex_static_model"},
    {"write_latex_original_model_token1", 244, "write_latex_original_model"},
    {"write_latex_steady_state_model_token1", 245, "write_latex_steady_state_model"},
    {"shock_decomposition_token1", 246, "shock_decomposition"},
    {"realtime_shock_decomposition_token1", 247, "realtime_shock_decomposition"},
    {"plot_shock_decomposition_token1", 248, "plot_shock_decomposition"},
    {"initial_condition_decomposition_token1", 249, "initial_condition_decomposition"},
    {"squeeze_shock_decomposition_token1", 250, "squeeze_shock_decomposition"},
    {"bvar_density_token1", 251, "bvar_density"}, {"bvar_forecast_token1", 252, "bvar_forecast"},
    {"bvar_irf_token1", 253, "bvar_irf"}, {"sbvar_token1", 254, "sbvar"},
    {"ms_variance_decomposition_token1", 255, "ms_variance_decomposition"},
    {"ms_forecast_token1", 256, "ms_forecast"}, {"ms_irf_token1", 257, "ms_irf"},
    {"ms_compute_probabilities_token1", 258, "ms_compute_probabilities"},
    {"ms_compute_mdd_token1", 259, "ms_compute_mdd"}, {"ms_simulation_token1", 260, "ms_simulation"},
    {"ms_estimation_token1", 261, "ms_estimation"}, {"sensitivity_token1", 262, "sensitivity"},
    {"homotopy_setup_token1", 263, "homotopy_setup"},
    {"homotopy_setup_token2", 264, "from_initval_to_endval"}, {"forecast_token1", 265, "forecast"},
    {"conditional_forecast_token1", 266, "conditional_forecast"},
    {"plot_conditional_forecast_token1", 267, "plot_conditional_forecast"},
    {"conditional_forecast_paths_token1", 268, "conditional_forecast_paths"},
    {"steady_state_model_token1", 269, "steady_state_model"},
    {"steady_state_equation_token1", 270, "solve_from_equation"},
    {"calib_smoother_token1", 271, "calib_smoother"}, {"generate_irfs_token1", 272, "generate_irfs"},
    {"extended_path_token1", 273, "extended_path"}, {"model_diagnostics_token1", 274, "model_diagnostics"},
    {"moment_calibration_token1", 275, "moment_calibration"},
    {"irf_calibration_token1", 276, "irf_calibration"}, {"smoother2histval_token1", 277, "smoother2histval"},
    {"heterogeneity_load_steady_state_token1", 278, "heterogeneity_load_steady_state"},
    {"heterogeneity_compute_steady_state_token1", 279, "heterogeneity_compute_steady_state"},
    {"heterogeneity_solve_token1", 280, "heterogeneity_solve"},
    {"heterogeneity_simulate_token1", 281, "heterogeneity_simulate"},
    {"shock_groups_token1", 282, "shock_groups"}, {"init2shocks_token1", 283, "init2shocks"},
    {"matched_irfs_token1", 284, "matched_irfs"}, {"matched_irfs_elem_values_weights_token1", 285, "weights"},
    {"matched_irfs_weights_token1", 286, "matched_irfs_weights"},
    {"filter_tunes_token1", 287, "filter_tunes"}, {"o_robust_lin_solve", 290, "robust_lin_solve"},
    {"o_allow_nonfinite_values", 291, "allow_nonfinite_values"},
    {"o_endogenous_terminal_period", 292, "endogenous_terminal_period"}, {"o_nocorr", 297, "nocorr"},
    {"o_nofunctions", 298, "nofunctions"}, {"o_nomoments", 299, "nomoments"},
    {"o_nomodelsummary", 300, "nomodelsummary"},
    {"o_use_first_order_solution", 308, "use_first_order_solution"},
    {"o_time_iteration_solver_stop_on_error", 349, "time_iteration_solver_stop_on_error"},
    {"o_var_structural", 356, "structural"}, {"allowed_graph_formats_token1", 396, "eps"},
    {"allowed_graph_formats_token2", 397, "fig"}, {"allowed_graph_formats_token3", 398, "pdf"},
    {"allowed_graph_formats_token4", 399, "none"},
    {"o_no_posterior_kernel_density", 411, "no_posterior_kernel_density"},
    {"o_mode_check", 416, "mode_check"},
    {"o_mh_posterior_mode_estimation", 421, "mh_posterior_mode_estimation"},
    {"o_load_mh_file", 423, "load_mh_file"},
    {"o_load_results_after_load_mh", 424, "load_results_after_load_mh"}, {"o_loglinear", 425, "loglinear"},
    {"o_linear_approximation", 426, "linear_approximation"}, {"o_logdata", 427, "logdata"},
    {"o_conditional_likelihood", 428, "conditional_likelihood"}, {"o_nodiagnostic", 429, "nodiagnostic"},
    {"o_bayesian_irf", 430, "bayesian_irf"}, {"o_tex", 433, "tex"},
    {"o_moments_varendo", 435, "moments_varendo"},
    {"o_contemporaneous_correlation", 436, "contemporaneous_correlation"},
    {"o_relative_irf", 438, "relative_irf"}, {"o_fast_kalman_filter", 439, "fast_kalman_filter"},
    {"o_skewed_kalman_rank_deficiency_transform", 445, "skewed_kalman_rank_deficiency_transform"},
    {"o_print", 450, "print"}, {"o_noprint", 451, "noprint"},
    {"o_raftery_lewis_diagnostics", 457, "raftery_lewis_diagnostics"}, {"o_constant", 460, "constant"},
    {"o_mh_recover", 462, "mh_recover"},
    {"o_mh_initialize_from_previous_mcmc", 463, "mh_initialize_from_previous_mcmc"},
    {"o_diffuse_filter", 467, "diffuse_filter"}, {"o_aim_solver", 472, "aim_solver"},
    {"o_partial_information", 473, "partial_information"}, {"o_psd_interactive", 494, "interactive"},
    {"o_psd_screen_shocks", 495, "screen_shocks"}, {"o_bvar_prior_flat", 513, "bvar_prior_flat"},
    {"o_stderr_multiples", 516, "stderr_multiples"}, {"o_diagonal_only", 517, "diagonal_only"},
    {"o_check_jacobian_singularity", 590, "check_jacobian_singularity"}, {"o_nocheck", 591, "nocheck"},
    {"o_nodecomposition", 601, "nodecomposition"}, {"o_spectral_density", 602, "spectral_density"},
    {"o_cross_restrictions", 615, "cross_restrictions"},
    {"o_contemp_reduced_form", 616, "contemp_reduced_form"},
    {"o_no_bayesian_prior", 618, "no_bayesian_prior"}, {"o_k_order_solver", 650, "k_order_solver"},
    {"o_pruning", 651, "pruning"}, {"o_coefficients", 657, "coefficients"}, {"o_variances", 658, "variances"},
    {"o_updated_covariance", 666, "updated_covariance"},
    {"o_selected_variables_only", 671, "selected_variables_only"},
    {"o_no_create_init", 675, "no_create_init"}, {"o_save_draws", 695, "save_draws"},
    {"o_use_mean_center", 697, "use_mean_center"}, {"o_parameter_uncertainty", 701, "parameter_uncertainty"},
    {"o_filtered_probabilities", 702, "filtered_probabilities"},
    {"o_real_time_smoothed", 703, "real_time_smoothed"}, {"o_no_error_bands", 704, "no_error_bands"},
    {"o_regimes", 710, "regimes"}, {"o_endogenous_prior", 716, "endogenous_prior"},
    {"o_rescale_prediction_error_covariance", 723, "rescale_prediction_error_covariance"},
    {"o_use_penalized_objective_for_hessian", 724, "use_penalized_objective_for_hessian"},
    {"o_consider_all_endogenous", 727, "consider_all_endogenous"},
    {"o_consider_all_endogenous_and_auxiliary", 728, "consider_all_endogenous_and_auxiliary"},
    {"o_consider_only_observed", 729, "consider_only_observed"}, {"o_no_homotopy", 730, "no_homotopy"},
    {"o_endval_steady", 731, "endval_steady"}, {"o_endval_steady_nocheck", 732, "endval_steady_nocheck"},
    {"o_homotopy_linearization_fallback", 737, "homotopy_linearization_fallback"}, {"o_lmmcp", 744, "lmmcp"},
    {"o_no_init_estimation_check_first_obs", 749, "no_init_estimation_check_first_obs"},
    {"o_pfwee_constant_simulation_length", 751, "constant_simulation_length"},
    {"o_analytic_standard_errors", 756, "analytic_standard_errors"},
    {"o_analytic_jacobian", 757, "analytic_jacobian"}, {"o_penalized_estimator", 763, "penalized_estimator"},
    {"o_verbose", 764, "verbose"}, {"o_bounded_shock_support", 767, "bounded_shock_support"},
    {"o_analytical_girf", 773, "analytical_girf"}, {"o_irf_in_percent", 774, "irf_in_percent"},
    {"o_emas_girf", 775, "emas_girf"}, {"o_non_zero", 779, "non_zero"},
    {"o_no_identification_strength", 780, "no_identification_strength"},
    {"o_no_identification_reducedform", 781, "no_identification_reducedform"},
    {"o_no_identification_moments", 782, "no_identification_moments"},
    {"o_no_identification_minimal", 783, "no_identification_minimal"},
    {"o_no_identification_spectrum", 784, "no_identification_spectrum"},
    {"o_block_static", 792, "block_static"}, {"o_block_dynamic", 793, "block_dynamic"},
    {"o_incidence", 794, "incidence"}, {"o_occbin_simul_curb_retrench", 797, "simul_curb_retrench"},
    {"o_occbin_simul_reset_check_ahead_periods", 800, "simul_reset_check_ahead_periods"},
    {"o_occbin_simul_debug", 802, "simul_debug"},
    {"o_occbin_simul_periodic_solution", 803, "simul_periodic_solution"},
    {"o_occbin_likelihood_inversion_filter", 806, "likelihood_inversion_filter"},
    {"o_occbin_likelihood_piecewise_kalman_filter", 807, "likelihood_piecewise_kalman_filter"},
    {"o_occbin_likelihood_curb_retrench", 810, "likelihood_curb_retrench"},
    {"o_occbin_likelihood_periodic_solution", 813, "likelihood_periodic_solution"},
    {"o_occbin_smoother_inversion_filter", 819, "smoother_inversion_filter"},
    {"o_occbin_smoother_piecewise_kalman_filter", 820, "smoother_piecewise_kalman_filter"},
    {"o_occbin_smoother_curb_retrench", 823, "smoother_curb_retrench"},
    {"o_occbin_smoother_debug", 826, "smoother_debug"},
    {"o_occbin_smoother_periodic_solution", 827, "smoother_periodic_solution"}, {"int_number", 853},
    {"float_number", 854}, {"date", 855}, {"quoted_string", 856}, {"tex_name", 857}, {"line_comment", 858},
    {"block_comment", 859}, {"native_statement", 860}, {"source_file", 861}, {"statement", 862},
    {"dsample", 863}, {"symbol_list", 864}, {"symbol_list_or_wildcard", 865}, {"symbol_list_with_tex", 866},
    {"partition_elem", 867}, {"partition_1", 868}, {"partition", 869},
    {"symbol_list_with_tex_and_partition", 870}, {"rplot", 871}, {"trend_var", 872}, {"log_trend_var", 873},
    {"var", 874}, {"var_remove", 875}, {"var_model", 876}, {"var_model_options_list", 877},
    {"var_model_options", 878}, {"trend_component_model", 879}, {"trend_component_model_options_list", 880},
    {"trend_component_model_options", 881}, {"pac_model", 882}, {"pac_model_options_list", 883},
    {"pac_model_options", 884}, {"var_expectation_model", 885}, {"var_expectation_model_options_list", 886},
    {"var_expectation_model_option", 887}, {"varexo", 888}, {"varexo_det", 889},
    {"predetermined_variables", 890}, {"parameters", 891}, {"model_local_variable", 892},
    {"change_type", 893}, {"change_type_arg", 894}, {"heterogeneity_dimension", 895}, {"database", 896},
    {"init_param", 897}, {"expression", 898}, {"expression_list", 899}, {"initval", 900},
    {"initval_list", 901}, {"initval_elem", 902}, {"histval_file", 903}, {"initval_file", 904},
    {"h_options_list", 905}, {"h_options", 906}, {"integer_or_date", 907}, {"endval", 908},
    {"endval_list", 909}, {"endval_elem", 910}, {"histval", 911}, {"histval_list", 912},
    {"histval_elem", 913}, {"epilogue", 914}, {"epilogue_equation_list", 915}, {"epilogue_equation", 916},
    {"compilation_setup", 917}, {"compilation_setup_options_list", 918}, {"compilation_setup_option", 919},
    {"matched_moments", 920}, {"occbin_constraints", 921}, {"occbin_constraints_regimes_list", 922},
    {"occbin_constraints_regime", 923}, {"occbin_constraints_regime_options_list", 924},
    {"occbin_constraints_regime_option", 925}, {"pac_target_info", 926},
    {"pac_target_info_statement_list", 927}, {"pac_target_info_statement", 928},
    {"pac_target_info_component", 929}, {"pac_target_info_component_list", 930},
    {"pac_target_info_component_elem", 931}, {"pac_target_kind", 932}, {"resid", 933}, {"model_option", 934},
    {"model_options_list", 935}, {"model", 936}, {"model_equation_list", 937}, {"model_equation", 938},
    {"tag_pair_list", 939}, {"tag_pair", 940}, {"model_expression", 941}, {"model_expression_list", 942},
    {"model_expression_list_semicolon", 943}, {"model_local_variable_definition", 944}, {"model_remove", 945},
    {"model_replace", 946}, {"model_options", 947}, {"tag_pair_list_for_selection", 948}, {"shocks", 949},
    {"shock_list", 950}, {"shock_elem", 951}, {"stoch_shock_elem", 952}, {"stoch_shock_list", 953},
    {"det_shock_elem", 954}, {"det_shock_list", 955}, {"heteroskedastic_shocks", 956},
    {"heteroskedastic_shock_list", 957}, {"heteroskedastic_shock_elem", 958}, {"svar_identification", 959},
    {"svar_identification_list", 960}, {"svar_identification_elem", 961}, {"svar_equation_list", 962},
    {"restriction_expression", 963}, {"restriction_expression_1", 964}, {"restriction_elem_expression", 965},
    {"svar_global_identification_check", 966}, {"markov_switching", 967}, {"ms_options_list", 968},
    {"ms_options", 969}, {"svar", 970}, {"svar_options_list", 971}, {"svar_options", 972}, {"mshocks", 973},
    {"mshocks_options_list", 974}, {"mshocks_option", 975}, {"mshock_list", 976}, {"period_list", 977},
    {"period_range", 978}, {"value_list", 979}, {"shock_paths", 980}, {"shock_paths_options_list", 981},
    {"shock_paths_option", 982}, {"shock_paths_list", 983}, {"shock_paths_elem", 984},
    {"period_w_end_list", 985}, {"period_w_end_range", 986}, {"steady", 987}, {"steady_options_list", 988},
    {"steady_options", 989}, {"check", 990}, {"check_options_list", 991}, {"check_options", 992},
    {"model_info", 993}, {"model_info_options_list", 994}, {"model_info_options", 995},
    {"perfect_foresight_setup", 996}, {"perfect_foresight_setup_options_list", 997},
    {"perfect_foresight_setup_options", 998}, {"perfect_foresight_solver", 999},
    {"perfect_foresight_solver_options_list", 1000}, {"perfect_foresight_solver_options", 1001},
    {"perfect_foresight_with_expectation_errors_setup", 1002},
    {"perfect_foresight_with_expectation_errors_setup_options_list", 1003},
    {"perfect_foresight_with_expectation_errors_setup_options", 1004},
    {"perfect_foresight_with_expectation_errors_solver", 1005},
    {"perfect_foresight_with_expectation_errors_solver_options_list", 1006},
    {"perfect_foresight_with_expectation_errors_solver_options", 1007},
    {"perfect_foresight_controlled_paths", 1008}, {"perfect_foresight_controlled_paths_list", 1009},
    {"perfect_foresight_controlled_paths_elem", 1010}, {"method_of_moments", 1011},
    {"method_of_moments_options_list", 1012}, {"method_of_moments_option", 1013}, {"prior_function", 1014},
    {"posterior_function", 1015}, {"prior_posterior_function_options_list", 1016},
    {"prior_posterior_function_options", 1017}, {"simul", 1018}, {"simul_options_list", 1019},
    {"simul_options", 1020}, {"external_function", 1021}, {"external_function_options_list", 1022},
    {"external_function_options", 1023}, {"stoch_simul", 1024}, {"stoch_simul_options_list", 1025},
    {"stoch_simul_primary_options", 1026}, {"stoch_simul_options", 1027}, {"signed_integer", 1028},
    {"non_negative_number", 1029}, {"signed_number", 1030}, {"signed_inf", 1031},
    {"signed_number_w_inf", 1032}, {"boolean", 1033}, {"estimated_params", 1034}, {"estimated_list", 1035},
    {"estimated_elem", 1036}, {"estimated_elem1", 1037}, {"estimated_elem2", 1038}, {"estimated_elem3", 1039},
    {"estimated_params_init", 1040}, {"estimated_init_list", 1041}, {"estimated_init_elem", 1042},
    {"estimated_params_bounds", 1043}, {"estimated_bounds_list", 1044}, {"estimated_bounds_elem", 1045},
    {"estimated_params_remove", 1046}, {"estimated_remove_list", 1047}, {"estimated_remove_elem", 1048},
    {"osr_params_bounds", 1049}, {"osr_bounds_list", 1050}, {"osr_bounds_elem", 1051},
    {"prior_distribution", 1052}, {"prior_pdf", 1053}, {"date_expr", 1054}, {"set_time", 1055},
    {"data", 1056}, {"data_options_list", 1057}, {"data_options", 1058}, {"subsamples", 1059},
    {"subsamples_eq", 1060}, {"subsamples_eq_opt", 1061}, {"subsamples_name_list", 1062}, {"prior", 1063},
    {"prior_options_list", 1064}, {"prior_options", 1065}, {"joint_prior_options_list", 1066},
    {"joint_prior_options", 1067}, {"prior_eq", 1068}, {"prior_eq_opt", 1069}, {"options", 1070},
    {"options_options_list", 1071}, {"options_options", 1072}, {"options_eq", 1073}, {"options_eq_opt", 1074},
    {"kalman_filter_primary_options", 1075}, {"kalman_smoother_primary_options", 1076}, {"estimation", 1077},
    {"estimation_options_list", 1078}, {"estimation_options", 1079}, {"name_value_pair", 1080},
    {"name_value_pair_list", 1081}, {"name_value_pair_with_suboptions", 1082},
    {"name_value_pair_with_suboptions_list", 1083}, {"varobs", 1084}, {"varobs_list", 1085},
    {"deterministic_trends", 1086}, {"observation_trends", 1087}, {"trend_list", 1088},
    {"trend_element", 1089}, {"filter_initial_state", 1090}, {"filter_initial_state_list", 1091},
    {"filter_initial_state_element", 1092}, {"optim_weights", 1093}, {"optim_weights_list", 1094},
    {"osr_params", 1095}, {"osr_options_list", 1096}, {"osr_options", 1097}, {"osr", 1098},
    {"vorlatype", 1099}, {"vorlasave", 1100}, {"load_params_and_steady_state", 1101},
    {"save_params_and_steady_state", 1102}, {"identification", 1103}, {"identification_options_list", 1104},
    {"identification_option", 1105}, {"model_comparison", 1106}, {"filename", 1107},
    {"namespace_qualified_symbol", 1108}, {"namespace_qualified_filename", 1109},
    {"parallel_local_filename_list", 1110}, {"mc_filename_list", 1111}, {"planner_objective", 1112},
    {"ramsey_model", 1113}, {"ramsey_policy", 1114}, {"ramsey_constraints", 1115},
    {"evaluate_planner_objective", 1116}, {"evaluate_planner_objective_options_list", 1117},
    {"evaluate_planner_objective_option", 1118}, {"occbin_setup", 1119}, {"occbin_setup_options_list", 1120},
    {"occbin_setup_option", 1121}, {"occbin_solver", 1122}, {"occbin_solver_options_list", 1123},
    {"occbin_solver_option", 1124}, {"occbin_write_regimes", 1125},
    {"occbin_write_regimes_options_list", 1126}, {"occbin_write_regimes_option", 1127},
    {"occbin_graph", 1128}, {"occbin_graph_options_list", 1129}, {"occbin_graph_option", 1130},
    {"discretionary_policy", 1131}, {"discretionary_policy_options_list", 1132},
    {"discretionary_policy_options", 1133}, {"ramsey_model_options_list", 1134},
    {"ramsey_model_options", 1135}, {"ramsey_policy_options_list", 1136}, {"ramsey_policy_options", 1137},
    {"write_latex_dynamic_model", 1138}, {"write_latex_static_model", 1139},
    {"write_latex_original_model", 1140}, {"write_latex_steady_state_model", 1141},
    {"shock_decomposition", 1142}, {"realtime_shock_decomposition", 1143}, {"plot_shock_decomposition", 1144},
    {"initial_condition_decomposition", 1145}, {"squeeze_shock_decomposition", 1146},
    {"bvar_prior_option", 1147}, {"bvar_common_option", 1148}, {"bvar_density_options_list", 1149},
    {"bvar_density", 1150}, {"bvar_forecast_option", 1151}, {"bvar_forecast_options_list", 1152},
    {"bvar_forecast", 1153}, {"bvar_irf", 1154}, {"sbvar_option", 1155}, {"sbvar_options_list", 1156},
    {"sbvar", 1157}, {"ms_variance_decomposition_option", 1158},
    {"ms_variance_decomposition_options_list", 1159}, {"ms_variance_decomposition", 1160},
    {"ms_forecast_option", 1161}, {"ms_forecast_options_list", 1162}, {"ms_forecast", 1163},
    {"ms_irf_option", 1164}, {"ms_irf_options_list", 1165}, {"ms_irf", 1166},
    {"ms_compute_probabilities_option", 1167}, {"ms_compute_probabilities_options_list", 1168},
    {"ms_compute_probabilities", 1169}, {"ms_compute_mdd_option", 1170},
    {"ms_compute_mdd_options_list", 1171}, {"ms_compute_mdd", 1172}, {"ms_simulation_option", 1173},
    {"ms_simulation_options_list", 1174}, {"ms_simulation", 1175}, {"ms_estimation_option", 1176},
    {"ms_estimation_options_list", 1177}, {"ms_estimation", 1178}, {"sensitivity", 1179},
    {"sensitivity_options_list", 1180}, {"sensitivity_option", 1181},
    {"shock_decomposition_options_list", 1182}, {"shock_decomposition_option", 1183},
    {"realtime_shock_decomposition_options_list", 1184}, {"realtime_shock_decomposition_option", 1185},
    {"plot_shock_decomposition_options_list", 1186}, {"plot_shock_decomposition_option", 1187},
    {"initial_condition_decomposition_options_list", 1188}, {"initial_condition_decomposition_option", 1189},
    {"homotopy_setup", 1190}, {"homotopy_list", 1191}, {"homotopy_item", 1192}, {"forecast", 1193},
    {"forecast_options", 1194}, {"forecast_option", 1195}, {"conditional_forecast", 1196},
    {"conditional_forecast_options", 1197}, {"conditional_forecast_option", 1198},
    {"plot_conditional_forecast", 1199}, {"conditional_forecast_paths", 1200},
    {"conditional_forecast_paths_shock_list", 1201}, {"conditional_forecast_paths_shock_elem", 1202},
    {"steady_state_model", 1203}, {"steady_state_equation_list", 1204}, {"steady_state_equation", 1205},
    {"calib_smoother", 1206}, {"calib_smoother_options_list", 1207}, {"calib_smoother_option", 1208},
    {"generate_irfs", 1209}, {"generate_irfs_options_list", 1210}, {"generate_irfs_option", 1211},
    {"generate_irfs_element_list", 1212}, {"generate_irfs_element", 1213},
    {"generate_irfs_exog_element_list", 1214}, {"extended_path", 1215}, {"extended_path_options_list", 1216},
    {"extended_path_option", 1217}, {"model_diagnostics", 1218}, {"calibration_range", 1219},
    {"moment_calibration", 1220}, {"moment_calibration_list", 1221}, {"moment_calibration_item", 1222},
    {"irf_calibration", 1223}, {"irf_calibration_list", 1224}, {"irf_calibration_item", 1225},
    {"smoother2histval", 1226}, {"smoother2histval_options_list", 1227}, {"smoother2histval_option", 1228},
    {"heterogeneity_load_steady_state", 1229}, {"heterogeneity_load_steady_state_options_list", 1230},
    {"heterogeneity_load_steady_state_options", 1231}, {"heterogeneity_compute_steady_state", 1232},
    {"heterogeneity_compute_steady_state_options_list", 1233},
    {"heterogeneity_compute_steady_state_options", 1234}, {"string_or_int_list", 1235},
    {"heterogeneity_solve", 1236}, {"heterogeneity_solve_options_list", 1237},
    {"heterogeneity_solve_options", 1238}, {"heterogeneity_simulate", 1239},
    {"heterogeneity_simulate_options_list", 1240}, {"heterogeneity_simulate_options", 1241},
    {"shock_groups", 1242}, {"shock_group_list", 1243}, {"shock_group_element", 1244},
    {"shock_name_list", 1245}, {"init2shocks", 1246}, {"init2shocks_list", 1247},
    {"init2shocks_element", 1248}, {"matched_irfs", 1249}, {"matched_irfs_list", 1250},
    {"matched_irfs_elem", 1251}, {"matched_irfs_elem_var_varexo", 1252},
    {"matched_irfs_elem_values_weights", 1253}, {"matched_irfs_weights", 1254},
    {"matched_irfs_weights_list", 1255}, {"matched_irfs_weights_elem", 1256},
    {"matched_irfs_weights_elem_var_varexo", 1257}, {"filter_tunes", 1258}, {"filter_tunes_list", 1259},
    {"filter_tunes_elem", 1260}, {"o_solve_algo", 1261}, {"o_stack_solve_algo", 1262}, {"o_order", 1263},
    {"o_replic", 1264}, {"o_drop", 1265}, {"o_ar", 1266}, {"o_irf", 1267}, {"o_irf_shocks", 1268},
    {"o_hp_filter", 1269}, {"o_filtered_theoretical_moments_grid", 1270}, {"o_one_sided_hp_filter", 1271},
    {"o_periods", 1272}, {"o_solver_periods", 1273}, {"o_sep_order", 1274}, {"o_sep_hybrid", 1275},
    {"o_sep_integration", 1276}, {"o_sep_quadrature_nodes", 1277}, {"o_sep_tree", 1278},
    {"o_steady_maxit", 1279}, {"o_simul_maxit", 1280}, {"o_bandpass_filter", 1281}, {"o_dp_maxit", 1282},
    {"o_osr_maxit", 1283}, {"o_osr_tolf", 1284}, {"o_pf_tolf", 1285}, {"o_pf_tolx", 1286},
    {"o_steady_tolf", 1287}, {"o_steady_tolx", 1288}, {"o_opt_algo", 1289}, {"o_markowitz", 1290},
    {"o_pf_steady_solve_algo", 1291}, {"o_pf_steady_maxit", 1292}, {"o_pf_steady_tolf", 1293},
    {"o_pf_steady_tolx", 1294}, {"o_pf_steady_markowitz", 1295}, {"o_minimal_solving_periods", 1296},
    {"o_simul_replic", 1297}, {"o_qz_criterium", 1298}, {"o_qz_zero_threshold", 1299}, {"o_file", 1300},
    {"o_pac_name", 1301}, {"o_pac_aux_model_name", 1302}, {"o_pac_discount", 1303}, {"o_pac_growth", 1304},
    {"o_pac_auxname", 1305}, {"o_pac_kind", 1306}, {"o_var_name", 1307}, {"o_series", 1308},
    {"o_datafile", 1309}, {"o_filename", 1310}, {"o_heterogeneity_steady_state_filename", 1311},
    {"o_heterogeneity_steady_state_variable", 1312}, {"o_heterogeneity_steady_state_tolf", 1313},
    {"o_truncation_horizon", 1314}, {"o_forward_max_iter", 1315}, {"o_forward_tol", 1316},
    {"o_forward_check_every", 1317}, {"o_forward_verbosity", 1318}, {"o_time_iteration_max_iter", 1319},
    {"o_time_iteration_tol", 1320}, {"o_time_iteration_learning_rate", 1321},
    {"o_time_iteration_verbosity", 1322}, {"o_time_iteration_solver_tolf", 1323},
    {"o_time_iteration_solver_tolx", 1324}, {"o_time_iteration_solver_factor", 1325},
    {"o_time_iteration_solver_max_iter", 1326}, {"o_time_iteration_early_stopping", 1327},
    {"o_calibration_tolf", 1328}, {"o_calibration_max_iter", 1329}, {"o_calibration_verbosity", 1330},
    {"o_calibration_target_equations", 1331}, {"o_var_eq_tags", 1332}, {"o_dirname", 1333},
    {"o_huge_number", 1334}, {"o_nobs", 1335}, {"o_trend_component_model_name", 1336},
    {"o_trend_component_model_targets", 1337}, {"o_trend_component_model_eq_tags", 1338},
    {"o_conditional_variance_decomposition", 1339}, {"o_est_first_obs", 1340},
    {"o_posterior_sampling_method", 1341}, {"o_first_obs", 1342}, {"o_data_first_obs", 1343},
    {"o_first_simulation_period", 1344}, {"o_last_simulation_period", 1345},
    {"o_pf_first_simulation_period", 1346}, {"o_pf_last_simulation_period", 1347}, {"o_last_obs", 1348},
    {"o_data_last_obs", 1349}, {"o_data_nobs", 1350}, {"o_shift", 1351}, {"o_shape", 1352}, {"o_mode", 1353},
    {"o_mean", 1354}, {"o_mean_vec", 1355}, {"o_truncate", 1356}, {"o_stdev", 1357}, {"o_jscale", 1358},
    {"o_init", 1359}, {"o_bounds", 1360}, {"o_domain", 1361}, {"o_interval", 1362}, {"o_variance", 1363},
    {"o_variance_mat", 1364}, {"o_prefilter", 1365}, {"o_presample", 1366}, {"o_lik_init", 1367},
    {"o_nograph", 1368}, {"o_posterior_nograph", 1369}, {"o_psd_nograph", 1370},
    {"o_shock_decomposition_nograph", 1371}, {"o_init_state", 1372}, {"o_forecast_type", 1373},
    {"o_shock_decomposition_presample", 1374}, {"o_shock_decomposition_forecast", 1375},
    {"o_save_realtime", 1376}, {"o_fast_realtime", 1377}, {"o_nodisplay", 1378}, {"o_icd_nodisplay", 1379},
    {"o_psd_nodisplay", 1380}, {"o_psd_init2shocks", 1381}, {"o_icd_max_nrows", 1382},
    {"o_psd_max_nrows", 1383}, {"o_graph_format", 1384}, {"o_icd_graph_format", 1385},
    {"o_psd_graph_format", 1386}, {"o_shock_decomposition_with_epilogue", 1387},
    {"o_icd_with_epilogue", 1388}, {"allowed_graph_formats", 1389}, {"list_allowed_graph_formats", 1390},
    {"o_subsample_name", 1391}, {"o_bvar_conf_sig", 1392}, {"o_forecasts_conf_sig", 1393},
    {"o_conditional_forecast_conf_sig", 1394}, {"o_mh_conf_sig", 1395}, {"o_mh_replic", 1396},
    {"o_posterior_max_subsample_draws", 1397}, {"o_mh_drop", 1398}, {"o_mh_jscale", 1399},
    {"o_mh_tune_jscale", 1400}, {"o_mh_tune_guess", 1401}, {"o_optim", 1402},
    {"o_posterior_sampler_options", 1403}, {"o_proposal_distribution", 1404}, {"o_mh_init_scale", 1405},
    {"o_mh_init_scale_factor", 1406}, {"o_mode_file", 1407}, {"o_mode_compute", 1408},
    {"o_mode_check_neighbourhood_size", 1409}, {"o_mode_check_number_of_points", 1410},
    {"o_mode_check_symmetric_plots", 1411}, {"o_prior_trunc", 1412}, {"o_mh_nblocks", 1413},
    {"o_dsge_var", 1414}, {"o_dsge_varlag", 1415}, {"o_forecast", 1416}, {"o_smoother", 1417},
    {"o_filtered_vars", 1418}, {"o_kalman_algo", 1419}, {"o_kalman_tol", 1420},
    {"o_diffuse_kalman_tol", 1421}, {"o_schur_vec_tol", 1422}, {"o_skewed_kalman_prune_tol", 1423},
    {"o_skewed_kalman_mvnlogcdf", 1424}, {"o_marginal_density", 1425}, {"o_xls_sheet", 1426},
    {"o_xls_range", 1427}, {"o_filter_step_ahead", 1428}, {"o_taper_steps", 1429},
    {"o_geweke_interval", 1430}, {"o_raftery_lewis_qrs", 1431}, {"o_brooks_gelman_plotrows", 1432},
    {"o_noconstant", 1433}, {"o_mh_initialize_from_previous_mcmc_directory", 1434},
    {"o_mh_initialize_from_previous_mcmc_record", 1435}, {"o_mh_initialize_from_previous_mcmc_prior", 1436},
    {"o_estimate_initial_states_endogenous_prior", 1437}, {"o_frequentist_smoother", 1438},
    {"o_estimation_use_pct", 1439}, {"o_plot_priors", 1440}, {"o_sub_draws", 1441},
    {"o_planner_discount", 1442}, {"o_planner_discount_latex_name", 1443}, {"o_lyapunov", 1444},
    {"o_lyapunov_complex_threshold", 1445}, {"o_lyapunov_fixed_point_tol", 1446},
    {"o_lyapunov_doubling_tol", 1447}, {"o_dr", 1448}, {"o_dr_cycle_reduction_tol", 1449},
    {"o_dr_cycle_reduction_maxiter", 1450}, {"o_dr_logarithmic_reduction_tol", 1451},
    {"o_dr_logarithmic_reduction_maxiter", 1452}, {"o_psd_detail_plot", 1453}, {"o_icd_detail_plot", 1454},
    {"o_psd_steadystate", 1455}, {"o_icd_steadystate", 1456}, {"o_icd_fig_name", 1457},
    {"o_psd_fig_name", 1458}, {"o_psd_type", 1459}, {"o_icd_type", 1460}, {"o_icd_plot_init_date", 1461},
    {"o_icd_plot_end_date", 1462}, {"o_psd_plot_init_date", 1463}, {"o_psd_plot_end_date", 1464},
    {"o_icd_write_xls", 1465}, {"o_psd_write_xls", 1466}, {"o_psd_realtime", 1467}, {"o_psd_vintage", 1468},
    {"o_psd_diff", 1469}, {"o_icd_diff", 1470}, {"o_psd_flip", 1471}, {"o_icd_flip", 1472},
    {"o_bvar_prior_tau", 1473}, {"o_bvar_prior_decay", 1474}, {"o_bvar_prior_lambda", 1475},
    {"o_bvar_prior_mu", 1476}, {"o_bvar_prior_omega", 1477}, {"o_bvar_prior_train", 1478},
    {"o_bvar_replic", 1479}, {"o_number_of_particles", 1480}, {"o_particle_filter_options", 1481},
    {"o_resampling", 1482}, {"o_resampling_threshold", 1483}, {"o_resampling_method", 1484},
    {"o_cpf_weights", 1485}, {"o_filter_algorithm", 1486}, {"o_nonlinear_filter_initialization", 1487},
    {"o_proposal_approximation", 1488}, {"o_distribution_approximation", 1489},
    {"o_gsa_identification", 1490}, {"o_gsa_morris", 1491}, {"o_gsa_stab", 1492}, {"o_gsa_redform", 1493},
    {"o_gsa_pprior", 1494}, {"o_gsa_prior_range", 1495}, {"o_gsa_ppost", 1496}, {"o_gsa_ilptau", 1497},
    {"o_gsa_morris_nliv", 1498}, {"o_gsa_morris_ntra", 1499}, {"o_gsa_nsam", 1500},
    {"o_gsa_load_redform", 1501}, {"o_gsa_load_rmse", 1502}, {"o_gsa_load_stab", 1503},
    {"o_gsa_alpha2_stab", 1504}, {"o_gsa_logtrans_redform", 1505}, {"o_gsa_threshold_redform", 1506},
    {"o_gsa_ksstat_redform", 1507}, {"o_gsa_alpha2_redform", 1508}, {"o_gsa_namendo", 1509},
    {"o_gsa_namlagendo", 1510}, {"o_gsa_namexo", 1511}, {"o_gsa_rmse", 1512}, {"o_gsa_lik_only", 1513},
    {"o_gsa_var_rmse", 1514}, {"o_gsa_pfilt_rmse", 1515}, {"o_gsa_istart_rmse", 1516},
    {"o_gsa_alpha_rmse", 1517}, {"o_gsa_alpha2_rmse", 1518}, {"o_gsa_sample_file", 1519},
    {"o_gsa_neighborhood_width", 1520}, {"o_gsa_pvalue_ks", 1521}, {"o_gsa_pvalue_corr", 1522},
    {"o_load_ident_files", 1523}, {"o_useautocorr", 1524}, {"o_prior_mc", 1525}, {"o_advanced", 1526},
    {"o_max_dim_cova_group", 1527}, {"o_homotopy_mode", 1528}, {"o_homotopy_steps", 1529},
    {"o_homotopy_force_continue", 1530}, {"o_preconditioner", 1531}, {"o_iter_tol", 1532},
    {"o_iter_maxit", 1533}, {"o_gmres_restart", 1534}, {"o_block_diagonal_lu_maxlu", 1535},
    {"o_block_diagonal_lu_nperiods", 1536}, {"o_block_diagonal_lu_nlu", 1537},
    {"o_block_diagonal_lu_relu", 1538}, {"o_controlled_varexo", 1539}, {"o_parameter_set", 1540},
    {"o_ms_drop", 1541}, {"o_ms_mh_replic", 1542}, {"o_freq", 1543}, {"o_initial_year", 1544},
    {"o_initial_subperiod", 1545}, {"o_final_year", 1546}, {"o_final_subperiod", 1547}, {"o_data", 1548},
    {"o_vlist", 1549}, {"o_vlistlog", 1550}, {"o_vlistper", 1551}, {"o_restriction_fname", 1552},
    {"o_nlags", 1553}, {"o_real_pseudo_forecast", 1554}, {"o_dummy_obs", 1555}, {"o_nstates", 1556},
    {"o_indxscalesstates", 1557}, {"o_alpha", 1558}, {"o_beta", 1559}, {"o_gsig2_lmdm", 1560},
    {"o_specification", 1561}, {"o_q_diag", 1562}, {"o_flat_prior", 1563}, {"o_ncsk", 1564}, {"o_nstd", 1565},
    {"o_ninv", 1566}, {"o_indxparr", 1567}, {"o_indxovr", 1568}, {"o_aband", 1569}, {"o_indxap", 1570},
    {"o_apband", 1571}, {"o_indximf", 1572}, {"o_indxfore", 1573}, {"o_foreband", 1574},
    {"o_indxgforhat", 1575}, {"o_indxgimfhat", 1576}, {"o_indxestima", 1577}, {"o_indxgdls", 1578},
    {"o_eq_ms", 1579}, {"o_cms", 1580}, {"o_ncms", 1581}, {"o_eq_cms", 1582}, {"o_tlindx", 1583},
    {"o_tlnumber", 1584}, {"o_cnum", 1585}, {"o_chain", 1586}, {"o_restrictions", 1587}, {"o_duration", 1588},
    {"o_number_of_regimes", 1589}, {"o_number_of_lags", 1590}, {"o_parameters", 1591}, {"o_equations", 1592},
    {"o_silent_optimizer", 1593}, {"o_instruments", 1594}, {"o_ext_func_name", 1595},
    {"o_ext_func_nargs", 1596}, {"o_first_deriv_provided", 1597}, {"o_second_deriv_provided", 1598},
    {"o_filter_covariance", 1599}, {"o_filter_decomposition", 1600}, {"o_smoothed_state_uncertainty", 1601},
    {"o_smoothed_shock_variance", 1602}, {"o_smoother_redux", 1603}, {"o_cova_compute", 1604},
    {"o_output_file_tag", 1605}, {"o_file_tag", 1606}, {"o_simulation_file_tag", 1607},
    {"o_coefficients_prior_hyperparameters", 1608}, {"o_convergence_starting_value", 1609},
    {"o_convergence_ending_value", 1610}, {"o_convergence_increment_value", 1611},
    {"o_max_iterations_starting_value", 1612}, {"o_max_iterations_increment_value", 1613},
    {"o_max_block_iterations", 1614}, {"o_max_repeated_optimization_runs", 1615},
    {"o_function_convergence_criterion", 1616}, {"o_parameter_convergence_criterion", 1617},
    {"o_number_of_large_perturbations", 1618}, {"o_number_of_small_perturbations", 1619},
    {"o_number_of_posterior_draws_after_perturbation", 1620}, {"o_max_number_of_stages", 1621},
    {"o_random_function_convergence_criterion", 1622}, {"o_random_parameter_convergence_criterion", 1623},
    {"o_thinning_factor", 1624}, {"o_adaptive_mh_draws", 1625}, {"o_proposal_draws", 1626},
    {"o_proposal_type", 1627}, {"o_proposal_lower_bound", 1628}, {"o_proposal_upper_bound", 1629},
    {"o_horizon", 1630}, {"o_error_band_percentiles", 1631}, {"o_shock_draws", 1632},
    {"o_shocks_per_parameter", 1633}, {"o_free_parameters", 1634}, {"o_median", 1635}, {"o_regime", 1636},
    {"o_data_obs_nbr", 1637}, {"o_discretionary_tol", 1638}, {"o_analytic_derivation", 1639},
    {"o_analytic_derivation_mode", 1640}, {"o_use_univariate_filters_if_singularity_is_detected", 1641},
    {"o_use_univariate_smoother_if_singularity_is_detected", 1642}, {"o_mcmc_jumping_covariance", 1643},
    {"o_irf_plot_threshold", 1644}, {"o_dr_display_tol", 1645}, {"o_homotopy_max_completion_share", 1646},
    {"o_homotopy_min_step_size", 1647}, {"o_homotopy_initial_step_size", 1648},
    {"o_homotopy_step_size_increase_success_count", 1649},
    {"o_homotopy_marginal_linearization_fallback", 1650}, {"o_homotopy_exclude_varexo", 1651},
    {"o_invars", 1652}, {"o_period", 1653}, {"o_outfile", 1654}, {"o_outvars", 1655}, {"o_function", 1656},
    {"o_sampling_draws", 1657}, {"o_use_shock_groups", 1658}, {"o_colormap", 1659}, {"o_icd_colormap", 1660},
    {"o_heteroskedastic_filter", 1661}, {"o_fsolve_options", 1662}, {"o_bartlett_kernel_lag", 1663},
    {"o_weighting_matrix", 1664}, {"o_weighting_matrix_scaling_factor", 1665}, {"o_mom_method", 1666},
    {"o_simulation_method", 1667}, {"o_simulation_multiple", 1668}, {"o_mom_burnin", 1669},
    {"o_mom_seed", 1670}, {"o_additional_optimizer_steps", 1671}, {"o_mom_se_tolx", 1672},
    {"o_irf_matching_file", 1673}, {"o_add_tiny_number_to_cholesky", 1674}, {"o_emas_drop", 1675},
    {"o_emas_tolf", 1676}, {"o_emas_max_iter", 1677}, {"o_normalize_jacobians", 1678}, {"o_grid_nbr", 1679},
    {"o_tol_rank", 1680}, {"o_tol_deriv", 1681}, {"o_tol_sv", 1682}, {"o_checks_via_subsets", 1683},
    {"o_max_dim_subsets_groups", 1684}, {"o_evaluate_planner_objective_periods", 1685},
    {"o_evaluate_planner_objective_drop", 1686}, {"o_occbin_simul_maxit", 1687},
    {"o_occbin_simul_periods", 1688}, {"o_occbin_simul_check_ahead_periods", 1689},
    {"o_occbin_simul_max_check_ahead_periods", 1690}, {"o_occbin_simul_reset_regime_in_new_period", 1691},
    {"o_occbin_simul_periodic_solution_threshold", 1692}, {"o_occbin_simul_periodic_solution_strict", 1693},
    {"o_occbin_likelihood_maxit", 1694}, {"o_occbin_likelihood_periods", 1695},
    {"o_occbin_likelihood_check_ahead_periods", 1696}, {"o_occbin_likelihood_max_check_ahead_periods", 1697},
    {"o_occbin_likelihood_max_kalman_iterations", 1698},
    {"o_occbin_likelihood_brute_force_regime_guess", 1699},
    {"o_occbin_likelihood_brute_force_extra_regime_guess", 1700},
    {"o_occbin_likelihood_first_period_binding_regime_allowed", 1701},
    {"o_occbin_likelihood_first_period_occbin_update", 1702}, {"o_occbin_smoother_maxit", 1703},
    {"o_occbin_smoother_periods", 1704}, {"o_occbin_smoother_check_ahead_periods", 1705},
    {"o_occbin_smoother_max_check_ahead_periods", 1706}, {"o_occbin_smoother_plot", 1707},
    {"o_occbin_smoother_first_period_occbin_update", 1708},
    {"o_occbin_smoother_max_number_of_iterations", 1709}, {"o_occbin_filter_use_relaxation", 1710},
    {"o_occbin_filter_particle_state_importance_sampling_pkf_init", 1711},
    {"o_occbin_filter_particle_initial_state_ergodic_simul", 1712},
    {"o_occbin_filter_particle_diagnostics_status", 1713},
    {"o_occbin_filter_particle_diagnostics_graph_periods", 1714},
    {"o_occbin_filter_particle_diagnostics_nograph", 1715},
    {"o_occbin_filter_particle_number_of_particles", 1716},
    {"o_occbin_filter_particle_number_of_shocks_per_particle", 1717},
    {"o_occbin_filter_particle_state_draws", 1718}, {"o_occbin_filter_particle_status", 1719},
    {"o_occbin_filter_particle_use_pkf_updated_state_threshold", 1720},
    {"o_occbin_filter_particle_state_importance_sampling_logpost_crit_threshold", 1721},
    {"o_occbin_filter_particle_draw_states_from_empirical_density", 1722},
    {"o_occbin_filter_particle_state_importance_sampling_slice_override_iteration", 1723},
    {"o_occbin_filter_particle_state_importance_sampling_slice_burnin", 1724},
    {"o_occbin_filter_init_periods_using_particles", 1725},
    {"o_occbin_posterior_importance_sampling_status", 1726},
    {"o_occbin_posterior_importance_sampling_filter", 1727},
    {"o_occbin_posterior_importance_sampling_orig_dname", 1728},
    {"o_occbin_posterior_importance_sampling_orig_fname", 1729},
    {"o_occbin_posterior_importance_sampling_orig_filter", 1730},
    {"o_occbin_posterior_importance_sampling_sub_draws", 1731}, {"o_occbin_write_regimes_periods", 1732},
    {"o_occbin_write_regimes_filename", 1733}, {"o_occbin_write_regimes_smoother", 1734},
    {"o_occbin_write_regimes_simul", 1735}, {"o_occbin_graph_noconstant", 1736}, {"range", 1737},
    {"integer_range", 1738}, {"integer_range_w_inf", 1739}, {"signed_integer_range", 1740},
    {"vec_int_number", 1741}, {"vec_int_elem", 1742}, {"vec_int_1", 1743}, {"vec_int", 1744},
    {"vec_str_1", 1745}, {"vec_str", 1746}, {"vec_value_1", 1747}, {"vec_value", 1748},
    {"vec_value_w_inf_1", 1749}, {"vec_value_w_inf", 1750}, {"vec_of_vec_value_1", 1751},
    {"vec_of_vec_value", 1752}, {"symbol", 1753}, {"symbol_vec", 1754}, {"source_file_repeat1", 1755},
    {"symbol_vec_repeat1", 1756},
};
// clang-format on

// The 136 statement kinds: the alternatives of `statement`.
// clang-format off
const char *const kStatementKinds[] = {
    "dsample", "rplot", "trend_var", "log_trend_var", "var", "var_remove", "var_model",
    "trend_component_model", "pac_model", "var_expectation_model", "varexo", "varexo_det",
    "predetermined_variables", "parameters", "model_local_variable", "change_type", "heterogeneity_dimension",
    "database", "init_param", "model", "model_remove", "model_replace", "model_options", "initval",
    "histval_file", "initval_file", "endval", "histval", "epilogue", "compilation_setup", "matched_moments",
    "occbin_constraints", "pac_target_info", "resid", "shocks", "heteroskedastic_shocks",
    "svar_identification", "svar_global_identification_check", "markov_switching", "svar", "mshocks",
    "shock_paths", "steady", "check", "model_info", "perfect_foresight_setup", "perfect_foresight_solver",
    "perfect_foresight_with_expectation_errors_setup", "perfect_foresight_with_expectation_errors_solver",
    "method_of_moments", "prior_function", "posterior_function", "simul", "external_function", "stoch_simul",
    "osr", "vorlatype", "vorlasave", "load_params_and_steady_state", "save_params_and_steady_state",
    "identification", "ramsey_model", "ramsey_policy", "evaluate_planner_objective", "occbin_setup",
    "occbin_solver", "occbin_write_regimes", "occbin_graph", "discretionary_policy",
    "write_latex_dynamic_model", "write_latex_static_model", "write_latex_original_model",
    "write_latex_steady_state_model", "extended_path", "model_diagnostics", "smoother2histval",
    "heterogeneity_load_steady_state", "heterogeneity_compute_steady_state", "heterogeneity_solve",
    "heterogeneity_simulate", "shock_decomposition", "realtime_shock_decomposition",
    "plot_shock_decomposition", "initial_condition_decomposition", "squeeze_shock_decomposition",
    "bvar_density", "bvar_forecast", "bvar_irf", "sbvar", "ms_variance_decomposition", "ms_forecast",
    "ms_irf", "ms_compute_probabilities", "ms_compute_mdd", "ms_simulation", "ms_estimation", "sensitivity",
    "forecast", "conditional_forecast", "plot_conditional_forecast", "calib_smoother", "estimated_params",
    "estimated_params_init", "estimated_params_bounds", "estimated_params_remove", "osr_params_bounds",
    "set_time", "data", "subsamples", "subsamples_eq", "prior", "prior_eq", "options", "options_eq",
    "estimation", "varobs", "deterministic_trends", "observation_trends", "filter_initial_state",
    "optim_weights", "osr_params", "perfect_foresight_controlled_paths", "model_comparison",
    "planner_objective", "ramsey_constraints", "homotopy_setup", "conditional_forecast_paths",
    "steady_state_model", "generate_irfs", "moment_calibration", "irf_calibration", "shock_groups",
    "init2shocks", "matched_irfs", "matched_irfs_weights", "filter_tunes",
};
// clang-format on

static_assert(sizeof(kStatementKinds) / sizeof(kStatementKinds[0]) == 136);

}  // namespace

// Asks only the public API, as a host would, whereas CountsAndTables reads the same facts from the
// struct. When one of the two fails alone, the difference lies between the record's fields and
// what the runtime makes of them.
TEST(MainRecord, EntryPointAndPublicFunctions) {
  const TSLanguage *l = record();
  // Must be an ASSERT: the calls below read through the pointer, so carrying on after a null would
  // crash the test program instead of reporting one failure.
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(tree_sitter_vorlane(), l) << "every call returns the same record";
  // The runtime reads the language metadata and the supertypes only from records of ABI 15 or
  // later, so the metadata check below depends on this version.
  EXPECT_EQ(ts_language_abi_version(l), 15u);
  EXPECT_STREQ(ts_language_name(l), "vorlane");
  const TSLanguageMetadata *meta = ts_language_metadata(l);
  // The runtime returns null here for records with an older ABI, and the three version comparisons
  // dereference the pointer, so the test stops if it is null.
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->major_version, 0);
  EXPECT_EQ(meta->minor_version, 0);
  EXPECT_EQ(meta->patch_version, 1);
  EXPECT_EQ(ts_language_symbol_count(l), kSymbolCount);
  EXPECT_EQ(ts_language_state_count(l), kStateCount);
  EXPECT_EQ(ts_language_field_count(l), 0u);
  // Field ids start at 1, since 0 means no field. Asking for id 1 in a language without fields
  // therefore probes the first id that could exist and expects null rather than an entry from a
  // missing name table.
  EXPECT_EQ(ts_language_field_name_for_id(l, 1), nullptr);
  // Starts at a value other than the expected 0, so the check passes only if the call really
  // writes the length. With 0 here, a call that left the variable alone would look correct.
  uint32_t supertypes = 99;
  ts_language_supertypes(l, &supertypes);
  EXPECT_EQ(supertypes, 0u);

  // The length argument counts the characters without the terminating zero, 10 for "identifier",
  // and the last argument chooses between named and anonymous symbols. If a name here is changed,
  // its length has to be changed with it.
  EXPECT_EQ(ts_language_symbol_for_name(l, "identifier", 10, true), kIdentifier);
  EXPECT_EQ(ts_language_symbol_for_name(l, "native_statement", 16, true), kNativeStatement);
  EXPECT_EQ(ts_language_symbol_for_name(l, "statement", 9, true), kStatement);
  // Punctuation is visible but not named, so it is found only with the last argument false. A
  // literal token's name is its own text, here the semicolon, symbol 3.
  EXPECT_EQ(ts_language_symbol_for_name(l, ";", 1, false), 3);
  // Keywords are hidden: no host can look one up by name.
  EXPECT_EQ(ts_language_symbol_for_name(l, "dsample_token1", 14, false), 0);
  // The runtime passes over hidden symbols whichever way the named flag is set, and 0 is its
  // answer for a name it does not find. Trying both flags shows that the token is hidden and not
  // merely filed under the other kind.
  EXPECT_EQ(ts_language_symbol_for_name(l, "dsample_token1", 14, true), 0);

  // The runtime derives the type from two metadata flags: visible and named gives regular, visible
  // alone gives anonymous, and hidden without being a supertype gives auxiliary. The six checks
  // take samples from both sides of the token boundary: 0 to 860 for tokens, 861 and up for rules.
  EXPECT_EQ(ts_language_symbol_type(l, kIdentifier), TSSymbolTypeRegular);
  EXPECT_EQ(ts_language_symbol_type(l, 3), TSSymbolTypeAnonymous);
  // Symbol 2 is the keyword token dsample_token1. It is auxiliary because it is hidden, which
  // agrees with the failed lookups by name above.
  EXPECT_EQ(ts_language_symbol_type(l, 2), TSSymbolTypeAuxiliary);
  EXPECT_EQ(ts_language_symbol_type(l, kNativeStatement), TSSymbolTypeRegular);
  EXPECT_EQ(ts_language_symbol_type(l, 861), TSSymbolTypeRegular);
  // Symbol 1755 is source_file_repeat1, a helper rule for a repetition. It must stay hidden, or it
  // would appear as a node of its own in the trees that hosts walk.
  EXPECT_EQ(ts_language_symbol_type(l, 1755), TSSymbolTypeAuxiliary);
  // Symbol 0 has a name although the lookup by name cannot find it, because the metadata marks it
  // as hidden. Going from number to name does not look at visibility.
  EXPECT_STREQ(ts_language_symbol_name(l, 0), "end");
  EXPECT_STREQ(ts_language_symbol_name(l, 861), "source_file");
}

// Ties counts to pointers: where a count is 0, as for fields, supertypes and reserved words, the
// matching tables are expected to be null, and the tables that parsing needs are expected to be
// present. A new feature in the grammar, such as a first field, therefore changes a count and
// several pointer checks at once.
TEST(MainRecord, CountsAndTables) {
  const TSLanguage *l = record();
  EXPECT_EQ(l->abi_version, 15u);
  EXPECT_EQ(l->symbol_count, kSymbolCount);
  // Alias symbols would be extra symbols that exist only as new names for others. With none of
  // them, the symbol count is exactly tokens plus rules, 861 + 896 = 1757.
  EXPECT_EQ(l->alias_count, 0u);
  EXPECT_EQ(l->token_count, kTokenCount);
  // One external token means that each external lex state is a row of a single flag, which
  // ExternalScannerHasNoState uses to index the scanner's table.
  EXPECT_EQ(l->external_token_count, 1u);
  EXPECT_EQ(l->state_count, kStateCount);
  EXPECT_EQ(l->large_state_count, kLargeStateCount);
  // Production ids tell apart reductions that need their own aliases or fields. This language has
  // neither, so the single id 0 serves for them all and the alias table has one row.
  EXPECT_EQ(l->production_id_count, 1u);
  EXPECT_EQ(l->field_count, 0u);
  EXPECT_EQ(l->max_alias_sequence_length, kLongestProduction);
  EXPECT_NE(l->parse_table, nullptr);
  EXPECT_NE(l->small_parse_table, nullptr);
  EXPECT_NE(l->small_parse_table_map, nullptr);
  EXPECT_NE(l->parse_actions, nullptr);
  EXPECT_NE(l->symbol_names, nullptr);
  // Null goes with the field count of 0 above. The runtime tests the count before it touches the
  // names, so a missing table is never read.
  EXPECT_EQ(l->field_names, nullptr);
  EXPECT_EQ(l->field_map_slices, nullptr);
  EXPECT_EQ(l->field_map_entries, nullptr);
  EXPECT_NE(l->symbol_metadata, nullptr);
  EXPECT_NE(l->lex_modes, nullptr);
  EXPECT_NE(l->lex_fn, nullptr);
  EXPECT_NE(l->keyword_lex_fn, nullptr);
  // Connects the two lexing functions: only text that the main one reads as this token is handed
  // to keyword_lex_fn. With another token here, words would stay plain identifiers and no keyword
  // would be recognised.
  EXPECT_EQ(l->keyword_capture_token, kIdentifier);
  EXPECT_NE(l->primary_state_ids, nullptr);
  EXPECT_STREQ(l->name, "vorlane");
  // Belongs together with the set size of 0 below and with LexModes, which expects no parse state
  // to name a reserved word set. If reserved words are ever added, the three checks have to change
  // together.
  EXPECT_EQ(l->reserved_words, nullptr);
  EXPECT_EQ(l->max_reserved_word_set_size, 0);
  EXPECT_EQ(l->supertype_count, 0u);
  EXPECT_EQ(l->supertype_symbols, nullptr);
  EXPECT_EQ(l->supertype_map_slices, nullptr);
  EXPECT_EQ(l->supertype_map_entries, nullptr);
  EXPECT_EQ(l->metadata.major_version, 0);
  EXPECT_EQ(l->metadata.minor_version, 0);
  EXPECT_EQ(l->metadata.patch_version, 1);

  // The loop below indexes the map, so a null pointer has to end the test here.
  ASSERT_NE(l->public_symbol_map, nullptr);
  uint32_t not_identity = 0;
  // Adds 1 for each symbol that is mapped to another number. Counting, instead of checking inside
  // the loop, gives one failure with a total where a shifted map could otherwise print up to 1757
  // messages. The other tests can compare internal numbers with public ones only because this map
  // changes nothing.
  for (uint32_t s = 0; s < l->symbol_count; s++) not_identity += l->public_symbol_map[s] != s;
  EXPECT_EQ(not_identity, 0u) << "public symbol map is not the identity";

  // No rule is aliased: the alias map holds its terminating 0 only, and the one
  // production id's alias row is all zeros.
  ASSERT_NE(l->alias_map, nullptr);
  // The runtime reads this map as a list that stops at a symbol number of 0, so a 0 in the first
  // place makes it empty.
  EXPECT_EQ(l->alias_map[0], 0);
  ASSERT_NE(l->alias_sequences, nullptr);
  uint32_t aliased = 0;
  // The table has one row per production id and one column per child position, here 1 * 14
  // entries. A nonzero entry would rename the child at that position when the tree is shown, so
  // that a node would carry another name than its rule.
  for (uint32_t i = 0; i < l->production_id_count * l->max_alias_sequence_length; i++)
    aliased += l->alias_sequences[i] != 0;
  EXPECT_EQ(aliased, 0u);
}

// Walks the lexing setup of the parse states in one pass and compares only totals. The counters
// for unexpected values should stay at 0, while the sets show how many different lexer start
// states are in use. The exact totals, 264 and 8, follow from the whole grammar, so even a small
// change to it can move them.
TEST(MainRecord, LexModes) {
  const TSLanguage *l = record();
  uint32_t scanner_states = 0, other_external = 0, reserved = 0;
  // Sets, because many parse states share a lex state and only the different ones are of interest.
  // The second holds just the lex states of ordinary states in which the external scanner may run.
  std::set<uint16_t> lex_states, scanner_lex_states;
  for (uint32_t s = 0; s < l->state_count; s++) {
    const TSLexerMode &m = l->lex_modes[s];
    // Set 0 means that the state reserves no words, which is the only value that fits a record
    // whose reserved word table is null.
    reserved += m.reserved_word_set_id != 0;
    lex_states.insert(m.lex_state);
    // External lex state 0 means that the runtime does not call the scanner in this parse state;
    // state 1 is the one in which native_statement is valid. ExternalScannerHasNoState checks the
    // two flag rows behind these numbers.
    if (m.external_lex_state == 1) {
      scanner_states++;
      // State 0 also offers the scanner's token, but its lex state is the one for error recovery.
      // Putting it into the set would raise the size to two and hide whether the other 263 states
      // agree with each other, so it is left out here and compared on its own below.
      if (s != 0) scanner_lex_states.insert(m.lex_state);
    } else if (m.external_lex_state != 0) {
      // Only external lex states 0 and 1 are described by the flag rows that the scanner test
      // reads. A state naming a third one is counted here, so that the failure tells it apart from
      // a wrong total of scanner states.
      other_external++;
    }
  }
  EXPECT_EQ(reserved, 0u) << "parse states naming a reserved word set";
  EXPECT_EQ(other_external, 0u) << "parse states naming an external lex state other than 0 and 1";
  // Includes state 0, which the next check confirms on its own, so 263 of these are ordinary parse
  // states.
  EXPECT_EQ(scanner_states, 264u) << "parse states in which the native-statement scanner runs";
  EXPECT_EQ(l->lex_modes[0].external_lex_state, 1) << "the error-recovery state offers native statements";
  // Every position where a statement may begin reads its token with one and the same
  // lex state, and that is not the error-recovery state's.
  EXPECT_EQ(scanner_lex_states.size(), 1u);
  // Uses the set as a membership test: a count of 0 says that the lex state of state 0 is not
  // among those collected from the ordinary states. Together with the size of 1 this proves that
  // there are exactly two different lex states where the scanner may run.
  EXPECT_EQ(scanner_lex_states.count(l->lex_modes[0].lex_state), 0u);
  EXPECT_EQ(lex_states.size(), 8u) << "distinct lex states named by the parse states";
}

// Each parse state names a primary state that stands for it and for its equivalents. The test
// expects a primary to be the lowest-numbered of its group and to name itself, so one step from
// any state is enough to reach it. The runtime's query analysis uses these ids to skip duplicate
// states.
TEST(MainRecord, PrimaryStateIds) {
  const TSLanguage *l = record();
  // The first three counters divide the states without overlap, so they add up to the state count:
  // 3741 + 13 + 0 = 3754.
  uint32_t self = 0, earlier = 0, later = 0, not_primary = 0;
  for (uint32_t s = 0; s < l->state_count; s++) {
    // The comparisons that follow sort the state by where its primary lies. If states 5 and 9 were
    // equivalent, state 5 would name 5 and count as self, and state 9 would name 5 and count as
    // earlier.
    TSStateId p = l->primary_state_ids[s];
    if (p == s)
      self++;
    else if (p < s)
      earlier++;
    else
      later++;
    // The bound is tested before the id is used as an index. An id outside the table is larger
    // than any s, so it has already been counted as later and still fails the test, without a read
    // past the end. The second part catches chains, where a state names one that itself points
    // further.
    if (p < l->state_count && l->primary_state_ids[p] != p) not_primary++;
  }
  // These two numbers depend on how many duplicate states the table has. Unlike the two zeros
  // below, they describe the present grammar and may change with it.
  EXPECT_EQ(self, 3741u);
  EXPECT_EQ(earlier, 13u);
  // A primary with a higher number than its state would break the rule that the lowest-numbered
  // state of a group stands for the others.
  EXPECT_EQ(later, 0u);
  EXPECT_EQ(not_primary, 0u) << "a primary state id names a state that is not its own primary";
}

// Calls the scanner's functions directly, in the order create, serialize, deserialize, destroy, to
// show that they work with a null payload and leave nothing to be saved between tokens. The scan
// function is only checked for presence, since running it would need input.
TEST(MainRecord, ExternalScannerHasNoState) {
  const TSLanguage *l = record();
  // The scanner part of TSLanguage is a struct without a type name, so the reference has to be
  // declared with auto.
  const auto &es = l->external_scanner;
  // These are ASSERTs because the rest of the test reads both tables and calls four of the five
  // functions; a null among those would crash the program instead of failing here.
  ASSERT_NE(es.states, nullptr);
  ASSERT_NE(es.symbol_map, nullptr);
  ASSERT_NE(es.create, nullptr);
  ASSERT_NE(es.destroy, nullptr);
  ASSERT_NE(es.scan, nullptr);
  ASSERT_NE(es.serialize, nullptr);
  ASSERT_NE(es.deserialize, nullptr);
  // Two external lex states of one token: none valid, native_statement valid.
  EXPECT_FALSE(es.states[0 * l->external_token_count + 0]);
  // The flags are stored as one row per external lex state and one column per external token. With
  // a single token, row 1 column 0 is index 1 * 1 + 0 = 1. The factor keeps the index right in
  // form, although here it could be left out.
  EXPECT_TRUE(es.states[1 * l->external_token_count + 0]);
  // The scanner numbers its own tokens from 0, and this map turns that number into the symbol that
  // the parser sees.
  EXPECT_EQ(es.symbol_map[0], kNativeStatement);

  void *payload = es.create();
  // Null is the normal result here, not a failed allocation: there is no state to keep. The calls
  // below pass it on as the runtime would, so the other functions must not dereference it.
  EXPECT_EQ(payload, nullptr);
  char buffer[TREE_SITTER_SERIALIZATION_BUFFER_SIZE];
  // Fills the buffer with a known pattern, so that a write can be seen afterwards. Reading an
  // uninitialised array would prove nothing, and a fill of 0 would miss a scanner that writes
  // zeros.
  std::memset(buffer, 0x5a, sizeof buffer);
  // The return value is the number of bytes used. Zero means that the runtime has nothing to store
  // with a token, so two positions never differ in scanner state.
  EXPECT_EQ(es.serialize(payload, buffer), 0u);
  uint32_t touched = 0;
  // Checks the whole buffer and not just the bytes reported as used, so a scanner that wrote
  // something but returned 0 is also caught. 0x5a fits in a signed char, so the comparison gives
  // the same result whether char is signed or not.
  for (char c : buffer) touched += c != 0x5a;
  EXPECT_EQ(touched, 0u) << "serialize wrote into the buffer";
  // The runtime makes this call, with no data and length 0, when there is no earlier external
  // token to restore from. The next two calls add a real buffer with length 0 and one with 16
  // bytes that serialize did not write. Nothing is returned, so what the test shows is that the
  // calls come back.
  es.deserialize(payload, nullptr, 0);
  es.deserialize(payload, buffer, 0);
  es.deserialize(payload, buffer, 16);
  // Creates again after the deserialize calls, to show that these did not make a later scanner
  // start with a payload.
  EXPECT_EQ(es.create(), nullptr);
  es.destroy(payload);
  // Repeats the destroy call with a literal null, so that this case is covered even if create had
  // returned something else and the earlier EXPECT had failed.
  es.destroy(nullptr);
}

// Sorts the symbols by their two flags, visible and named, and compares the size of each class.
// Tokens and rules are counted in separate loops because the allowed classes differ: a token may
// be punctuation, visible but unnamed, whereas a rule may not.
TEST(MainRecord, SymbolMetadata) {
  const TSLanguage *l = record();
  // The totals further down make sense only for the expected symbol range. Stopping here when a
  // count is off reports the cause once, in place of a series of wrong totals.
  ASSERT_EQ(l->symbol_count, kSymbolCount);
  ASSERT_EQ(l->token_count, kTokenCount);
  const TSSymbolMetadata *md = l->symbol_metadata;
  // The end of input is the one symbol that is named but hidden. It is checked apart, and the
  // token loop starts at 1, because that loop reports this combination as a failure.
  EXPECT_FALSE(md[0].visible);
  EXPECT_TRUE(md[0].named);

  uint32_t hidden = 0, punctuation = 0, named = 0, leaf_options = 0, bad_hidden_name = 0;
  // Starts from symbol 0's flag because the token loop leaves that symbol out. Both loops then add
  // to the same counter, so the final check for 0 covers the complete range of symbols.
  uint32_t hidden_out_of_range = 0, supertypes = md[0].supertype;
  for (TSSymbol s = 1; s < l->token_count; s++) {
    supertypes += md[s].supertype;
    std::string name = name_of(l, s);
    // The four combinations of the two flags are handled by this chain. The first three are the
    // classes counted here, and the last, named but hidden, is reported at once with the token's
    // number and name.
    if (!md[s].visible && !md[s].named) {
      hidden++;
      // Keyword tokens are named after the rule that first uses them.
      size_t at = name.rfind("_token");
      // Accepts a name only if digits, and nothing else, follow "_token". For "expression_token28"
      // the match is at 10, the digits start at 16 and the size is 18, so it passes. The size test
      // is needed because a name ending in "_token" has no characters left to search, and the
      // search would then find nothing wrong.
      bool ok = at != std::string::npos && at + 6 < name.size() &&
                name.find_first_not_of("0123456789", at + 6) == std::string::npos;
      bad_hidden_name += !ok;
      // The hidden tokens lie between the word token, 1, and int_number, 853, which begins the
      // last run of named tokens. One outside these bounds means that the order of the token
      // classes has changed, even if their totals are right.
      hidden_out_of_range += s < 2 || s > 852;
    } else if (md[s].visible && !md[s].named) {
      punctuation++;
    } else if (md[s].visible && md[s].named) {
      named++;
      // A search from the right that may only start at position 0 is a prefix test: it returns 0
      // when the name begins with "o_" and npos otherwise. The test for rules below uses the same
      // form.
      leaf_options += name.rfind("o_", 0) == 0;
    } else {
      ADD_FAILURE() << "token " << s << " " << name << " is named but hidden";
    }
  }
  // With the two totals that follow and symbol 0 this accounts for every token: 719 + 27 + 114 + 1
  // = 861.
  EXPECT_EQ(hidden, 719u) << "hidden keyword tokens";
  EXPECT_EQ(punctuation, 27u) << "punctuation and operator tokens";
  // Made up of identifier, the 105 bare-word options and the eight tokens from int_number, 853, to
  // native_statement, 860: 1 + 105 + 8 = 114.
  EXPECT_EQ(named, 114u) << "named tokens";
  EXPECT_EQ(leaf_options, 105u) << "bare-word option tokens";
  // Keywords come in two forms, hidden tokens and visible option tokens, and only their sum is the
  // number of keywords. When an option that is just a word changes from one form to the other,
  // both parts change but this sum stays at 824.
  EXPECT_EQ(hidden + leaf_options, 824u) << "keywords";
  EXPECT_EQ(bad_hidden_name, 0u) << "hidden tokens not named <rule>_tokenN";
  EXPECT_EQ(hidden_out_of_range, 0u) << "hidden tokens outside 2..852";

  uint32_t rules = 0, repetitions = 0, option_rules = 0;
  // Continues exactly where the token loop stopped, so no symbol is left out or counted twice
  // between the two.
  for (TSSymbol s = l->token_count; s < l->symbol_count; s++) {
    supertypes += md[s].supertype;
    if (md[s].visible && md[s].named) {
      rules++;
      option_rules += name_of(l, s).rfind("o_", 0) == 0;
      // Relies on the loop going upwards: as soon as a hidden rule has been counted, any visible
      // rule after it fails. This keeps the repetition rules at the very end, 1755 and 1756, so
      // that they do not take numbers between the rules that hosts use.
      EXPECT_EQ(repetitions, 0u) << "visible rule " << name_of(l, s) << " after a repetition rule";
    } else if (!md[s].visible && !md[s].named) {
      repetitions++;
    } else {
      ADD_FAILURE() << "rule " << s << " " << name_of(l, s) << " is neither a named node nor hidden";
    }
  }
  EXPECT_EQ(rules, 894u) << "visible rules";
  // The option catalogue: every option is a rule or a leaf token named o_<word>.
  EXPECT_EQ(option_rules, 474u) << "option rules";
  // An option with a value needs a rule of its own, while one that is a bare word is just a token,
  // so the full number of options is 474 + 105 = 579.
  EXPECT_EQ(option_rules + leaf_options, 579u) << "options";
  EXPECT_EQ(repetitions, 2u) << "hidden repetition rules";
  // Agrees with the supertype count of 0 in the record. Here the flag is read for each symbol, so
  // a marked symbol is noticed even if the count was left at 0.
  EXPECT_EQ(supertypes, 0u);

  std::set<std::string> names;
  for (uint32_t s = 0; s < l->symbol_count; s++) {
    ASSERT_NE(l->symbol_names[s], nullptr) << s;
    // The insertion reports through its second member whether the name was new. Unique names
    // matter to the tests below: SymbolNumbers builds a map from name to number that keeps only
    // the first of two equal names, and StatementKinds compares sets of names.
    EXPECT_TRUE(names.insert(l->symbol_names[s]).second) << "symbol name used twice: " << l->symbol_names[s];
  }
}

// Compares the listed numbers with the record and gathers the differences into one message. A
// token inserted early in the grammar shifts the symbols after it, so a single change can affect
// hundreds of rows; the message then shows the old and the new number side by side.
TEST(MainRecord, SymbolNumbers) {
  const TSLanguage *l = record();
  // The reverse of symbol_names, needed only for the message: for a symbol that has moved, it
  // tells where it is now.
  std::unordered_map<std::string, uint32_t> number_of;
  for (uint32_t s = 0; s < l->symbol_count; s++) number_of.emplace(l->symbol_names[s], s);

  std::ostringstream mismatches;
  size_t count = 0, failed = 0;
  std::set<std::string> seen;
  for (const SymbolNumber &e : kSymbolNumbers) {
    count++;
    // A repeated name would let the total of rows look right while another symbol is missing from
    // the table. This is an EXPECT, so the remaining rows are still compared.
    EXPECT_TRUE(seen.insert(e.name).second) << "table lists " << e.name << " twice";
    // A row is right when the record has the expected name at the expected number. Rows that match
    // leave the loop early, and everything after this line only builds the report.
    if (e.number < l->symbol_count && name_of(l, e.number) == e.name) continue;
    failed++;
    auto it = number_of.find(e.name);
    // Gives both directions for a moved symbol: the number that the name has now, or "none" if the
    // name is gone, and the name that now sits at the expected number. Together they show whether
    // a symbol was renamed, removed or shifted.
    mismatches << "\n  " << e.name << ": expected " << e.number << ", actual "
               << (it == number_of.end() ? std::string("none") : std::to_string(it->second)) << " ("
               << e.number << " is " << name_of(l, e.number) << ")";
  }
  // Guards against rows lost in editing, which the comparison itself could not notice. The total
  // is 288 symbols from 0 to 287, 109 keyword tokens chosen from 290 to 827, and 904 symbols from
  // 853 to 1756.
  EXPECT_EQ(count, 1301u);
  EXPECT_EQ(failed, 0u) << failed << " of " << count << " symbol numbers differ:" << mismatches.str();
}

// SymbolNumbers proves that a token has the right number for its name, but the names of hidden
// tokens do not tell which word they read. This test closes that gap by running the keyword lexer
// on each word in lower and in upper case. If two keyword tokens had swapped words, only this test
// would see it.
TEST(MainRecord, KeywordTokensMatchTheirWords) {
  const TSLanguage *l = record();
  ASSERT_NE(l->keyword_lex_fn, nullptr);
  std::ostringstream mismatches;
  size_t count = 0, failed = 0;
  for (const SymbolNumber &e : kSymbolNumbers) {
    // Rows without a word are not keywords, and the count below is meant for keywords only, so
    // they are skipped before counting.
    if (e.keyword == nullptr) continue;
    count++;
    std::string upper = e.keyword;
    // The cast to unsigned char is required because toupper is undefined for negative values,
    // which a plain char may hold. Digits and underscores stay as they are, so "log10" becomes
    // "LOG10".
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int lower_sym = keyword_of(l, e.keyword);
    int upper_sym = keyword_of(l, upper);
    // Both spellings must give the same token. Mixed case is not tried, so this shows that the
    // lexer takes either case throughout a word, but not that it takes every mixture.
    if (lower_sym == e.number && upper_sym == e.number) continue;
    failed++;
    mismatches << "\n  \"" << e.keyword << "\": expected " << e.number << " " << e.name << ", read as "
               << lower_sym << " " << (lower_sym < 0 ? "(no keyword)" : name_of(l, lower_sym))
               << ", upper case as " << upper_sym << " "
               << (upper_sym < 0 ? "(no keyword)" : name_of(l, upper_sym));
  }
  // The tokens from 2 to 287 are 286, of which 27 are punctuation, leaving 259; with the 105
  // option words and the 4 graph formats that makes 368. It is less than the 824 keywords of the
  // whole language, since hidden tokens that belong to options with a value are not listed.
  EXPECT_EQ(count, 368u);
  EXPECT_EQ(failed, 0u) << failed << " of " << count
                        << " keywords are read as another token:" << mismatches.str();
  // A word that only begins with a keyword is no keyword.
  EXPECT_EQ(keyword_of(l, "inv_gamma12"), -1);
  // "model" is a keyword, and so are "inv_gamma", "inv_gamma1" and "inv_gamma2" for the word
  // above. Both words must remain free for use as identifiers, which depends on the comparison of
  // the token's end in keyword_of.
  EXPECT_EQ(keyword_of(l, "model2"), -1);
}

// Reads the alternatives of the statement rule out of the parse table, since the record does not
// hold the grammar itself. For each rule it takes one step from the start state and asks whether
// the state reached can close a statement with that rule as its only child. The names found are
// then compared with the list in both directions.
TEST(MainRecord, StatementKinds) {
  const TSLanguage *l = record();
  // By name, so that the kinds are still compared when the numbering is off.
  TSSymbol statement = ts_language_symbol_for_name(l, "statement", 9, true);
  // Zero is the answer for a name that is not found. Going on would search for reductions into
  // symbol 0, find no kinds and bury the real cause under 136 missing names.
  ASSERT_NE(statement, 0);
  std::set<std::string> expected(std::begin(kStatementKinds), std::end(kStatementKinds));
  // The static assertion counts the elements of the array, and this counts the different ones.
  // Both being 136 proves that no kind is listed twice.
  ASSERT_EQ(expected.size(), 136u);

  // An alternative of `statement` is a rule reached from the start state whose goto
  // state reduces it, alone, into a statement.
  std::set<std::string> found;
  for (TSSymbol s = l->token_count; s < l->symbol_count; s++) {
    // For a rule the runtime returns the goto state stored in the table, and 0 where there is
    // none. Rules that occur only inside a statement, and cannot begin one, drop out here.
    TSStateId next = ts_language_next_state(l, kStartState, s);
    // The test for 0 has to come first: state 0 is the error-recovery state, and its actions would
    // say nothing about this rule. For dsample, symbol 863, the step must lead to a state in which
    // some following token reduces one child to a statement. Starting a statement is not
    // sufficient, because a rule can also be the first part of a longer one.
    if (next != 0 && reduces_one_child_to(l, next, statement)) found.insert(name_of(l, s));
  }
  // The two directions are collected apart, because a total of 136 can hide one kind lost and
  // another gained, and because the names point straight to the rule concerned.
  std::ostringstream missing, extra;
  for (const auto &k : expected)
    if (!found.count(k)) missing << " " << k;
  for (const auto &k : found)
    if (!expected.count(k)) extra << " " << k;
  EXPECT_EQ(found.size(), 136u);
  EXPECT_TRUE(missing.str().empty()) << "not statement kinds:" << missing.str();
  EXPECT_TRUE(extra.str().empty()) << "unexpected statement kinds:" << extra.str();
}

// The example files are the newcomer's tour of the language: together they use every kind of
// statement.
TEST(MainExamples, TogetherUseEveryStatementKind) {
  // Takes the first entry of the test support's list of languages as the main one, so the order of
  // that list matters here. With another language in front, the examples and the parser would both
  // be the wrong ones.
  const vorlane::testing::Language &model = vorlane::testing::languages()[0];
  // Shared by the whole loop, so a kind counts as used if any one of the files has it. No single
  // example needs to be complete.
  std::set<std::string> used;
  for (const auto &path : vorlane::testing::example_files(model)) {
    // Nodes refer to their tree, so the handle has to live until the walk is over; it is local to
    // the loop, which keeps one tree at a time. The file's text is a temporary that is gone after
    // this line, which is fine because a tree does not hold its source and only node types are
    // read below.
    vorlane::TreeHandle tree(vorlane::testing::parse(model.entry(), vorlane::testing::read_file(path)));
    vorlane::for_each_node(ts_tree_root_node(tree.get()), [&](TSNode node) {
      // Nodes are picked by type name and not by number, so this test still gives a useful answer
      // when the numbering has shifted. The name must match the whole string, so that types such
      // as native_statement are not taken for a statement.
      if (std::strcmp(ts_node_type(node), "statement") != 0) return true;
      // The first named child of a statement is the rule that StatementKinds checks as its single
      // child, so its type is the kind. The count is tested first because a statement without
      // named children has no kind to record. A child of some other type, such as an error node,
      // merely adds a name that the final loop never asks for.
      if (ts_node_named_child_count(node) > 0) used.insert(ts_node_type(ts_node_named_child(node, 0)));
      return false;
    });
  }
  // Only missing kinds are reported. Names in the set that are not in the list are ignored, since
  // StatementKinds already compares the list with the record in both directions.
  std::ostringstream unused;
  for (const char *kind : kStatementKinds)
    if (!used.count(kind)) unused << " " << kind;
  // Adding a kind to the list therefore also calls for an example that uses it, and removing the
  // only example of a kind fails here with that kind's name.
  EXPECT_TRUE(unused.str().empty()) << "no example uses:" << unused.str();
}
