// The semantic index of a model file: what it declares, the equations of its model blocks, and
// every use of a name outside the declarations, each with its position and, where it resolves, the
// declaration it refers to. Shared by vorlane-check and the language server.
//
// Built by one iterative walk of the tree (no recursion, so lists of any length work), then a
// pass that applies the statements changing declarations (change_type, var_remove, model_remove,
// model_replace) in file order and resolves every use. Native lines are not looked into; of the
// host-language lines (host_lines.h), only set_param_value('NAME', VALUE) is read, as a HostValue.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vorlane::index {

// A stretch of the text: bytes [start_byte, end_byte) and the tree's points (0-based row, byte column).
struct Range {
  uint32_t start_byte = 0, end_byte = 0;
  TSPoint start{0, 0}, end{0, 0};
};

// What a declaration makes of a name.
enum class Kind : uint8_t {
  endogenous,               // var
  exogenous,                // varexo
  exogenous_deterministic,  // varexo_det
  parameter,                // parameters
  trend,                    // trend_var
  log_trend,                // log_trend_var
  model_local_variable,     // model_local_variable (a name for a "#" definition, with its TeX name)
  model_local,              // "# name = ...;" in a model block
  heterogeneity_dimension,  // heterogeneity_dimension
  auxiliary_model,          // model_name = ... of var_model, trend_component_model, pac_model, ...
  epilogue,                 // the left-hand side of an epilogue equation
};
std::string_view kind_name(Kind kind);  // "endogenous", "exogenous", ...

// Endogenous, exogenous (both sorts), trend: names that take values over time.
bool is_variable(Kind kind);
bool is_exogenous(Kind kind);

struct Declaration {
  std::string name;
  Kind kind = Kind::endogenous;  // as declared; see Index::final_kind for the kind after changes
  Range range;                   // of the name
  Range statement;               // of the declaring statement
  uint32_t statement_index = 0;  // into Index::statements
  std::string tex_name;          // between the dollars, empty if none
  std::string long_name;         // the long_name attribute, unquoted, empty if none
  std::vector<std::pair<std::string, std::string>> attributes;  // every (name = 'value') given, long_name too
  std::string heterogeneity;  // the dimension of a (heterogeneity = d) declaration
  bool duplicate = false;     // a later declaration of a name already declared (see Index::declaration_of)
};

// Where and as what a name is used.
enum class Role : uint8_t {
  equation,          // in a model equation (Use::equation says which)
  model_local,       // the right-hand side of a "#" definition
  model_expression,  // other model-time expressions: planner objective, constraints, moments, ...
  expression,        // a value expression outside the model (may name values of the host language)
  parameter_value,   // left-hand side of "name = expression;"
  initial_value,     // left-hand side in initval, endval, histval, filter_initial_state
  steady_state,      // left-hand side in steady_state_model
  shock,             // the name a shock block or shock command gives values, paths or moments to
  estimated,         // an entry of estimated_params(_init, _bounds, _remove), osr_params_bounds, a prior
  observed,          // varobs, observation trends
  command,           // the name list of a command (stoch_simul y c;) or of another statement
  option,            // the value of an option that names variables (irf_shocks = (e), ...)
  change_type,       // a name change_type gives a new kind
  remove,            // a name var_remove removes
  predetermined,     // predetermined_variables
  heterogeneity,     // (heterogeneity = d)
  auxiliary_model,   // var_expectation(m), pac_expectation(m), auxiliary_model_name = m, ...
};
std::string_view role_name(Role role);

// What a shock or estimation entry addresses.
enum class Qualifier : uint8_t {
  none,
  stderr_of,      // stderr x, std(x)
  corr_of,        // corr x, y
  skew_of,        // skew x
  variance_of,    // var x = ...; in a shocks block
  covariance_of,  // var x, y = ...;
  deterministic,  // periods/values of a deterministic shock (shocks, mshocks, heteroskedastic_shocks, ...)
};

constexpr int32_t kNone = -1;

struct Use {
  std::string name;
  Range range;
  Role role = Role::expression;
  Qualifier qualifier = Qualifier::none;
  int32_t declaration = kNone;  // into Index::declarations (the first declaration of the name), or kNone
  int32_t equation = kNone;     // into Index::equations for Role::equation
  int32_t lead_lag = 0;         // x(+1) is 1, x(-2) is -2, for model-time expressions and histval
  bool has_lead_lag = false;    // written with a time index
  uint32_t statement_index = 0;
  // For Role::option and a statement's own name list (stoch_simul y c;): the node type of the option
  // or statement whose list holds the name ("o_irf_shocks", "stoch_simul"), else nullptr.
  const char *list_owner = nullptr;
};

struct Tag {
  std::string name;
  std::string value;  // unquoted; empty for a tag without value
  Range range;
};

struct Equation {
  Range range;
  std::vector<Tag> tags;
  uint32_t uses_begin = 0, uses_end = 0;              // its names: Index::uses[uses_begin, uses_end)
  uint32_t statement_index = 0;                       // the model or model_replace statement
  std::string heterogeneity;                          // of a model(heterogeneity = d) block
  bool removed = false;                               // taken out by a later model_remove or model_replace
  std::string_view tag(std::string_view name) const;  // the value of a tag, empty if absent
};

