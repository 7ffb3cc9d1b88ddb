// The walk that fills an Index: one pass over the tree with an explicit stack of the nodes above
// the current one, so that neither the nesting of the left-recursive lists nor that of expressions
// makes it recurse. Each frame knows its nearest ancestor that is not a list or an expression (its
// context), which is what decides the meaning of a name.
#include "builder.h"

#include <algorithm>
#include <cctype>

#include "model_index.h"
#include "node_types.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane::index {
namespace {

Range range_of(TSNode node) {
  return {ts_node_start_byte(node), ts_node_end_byte(node), ts_node_start_point(node),
          ts_node_end_point(node)};
}

std::string_view text_of(std::string_view source, TSNode node) {
  uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
  if (start >= source.size() || end <= start) return {};
  return source.substr(start, std::min<size_t>(end, source.size()) - start);
}

// Whether `text` begins with the keyword `word` (keywords are case-insensitive and hidden in the tree).
bool starts_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return text.size() == word.size() || !is_word_byte(text[word.size()]);
}

// A signed integer written as `text` ("-1", "+ 2", "3"), if it is one.
bool parse_integer(std::string_view text, int32_t &out) {
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skip_blanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  skip_blanks();
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  int64_t value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i++] - '0');
    if (value > INT32_MAX) return false;
  }
  skip_blanks();
  if (i != text.size()) return false;
  out = static_cast<int32_t>(negative ? -value : value);
  return true;
}

std::string unquote(std::string_view quoted) {
  if (quoted.size() >= 2 && quoted.front() == '\'' && quoted.back() == '\'')
    return std::string(quoted.substr(1, quoted.size() - 2));
  return std::string(quoted);
}

std::string tex_body(std::string_view tex) {
  if (tex.size() >= 2 && tex.front() == '$' && tex.back() == '$')
    return std::string(tex.substr(1, tex.size() - 2));
  return std::string(tex);
}

Kind declared_kind(Ctx ctx) {
  switch (ctx) {
    case Ctx::varexo: return Kind::exogenous;
    case Ctx::varexo_det: return Kind::exogenous_deterministic;
    case Ctx::parameters: return Kind::parameter;
    case Ctx::trend_var: return Kind::trend;
    case Ctx::log_trend_var: return Kind::log_trend;
    case Ctx::model_local_variable: return Kind::model_local_variable;
    default: return Kind::endogenous;
  }
}

Kind change_type_kind(std::string_view arg) {
  if (starts_with_word(arg, "varexo_det")) return Kind::exogenous_deterministic;
  if (starts_with_word(arg, "varexo")) return Kind::exogenous;
  if (starts_with_word(arg, "parameters")) return Kind::parameter;
  return Kind::endogenous;
}

class Builder {
 public:
  Builder(TSNode root, std::string_view source, Index &index, std::vector<Selection> &selections)
      : types_(node_types_of(ts_node_language(root))),
        source_(source),
        index_(index),
        selections_(selections) {}

  void run(TSNode root) {
    index_.has_syntax_errors = ts_node_has_error(root);
    // Reserved, not touched: the pages are taken as the vectors fill, without copies on the way.
    index_.uses.reserve(source_.size() / 16);
    index_.declarations.reserve(source_.size() / 64);
    Cursor cursor(root);
    TSTreeCursor *c = cursor.get();
    for (;;) {
      // Anonymous nodes are punctuation, leaves that mean nothing here: no frame, no visit.
      TSNode node = ts_tree_cursor_current_node(c);
      if (ts_node_is_named(node)) {
        push(node);
        if (visit() && ts_node_child_count(node) > 0 && ts_tree_cursor_goto_first_child(c)) continue;
        leave();
      }
      while (!ts_tree_cursor_goto_next_sibling(c)) {
        if (!ts_tree_cursor_goto_parent(c)) return;
        leave();
      }
    }
  }

 private:
  struct Frame {
    TSNode node;
    TSSymbol type;
    uint32_t context;    // nearest frame (this one included) that is no list or expression
    uint32_t names = 0;  // names met so far with this frame as context
  };