// A string or tag of model_remove(...) or model_replace(...): the equations it takes out have a tag
// `tag` of value `value` (a bare string is a `name` tag).
struct Selector {
  std::string tag, value;
  Range range;
  uint32_t statement_index = 0;
  bool matched = false;  // an earlier equation has that tag
};

// The name of an occasionally binding constraint: name 'zlb'; in occbin_constraints.
struct Constraint {
  std::string name;  // unquoted
  Range range;       // of the quoted name
};

// A model-level statement, for outlines.
struct Statement {
  std::string type;  // the node type: "var", "model", "stoch_simul", ...
  Range range;
};

// A value given to a name (an assignment, an estimation entry, a steady-state equation, ...).
struct Value {
  uint32_t use;      // into Index::uses: the name given a value
  Range value;       // the expression (empty range when the entry gives none)
  std::string text;  // the expression's text when it is short (a number, a small formula), else empty
};

// An entry of estimated_params: NAME, [INIT, LOWER, UPPER,] [SHAPE, MEAN, STDEV, ...]; each field
// with its text when short (empty when long or not given).
struct EstimatedEntry {
  struct Field {
    std::string text;
    Range range;
  };
  uint32_t use;                // into Index::uses: the (last) name the entry estimates
  std::vector<Field> bounds;   // the fields before the prior's shape: initial value, lower, upper bound
  Field shape;                 // the prior's shape (beta_pdf, ...); empty text for a maximum-likelihood entry
  std::vector<Field> moments;  // after the shape: mean, standard deviation, ...
};

// The periods and values of a deterministic shock: var e; periods 1:4 5; values 0.1 0.2;
struct PeriodsAndValues {
  uint32_t use;                      // into Index::uses: the shock
  uint32_t periods = 0, values = 0;  // groups of periods (1:4 is one), values
  Range values_range;                // of the values
};

// A value the host language gives a name at run time, read from its host-language lines (host_lines.h):
// set_param_value('NAME', VALUE).
struct HostValue {
  std::string name;
  Range name_range;  // of NAME, inside its quotes
  Range value;       // of VALUE
};

// A change of a declaration in file order: change_type(KIND) x; or var_remove x;
struct KindChange {
  uint32_t use;  // into Index::uses
  bool removed;  // var_remove
  Kind kind;     // the new kind (change_type)
};

struct Index {
  std::vector<Statement> statements;
  std::vector<Declaration> declarations;  // in file order, duplicates included
  std::vector<Use> uses;                  // in file order
  std::vector<Equation> equations;        // of every model and model_replace block, in file order
  std::vector<Value> values;              // in file order
  std::vector<KindChange> changes;        // in file order
  std::vector<HostValue> host_values;     // in file order
  std::vector<Selector> selectors;        // in file order
  std::vector<Constraint> constraints;    // of every occbin_constraints block, in file order
  std::vector<PeriodsAndValues> deterministic_shocks;  // in file order
  std::vector<EstimatedEntry> estimated_entries;       // of estimated_params, in file order
  // The names the host lines use: an assignment to one of them is a helper value of the host language.
  std::unordered_set<std::string> words_in_host_lines;
  bool loads_values = false;    // load_params_and_steady_state: values come from a file
  bool optimal_policy = false;  // ramsey_model, ramsey_policy, discretionary_policy: one equation per
                                // instrument is left to the planner
  bool has_syntax_errors = false;
  // The words of text that did not parse (ERROR nodes): what a name there is cannot be told, so the
  // checks judge no such name by the rest of the file.
  std::unordered_set<std::string> words_in_errors;
  // A model block or one of its equations has a syntax error: its equations cannot be counted.
  bool equations_broken = false;

  // Whether `name` stands in text that did not parse.
  bool in_broken_text(std::string_view name) const { return words_in_errors.contains(std::string(name)); }
  // The first declaration of `name`, or kNone.
  int32_t declaration_of(std::string_view name) const;
  // The kind of a declaration after every change_type (removed: var_remove took it out).
  Kind final_kind(int32_t declaration) const;
  bool removed(int32_t declaration) const;
  // The uses that refer to a declaration (through its name), in file order.
  std::vector<uint32_t> uses_of(int32_t declaration) const;
  std::span<const Use> uses_in(const Equation &equation) const {
    return std::span<const Use>(uses).subspan(equation.uses_begin, equation.uses_end - equation.uses_begin);
  }

  // Filled by build(): name -> first declaration; the final kinds.
  std::unordered_map<std::string, int32_t> by_name;
  std::vector<Kind> final_kinds;
  std::vector<bool> removed_flags;
};

// Indexes the tree of a model file (the model language's tree; a tree with syntax errors is indexed
// as far as its nodes go). `source` is the text the tree was parsed from; its host-language lines are
// read for the values they set.
Index build(TSNode root, std::string_view source);

// The declaration (or use) whose name range holds byte `byte`, or kNone: for definition, references,
// hover and rename.
int32_t declaration_at(const Index &index, uint32_t byte);
int32_t use_at(const Index &index, uint32_t byte);

}  // namespace vorlane::index