  void push(TSNode node) {
    TSSymbol type = ts_node_symbol(node);
    uint32_t self = static_cast<uint32_t>(stack_.size());
    uint32_t context = self;
    if (!stack_.empty() && types_.transparent(type)) context = stack_.back().context;
    stack_.push_back({node, type, context});
  }

  void leave() {
    const Frame &f = stack_.back();
    if (types_.ctx(f.type) == Ctx::model_equation && equation_ != kNone) {
      index_.equations[equation_].uses_end = static_cast<uint32_t>(index_.uses.size());
      equation_ = kNone;
    }
    stack_.pop_back();
  }

  Frame &frame(size_t up = 0) { return stack_[stack_.size() - 1 - up]; }
  bool has_parent(size_t up = 1) const { return stack_.size() > up; }

  // Returns whether to go into the children of the current node.
  bool visit() {
    Frame &f = frame();
    if (f.type == types_.quoted_string && has_parent() &&
        types_.ctx(frame(1).type) == Ctx::tag_pair_list_for_selection && !selections_.empty()) {
      // A bare string selects the equation of that name.
      selections_.back().tags.push_back({"name", unquote(text_of(source_, f.node))});
      selections_.back().ranges.push_back(range_of(f.node));
      return false;
    }
    if (f.type == types_.quoted_string && has_parent() &&
        types_.ctx(frame(1).type) == Ctx::occbin_constraints_regime) {
      index_.constraints.push_back({unquote(text_of(source_, f.node)), range_of(f.node)});
      return false;
    }
    if (f.type == types_.native_statement || types_.opaque(f.type)) return false;
    if (ts_node_is_error(f.node)) note_broken_text(f.node);
    if (has_parent() && frame(1).type == types_.statement) begin_statement(f);
    if (f.type == types_.symbol) return handle_symbol(), false;
    if (f.type == types_.identifier) return handle_identifier(), false;
    if (f.type == types_.tex_name) return attach_tex(), false;
    if (f.type == types_.namespace_qualified_symbol) return keep_name(f);
    if (f.type == types_.model_expression || f.type == types_.expression) return handle_call(f);
    switch (types_.ctx(f.type)) {
      case Ctx::partition_elem: return attach_attribute(f), false;
      case Ctx::tag_pair: return handle_tag(f), false;
      case Ctx::model_equation: return begin_equation(f), true;
      default: return true;
    }
  }

  // Keeps the words of an ERROR node; one that may hold a model block leaves the equations
  // uncounted.
  void note_broken_text(TSNode node) {
    std::string_view text = text_of(source_, node);
    for (size_t at = 0; at < text.size();) {
      if (!is_word_byte(text[at])) {
        ++at;
        continue;
      }
      size_t end = at;
      while (end < text.size() && is_word_byte(text[end])) ++end;
      std::string word(text.substr(at, end - at));
      at = end;
      if (std::isdigit(static_cast<unsigned char>(word[0]))) continue;  // a number
      if (word == "model") index_.equations_broken = true;
      index_.words_in_errors.insert(std::move(word));
    }
  }

  void begin_statement(Frame &f) {
    statement_ = static_cast<uint32_t>(index_.statements.size());
    index_.statements.push_back({ts_node_type(f.node), range_of(f.node)});
    std::string_view type = ts_node_type(f.node);
    if (ts_node_has_error(f.node) && (type == "model" || type == "model_replace"))
      index_.equations_broken = true;
    heterogeneity_.clear();
    switch (types_.ctx(f.type)) {
      case Ctx::loads_values: index_.loads_values = true; break;
      case Ctx::optimal_policy: index_.optimal_policy = true; break;
      case Ctx::model_remove:
      case Ctx::model_replace: selections_.push_back({statement_, {}, {}}); break;
      default: break;
    }
  }

  void begin_equation(Frame &f) {
    equation_ = static_cast<int32_t>(index_.equations.size());
    Equation e;
    e.range = range_of(f.node);
    e.statement_index = statement_;
    e.heterogeneity = heterogeneity_;
    e.uses_begin = e.uses_end = static_cast<uint32_t>(index_.uses.size());
    index_.equations.push_back(std::move(e));
  }

  // A dotted name (a structure of the host language, a file) is no model name; a called name is a
  // function, and is skipped where its call was seen.
  bool keep_name(Frame &f) {
    if (ts_node_eq(f.node, skip_)) return false;
    return ts_node_child_count(f.node) == 1;  // a dotted name has the dots and the inner name
  }

  // name(...): a time index (a lead or lag of a model name) where the argument is an integer and the
  // expression is model-time; otherwise the call of a function.
  bool handle_call(Frame &f) {
    uint32_t children = ts_node_child_count(f.node);
    if (children == 1) {
      // A bare name or number, the most common expression: read here, without going down to it.
      TSNode only = ts_node_child(f.node, 0);
      TSSymbol type = ts_node_symbol(only);
      if (type == types_.symbol) {
        if (ts_node_start_byte(only) < ts_node_end_byte(only))
          add_use(only, expression_role(f.type == types_.model_expression));
        return false;
      }
      return !types_.opaque(type);
    }
    // Only a call has four children: the name, "(", the arguments, ")".
    if (children != 4) return true;
    TSNode callee = ts_node_child(f.node, 0);
    if (ts_node_symbol(callee) != types_.namespace_qualified_symbol) return true;
    TSNode args = ts_node_child(f.node, 2);
    int32_t lag = 0;
    if (f.type == types_.model_expression && ts_node_child_count(callee) == 1 &&
        parse_integer(text_of(source_, args), lag)) {
      TSNode name = ts_node_child(callee, 0);
      if (ts_node_symbol(name) != types_.symbol) return true;
      Use &u = add_use(name, expression_role(true));
      u.has_lead_lag = true;
      u.lead_lag = lag;
      return false;
    }
    // x(-1) in steady_state_model: the steady state has no time, a finding for the checks.
    if (f.type == types_.expression && ts_node_child_count(callee) == 1 &&
        types_.ctx(stack_[f.context].type) == Ctx::steady_state_equation &&
        parse_integer(text_of(source_, args), lag)) {
      TSNode name = ts_node_child(callee, 0);
      if (ts_node_symbol(name) != types_.symbol) return true;
      Use &u = add_use(name, Role::expression);
      u.has_lead_lag = true;
      u.lead_lag = lag;
      return false;
    }
    skip_ = callee;
    return true;
  }

  Role expression_role(bool model) {
    if (!model) return Role::expression;
    switch (types_.ctx(stack_[frame().context].type)) {
      case Ctx::model_equation: return Role::equation;
      case Ctx::model_local_variable_definition: return Role::model_local;
      default: break;
    }
    // The current frame may be the expression itself (a call); ask its context.
    switch (types_.ctx(stack_[frame(1).context].type)) {
      case Ctx::model_equation: return Role::equation;
      case Ctx::model_local_variable_definition: return Role::model_local;
      default: return Role::model_expression;
    }
  }

  Use &add_use(TSNode name_node, Role role, Qualifier qualifier = Qualifier::none) {
    Use u;
    u.name = std::string(text_of(source_, name_node));
    u.range = range_of(name_node);
    u.role = role;
    u.qualifier = qualifier;
    u.statement_index = statement_;
    if (role == Role::equation) u.equation = equation_;
    index_.uses.push_back(std::move(u));
    return index_.uses.back();
  }

  void add_value(TSNode value_node) {
    constexpr uint32_t kShortText = 48;  // numbers and small formulas, which checks read
    Value v{static_cast<uint32_t>(index_.uses.size() - 1), {}, {}};
    if (!ts_node_is_null(value_node)) {
      v.value = range_of(value_node);
      if (v.value.end_byte - v.value.start_byte <= kShortText) v.text = text_of(source_, value_node);
    }
    index_.values.push_back(std::move(v));
  }

  // The items of a left-recursive list (list: item | list item), counted without recursion.
  uint32_t list_items(TSNode list) {
    uint32_t n = 0;
    TSSymbol type = ts_node_symbol(list);
    for (TSNode node = list; !ts_node_is_null(node);) {
      TSNode inner{};
      for (uint32_t i = 0, count = ts_node_named_child_count(node); i < count; ++i) {
        TSNode child = ts_node_named_child(node, i);
        if (ts_node_symbol(child) == type)
          inner = child;
        else
          ++n;
      }
      node = inner;
    }
    return n;
  }

  void add_periods_and_values(TSNode element) {
    PeriodsAndValues pv{static_cast<uint32_t>(index_.uses.size() - 1), 0, 0, {}};
    for (uint32_t i = 0, count = ts_node_named_child_count(element); i < count; ++i) {
      TSNode child = ts_node_named_child(element, i);
      std::string_view type = ts_node_type(child);
      if (type == "period_list" || type == "period_w_end_list") pv.periods = list_items(child);
      if (type == "value_list") pv.values = list_items(child), pv.values_range = range_of(child);
    }
    if (pv.periods > 0 && pv.values > 0) index_.deterministic_shocks.push_back(pv);
  }

  TSNode child_of_type(TSNode node, TSSymbol type) {
    for (uint32_t i = 0, n = ts_node_named_child_count(node); i < n; ++i) {
      TSNode child = ts_node_named_child(node, i);
      if (ts_node_symbol(child) == type) return child;
    }
    return TSNode{};
  }

  void declare(TSNode name_node, Kind kind) {
    Declaration d;
    d.name = std::string(text_of(source_, name_node));
    d.kind = kind;
    d.range = range_of(name_node);
    d.statement_index = statement_;
    d.statement = index_.statements.empty() ? d.range : index_.statements[statement_].range;
    d.heterogeneity = heterogeneity_;
    index_.declarations.push_back(std::move(d));
  }

  void attach_tex() {
    if (!has_parent() || types_.ctx(frame(1).type) != Ctx::symbol_list_with_tex) return;
    if (index_.declarations.empty()) return;
    index_.declarations.back().tex_name = tex_body(text_of(source_, frame().node));
  }

  void attach_attribute(Frame &f) {
    if (index_.declarations.empty() || ts_node_named_child_count(f.node) < 2) return;
    std::string key(text_of(source_, ts_node_named_child(f.node, 0)));
    std::string value = unquote(text_of(source_, ts_node_named_child(f.node, 1)));
    Declaration &d = index_.declarations.back();
    if (key == "long_name") d.long_name = value;
    d.attributes.emplace_back(std::move(key), std::move(value));
  }

  void handle_tag(Frame &f) {
    uint32_t n = ts_node_named_child_count(f.node);
    if (n == 0) return;
    Tag tag{std::string(text_of(source_, ts_node_named_child(f.node, 0))),
            n > 1 ? unquote(text_of(source_, ts_node_named_child(f.node, 1))) : std::string(),
            range_of(f.node)};
    Ctx around = types_.ctx(stack_[frame(1).context].type);
    if (around == Ctx::model_equation && equation_ != kNone)
      index_.equations[equation_].tags.push_back(std::move(tag));
    else if (around == Ctx::tag_pair_list_for_selection && !selections_.empty()) {
      selections_.back().tags.push_back({std::move(tag.name), std::move(tag.value)});
      selections_.back().ranges.push_back(tag.range);
    }
  }

  void handle_identifier() {
    if (!has_parent()) return;
    Frame &parent = frame(1);
    switch (types_.ctx(parent.type)) {
      case Ctx::epilogue_equation: declare(frame().node, Kind::epilogue); break;
      case Ctx::symbol_vec: add_use(frame().node, Role::estimated); break;
      default: break;
    }
  }

  void handle_symbol() {
    TSNode node = frame().node;
    if (ts_node_start_byte(node) == ts_node_end_byte(node) || !has_parent(2)) return;
    Frame &parent = frame(1);
    if (parent.type == types_.model_expression || parent.type == types_.expression) {
      bool model = parent.type == types_.model_expression;
      // var_expectation(m), pac_expectation(m), pac_target_nonstationary(m): m names a model.
      if (model && ts_node_child_count(parent.node) >= 3 && !ts_node_eq(ts_node_child(parent.node, 0), node))
        add_use(node, Role::auxiliary_model);
      else
        add_use(node, expression_role(model));
      return;
    }
    if (parent.type == types_.namespace_qualified_symbol) {
      TSSymbol around = frame(2).type;
      if (around == types_.model_expression || around == types_.expression)
        add_use(node, expression_role(around == types_.model_expression));
      return;
    }
    Frame &context = stack_[parent.context];
    uint32_t nth = context.names++;
    Ctx ctx = types_.ctx(context.type);
    std::string_view context_text = text_of(source_, context.node);
    if (types_.ctx(parent.type) == Ctx::symbol_list_with_tex) return declare(node, declared_kind(ctx));
    switch (ctx) {
      case Ctx::var:
      case Ctx::varexo:
      case Ctx::parameters:
        heterogeneity_ = std::string(text_of(source_, node));
        add_use(node, Role::heterogeneity);
        return;
      case Ctx::model:
        heterogeneity_ = std::string(text_of(source_, node));
        add_use(node, Role::heterogeneity);
        return;
      case Ctx::heterogeneity_dimension: return declare(node, Kind::heterogeneity_dimension);
      case Ctx::model_local_variable_definition: return declare(node, Kind::model_local);
      case Ctx::var_remove:
        add_use(node, Role::remove);
        index_.changes.push_back({static_cast<uint32_t>(index_.uses.size() - 1), true, Kind::endogenous});
        return;
      case Ctx::change_type: {
        TSNode arg = ts_node_named_child(context.node, 0);
        add_use(node, Role::change_type);
        index_.changes.push_back(
            {static_cast<uint32_t>(index_.uses.size() - 1), false, change_type_kind(text_of(source_, arg))});
        return;
      }
      case Ctx::predetermined_variables: add_use(node, Role::predetermined); return;
      case Ctx::init_param:
        add_use(node, Role::parameter_value);
        return add_value(child_of_type(context.node, types_.expression));
      case Ctx::initval_elem:
      case Ctx::endval_elem:
        add_use(node, Role::initial_value);
        return add_value(child_of_type(context.node, types_.expression));
      case Ctx::homotopy_item:
        // Moves a parameter or an exogenous variable from a start value to an end value.
        add_use(node, Role::command);
        return add_value(child_of_type(context.node, types_.expression));
      case Ctx::histval_elem:
      case Ctx::filter_initial_state_element: {
        Use &u = add_use(node, Role::initial_value);
        TSNode lag = child_of_type(context.node, types_.signed_integer);
        u.has_lead_lag = !ts_node_is_null(lag) && parse_integer(text_of(source_, lag), u.lead_lag);
        return add_value(child_of_type(context.node, types_.expression));
      }
      case Ctx::steady_state_equation:
        add_use(node, Role::steady_state);
        return add_value(child_of_type(context.node, types_.expression));
      case Ctx::stoch_shock_elem: {
        // var x; stderr v;  var x = v;  var x, y = v;  corr x, y = v;  skew x = v;
        bool stderr_entry = context_text.find("stderr") != std::string_view::npos;
        Qualifier q = starts_with_word(context_text, "skew")   ? Qualifier::skew_of
                      : starts_with_word(context_text, "corr") ? Qualifier::corr_of
                      : stderr_entry                           ? Qualifier::stderr_of
                      : nth > 0                                ? Qualifier::covariance_of
                                                               : Qualifier::variance_of;
        add_use(node, Role::shock, q);
        if (q == Qualifier::covariance_of) index_.uses[index_.uses.size() - 2].qualifier = q;
        // The value belongs to the last name before it. (Asking the name for its next sibling
        // would climb the shock list from the root: the element's own few children are asked.)
        TSNode last_name{}, value{};
        for (uint32_t i = 0, n = ts_node_named_child_count(context.node); i < n && ts_node_is_null(value);
             ++i) {
          TSNode child = ts_node_named_child(context.node, i);
          if (ts_node_symbol(child) == types_.symbol) last_name = child;
          if (ts_node_symbol(child) == types_.expression) value = child;
        }
        if (!ts_node_is_null(value) && ts_node_eq(last_name, node)) add_value(value);
        return;
      }
      case Ctx::det_shock_elem:
        add_use(node, Role::shock, Qualifier::deterministic);
        return add_periods_and_values(context.node);
      case Ctx::heteroskedastic_shock_elem: add_use(node, Role::shock, Qualifier::deterministic); return;
      case Ctx::shock_paths_elem:
        // var x (a shock), or exogenize y (endogenous) ... endogenize x (a shock).
        if (starts_with_word(context_text, "var") || nth > 0)
          add_use(node, Role::shock, Qualifier::deterministic);
        else
          add_use(node, Role::command);
        return;
      case Ctx::perfect_foresight_controlled_paths_elem:
      case Ctx::init2shocks_element:
      case Ctx::irf_calibration_item:
      case Ctx::matched_irfs_weights_elem_var_varexo:
        // An endogenous variable first, then a shock.
        add_use(node, nth == 0 ? Role::command : Role::shock,
                nth == 0 ? Qualifier::none : Qualifier::deterministic);
        return;
      case Ctx::matched_irfs_elem_var_varexo: {
        bool shock_first = starts_with_word(context_text, "varexo");
        bool shock = (nth == 0) == shock_first;
        add_use(node, shock ? Role::shock : Role::command,
                shock ? Qualifier::deterministic : Qualifier::none);
        return;
      }
      case Ctx::generate_irfs_element: add_use(node, Role::shock, Qualifier::deterministic); return;
      case Ctx::shock_group_element:
        // The group's own name stands directly in the element; its shocks in the list after "=".
        if (types_.ctx(parent.type) != Ctx::shock_group_element)
          add_use(node, Role::shock, Qualifier::deterministic);
        return;
      case Ctx::estimated_elem1:
      case Ctx::estimated_init_elem:
      case Ctx::estimated_bounds_elem:
      case Ctx::osr_bounds_elem: return handle_estimated(parent.context, node, context_text);
      case Ctx::dotted: return handle_dotted(context, node, context_text);
      case Ctx::varobs_list:
      case Ctx::trend_element: add_use(node, Role::observed); return;
      case Ctx::conditional_forecast_paths_shock_elem:
      case Ctx::optim_weights_list:
      case Ctx::moment_calibration_item:
      case Ctx::svar_identification_elem:
      case Ctx::restriction_elem_expression: add_use(node, Role::command); return;
      case Ctx::var_expectation_model_option:
        if (starts_with_word(context_text, "variable"))
          add_use(node, Role::command);
        else if (starts_with_word(context_text, "model_name"))
          declare(node, Kind::auxiliary_model);
        else if (starts_with_word(context_text, "auxiliary_model_name"))
          add_use(node, Role::auxiliary_model);
        return;
      case Ctx::model_name_option: return declare(node, Kind::auxiliary_model);
      case Ctx::auxiliary_model_option:
      case Ctx::pac_target_info: add_use(node, Role::auxiliary_model); return;
      case Ctx::option_list:
      case Ctx::model_option: add_use(node, Role::option).list_owner = ts_node_type(context.node); return;
      case Ctx::database: return;
      default: break;
    }
    // The name list of a command, and of any other statement whose names are model names.
    if (parent.context > 0 && stack_[parent.context - 1].type == types_.statement &&
        parent.type == types_.symbol_list)
      add_use(node, Role::command).list_owner = ts_node_type(context.node);
  }

  // stderr x / corr x, y / skew x / x: the first words of the entry say which.
  void handle_estimated(uint32_t at, TSNode node, std::string_view text) {
    Frame &context = stack_[at];
    Qualifier q = starts_with_word(text, "stderr") ? Qualifier::stderr_of
                  : starts_with_word(text, "corr") ? Qualifier::corr_of
                  : starts_with_word(text, "skew") ? Qualifier::skew_of
                                                   : Qualifier::none;
    add_use(node, Role::estimated, q);
    Ctx ctx = types_.ctx(context.type);
    if (ctx == Ctx::estimated_elem1) {
      // An entry of estimated_params gives a value (its start or its prior); a removal does not.
      if (at > 0 && std::string_view(ts_node_type(stack_[at - 1].node)) == "estimated_elem") {
        // The entry's second child: asking for the name's next sibling would climb the list from the root.
        TSNode entry = stack_[at - 1].node;
        TSNode fields = ts_node_named_child_count(entry) > 1 ? ts_node_named_child(entry, 1) : TSNode{};
        add_value(fields);
        if (!ts_node_is_null(fields)) add_estimated_entry(fields);
      }
    } else if (ctx == Ctx::estimated_init_elem) {
      add_value(child_of_type(context.node, types_.expression));
    }
  }

  // The fields of an estimated_params entry, read from its estimated_elem2 node. An empty field
  // (sig, , , , gamma_pdf, ...) has no node: a field's place is the number of commas before it.
  void add_estimated_entry(TSNode fields) {
    constexpr uint32_t kShortText = 48;
    auto field = [&](TSNode node) {
      Range r = range_of(node);
      return EstimatedEntry::Field{
          r.end_byte - r.start_byte <= kShortText ? std::string(text_of(source_, node)) : std::string(), r};
    };
    auto place = [&](std::vector<EstimatedEntry::Field> &into, TSNode from, TSNode node) {
      uint32_t start = ts_node_start_byte(from), at = ts_node_start_byte(node);
      size_t nth = std::count(source_.begin() + start, source_.begin() + std::max(start, at), ',');
      if (into.size() <= nth) into.resize(nth + 1);
      into[nth] = field(node);
    };
    EstimatedEntry entry{static_cast<uint32_t>(index_.uses.size() - 1), {}, {}, {}};
    for (uint32_t i = 0, n = ts_node_named_child_count(fields); i < n; ++i) {
      TSNode child = ts_node_named_child(fields, i);
      std::string_view type = ts_node_type(child);
      if (type == "prior_pdf") {
        entry.shape = field(child);
      } else if (type == "estimated_elem3") {
        for (uint32_t j = 0, m = ts_node_named_child_count(child); j < m; ++j)
          place(entry.moments, child, ts_node_named_child(child, j));
      } else if (entry.shape.text.empty()) {
        place(entry.bounds, fields, child);
      }
    }
    index_.estimated_entries.push_back(std::move(entry));
  }

  // x.prior(...), std(x).options(...), corr(x, y).prior = ...: the names before the first "." are
  // what the statement addresses; a name after it is a subsample.
  void handle_dotted(Frame &context, TSNode node, std::string_view text) {
    uint32_t offset = ts_node_start_byte(node) - ts_node_start_byte(context.node);
    size_t dot = text.find('.');
    if (dot != std::string_view::npos && offset > dot) return;
    Qualifier q = starts_with_word(text, "std")    ? Qualifier::stderr_of
                  : starts_with_word(text, "corr") ? Qualifier::corr_of
                                                   : Qualifier::none;
    add_use(node, Role::estimated, q);
  }

  const NodeTypes &types_;
  std::string_view source_;
  Index &index_;
  std::vector<Selection> &selections_;
  std::vector<Frame> stack_;
  uint32_t statement_ = 0;
  int32_t equation_ = kNone;
  std::string heterogeneity_;  // of the current statement: (heterogeneity = d)
  TSNode skip_{};              // the name of the call being entered
};

}  // namespace

void walk(TSNode root, std::string_view source, Index &index, std::vector<Selection> &selections) {
  Builder(root, source, index, selections).run(root);
}

}  // namespace vorlane::index
