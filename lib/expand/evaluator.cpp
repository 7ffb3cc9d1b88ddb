/*
 * Computes the value of macro expressions by walking their tree: evaluate picks a handler by node
 * kind, and the handlers call evaluate again for their operands. Variables and functions live in
 * two maps shared by the whole walk. Loops and calls lay their own variables over the first map
 * through Bindings, whose destructor puts the old values back, also when an error unwinds the
 * stack. Errors are thrown as MacroError with a file and byte. Bounds on value size, nesting,
 * iterations and call depth stop runaway input.
 */
#include "evaluator.h"

#include <cmath>
#include <cstdlib>

#include "macro_error.h"

namespace vorlane {
namespace {

// The table is indexed by the enum's value, so its order must follow BinaryOp exactly: kPow is 4
// and gives "^", kIn is 15 and gives "in". A new operator needs its text at the same position.
const char *op_text(BinaryOp op) {
  static const char *const texts[] = {
      "+", "-", "*", "/", "^", "|", "&", "==", "!=", "<", ">", "<=", ">=", "&&", "||", "in"};
  return texts[static_cast<int>(op)];
}

// A level of expression nesting (or a call) for the time of a scope.
class Level {
 public:
  // The count goes up before the caller compares it with its limit; if that check throws, the
  // destructor still takes the level back.
  Level(uint32_t &counter) : counter_(counter) { ++counter_; }
  ~Level() { --counter_; }
  // A copy would lower the counter a second time.
  Level(const Level &) = delete;
  Level &operator=(const Level &) = delete;

 private:
  uint32_t &counter_;
};

}  // namespace

void Evaluator::fail(const Expr &e, std::string message) {
  throw MacroError{e.file, e.byte, std::move(message)};
}

void Evaluator::too_big(uint64_t size, const Expr &where) {
  // A size equal to the bound passes. Taking a number instead of a value lets callers test a
  // predicted size before they allocate anything.
  if (size > limits_.value_size)
    fail(where, "value of size " + std::to_string(size) + " exceeds the bound of " +
                    std::to_string(limits_.value_size) + " (raise with --max-value-size)");
}

// Refuses values beyond the size and nesting bounds, where they are made.
Value Evaluator::checked(Value v, const Expr &where) {
  too_big(v.size(), where);
  if (v.depth() > limits_.nesting)
    fail(where, "value nested deeper than " + std::to_string(limits_.nesting) +
                    " levels (raise with --max-nesting)");
  return v;
}

// There is no silent conversion: a boolean is refused as well. The text in what opens the message,
// as in "prefix '-' needs a real".
double Evaluator::real(const Value &v, const Expr &where, const char *what) {
  if (!v.is_real()) fail(where, std::string(what) + " needs a real, not " + a_type_name(v));
  return v.as_real();
}

// A real is true unless it equals zero. Strings, arrays and tuples are errors and have no truth
// value of their own, not even when empty.
bool Evaluator::truth(const Value &v, const Expr &where) {
  if (v.is_bool()) return v.as_bool();
  if (v.is_real()) return v.as_real() != 0;
  fail(where, std::string("a condition must be a boolean or a real, not ") + a_type_name(v));
}

void Evaluator::define(const std::string &name, Value value) {
  // A name defined as a variable stops being a function, and define_function does the reverse, so
  // the latest definition wins.
  functions_.erase(name);
  variables_[name] = std::move(value);
}

void Evaluator::define_function(const std::string &name, Function function) {
  variables_.erase(name);
  functions_[name] = std::move(function);
}

bool Evaluator::defined(const std::string &name) const {
  // Asking whether a name is defined counts as reading it, even when the answer is no.
  mark_read(name);
  return variables_.count(name) || functions_.count(name);
}

void Evaluator::count_iteration(uint32_t file, uint32_t byte) {
  // Loops and calls draw on one running total. With a bound of 100, the 100th step passes and the
  // 101st throws.
  if (++iterations_ > limits_.iterations)
    throw MacroError{file, byte,
                     "more than " + std::to_string(limits_.iterations) +
                         " loop iterations and function calls (raise with --max-iterations)"};
}

std::vector<Value> Evaluator::elements(const Value &v, const Expr &where) {
  // The caller gets a copy of the items, or a string cut into strings of one character each.
  if (v.is_sequence()) return v.items();
  if (v.is_string()) {
    std::vector<Value> out;
    for (std::string_view c : characters_of(v.as_string())) out.push_back(Value::string(std::string(c)));
    return out;
  }
  fail(where, std::string("cannot loop over ") + a_type_name(v));
}

// The old value is recorded before it is overwritten; nullopt marks a name that did not exist and
// must be erased later. The function map is left alone, so a function with the same name can still
// be called while the variable hides it.
void Evaluator::Bindings::save(const std::string &name, Value value) {
  auto &variables = evaluator_.variables_;
  auto it = variables.find(name);
  hidden_.emplace_back(name, it == variables.end() ? std::nullopt : std::optional<Value>(it->second));
  variables[name] = std::move(value);
}

void Evaluator::Bindings::bind(const std::vector<std::string> &names, bool tuple, const Value &value,
                               uint32_t file, uint32_t byte) {
  // Without tuple syntax the whole element goes to the first name, so names must not be empty.
  if (!tuple) {
    save(names[0], value);
    return;
  }
  // The shape is checked before anything is bound. Names (a, b) take the element (1, 2) as a = 1
  // and b = 2, while a three-item element is an error.
  if (!value.is_sequence() || value.items().size() != names.size())
    throw MacroError{
        file, byte,
        "cannot unpack " + format_literal(value) + " into " + std::to_string(names.size()) + " variables"};
  for (size_t i = 0; i < names.size(); ++i) save(names[i], value.items()[i]);
}

Evaluator::Bindings::~Bindings() {
  auto &variables = evaluator_.variables_;
  // Undoing in reverse matters when a name was bound twice. With x = 5 and names (x, x) bound to
  // (1, 2), the saved values are 5 and then 1; restoring 1 first and 5 last leaves x at 5.
  for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) {
    if (it->second)
      variables[it->first] = std::move(*it->second);
    else
      variables.erase(it->first);
  }
}

// The kinds in the first switch return before a nesting level is counted, though their operands
// may count levels of their own. Calls have a separate depth bound.
Value Evaluator::evaluate(const Expr &e) {
  switch (e.kind) {
    case Expr::Kind::kLiteral: return e.literal;
    case Expr::Kind::kName: {
      auto it = variables_.find(e.name);
      // Variables are looked up before functions, and a successful lookup marks the name as read.
      // The function map is consulted just to give a clearer error.
      if (it != variables_.end()) return mark_read(e.name), it->second;
      if (functions_.count(e.name)) fail(e, "'" + e.name + "' is a function: call it with its arguments");
      fail(e, "unknown variable '" + e.name + "'");
    }
    case Expr::Kind::kChain: return eval_chain(e);
    case Expr::Kind::kRange: return range(e);
    case Expr::Kind::kCall: return call(e);
    case Expr::Kind::kIndex: return index(e);
    case Expr::Kind::kDefined: return Value::boolean(defined(e.name));
    default: break;
  }
  // Everything else nests: it counts a level.
  Level level(levels_);
  if (levels_ > limits_.nesting)
    fail(e, "expression evaluation nested deeper than " + std::to_string(limits_.nesting) +
                " levels (raise with --max-nesting)");
  switch (e.kind) {
    case Expr::Kind::kTuple:
    case Expr::Kind::kArray: {
      std::vector<Value> items;
      items.reserve(e.args.size());
      for (const Expr *arg : e.args) items.push_back(evaluate(*arg));
      // The items may each be within the bounds while the sequence that holds them is not, so the
      // whole is checked again.
      return checked(
          e.kind == Expr::Kind::kTuple ? Value::tuple(std::move(items)) : Value::array(std::move(items)), e);
    }
    case Expr::Kind::kNot: return Value::boolean(!truth(evaluate(*e.args[0]), e));
    case Expr::Kind::kNegate: return Value::real(-real(evaluate(*e.args[0]), e, "prefix '-'"));
    case Expr::Kind::kPlus: return Value::real(real(evaluate(*e.args[0]), e, "prefix '+'"));
    case Expr::Kind::kPower:
      // The byte of the '^' is passed along so that a type error points at the operator.
      return binary(BinaryOp::kPow, evaluate(*e.args[0]), evaluate(*e.args[1]), e, e.op_bytes.at(0));
    case Expr::Kind::kBuiltin: return builtin(e);
    case Expr::Kind::kComprehension: return comprehension(e);
    case Expr::Kind::kFilter: return filter(e);
    case Expr::Kind::kConvert: return convert(e);
    default: break;
  }
  fail(e, "cannot evaluate this expression");
}

// Folds from the left, with args[i + 1] as the right operand of ops[i]: 1 - 2 - 3 becomes (1 - 2)
// - 3 = -4.
Value Evaluator::eval_chain(const Expr &e) {
  Value value = evaluate(*e.args[0]);
  for (size_t i = 0; i < e.ops.size(); ++i) {
    BinaryOp op = e.ops[i];
    const Expr &operand = *e.args[i + 1];
    if (op == BinaryOp::kAnd || op == BinaryOp::kOr) {
      bool left = truth(value, *e.args[0]);
      // When the left side settles the result, the right operand is not evaluated, so an error in
      // it stays unnoticed. The loop still goes on to later operators: in false && x || true, x is
      // skipped and the result is true. The value becomes a boolean either way, so 3 && 2 gives
      // true.
      if (op == BinaryOp::kAnd ? !left : left) {
        value = Value::boolean(left);
        continue;
      }
      value = Value::boolean(truth(evaluate(operand), operand));
      continue;
    }
    value = binary(op, value, evaluate(operand), operand, e.op_bytes[i]);
  }
  return value;
}

Value Evaluator::binary(BinaryOp op, const Value &a, const Value &b, const Expr &where, uint32_t op_byte) {
  // Declared to return a Value, though it throws, so that the cases below can write return
  // mismatch().
  auto mismatch = [&]() -> Value {
    throw MacroError{where.file, op_byte,
                     std::string("operator '") + op_text(op) + "' cannot take " + a_type_name(a) + " and " +
                         a_type_name(b)};
  };
  switch (op) {
    case BinaryOp::kEq: return Value::boolean(values_equal(a, b));
    case BinaryOp::kNe: return Value::boolean(!values_equal(a, b));
    case BinaryOp::kLt:
    case BinaryOp::kGt:
    case BinaryOp::kLe:
    case BinaryOp::kGe: return compare(op, a, b, where, op_byte);
    case BinaryOp::kIn:
      // On a sequence this looks for an equal element, on two strings for a substring: "bc" in
      // "abcd" is true.
      if (b.is_sequence()) return Value::boolean(b.has_element(a));
      if (a.is_string() && b.is_string())
        return Value::boolean(b.as_string().find(a.as_string()) != std::string::npos);
      return mismatch();
    case BinaryOp::kAdd:
      if (a.is_real() && b.is_real()) return Value::real(a.as_real() + b.as_real());
      if (a.is_string() && b.is_string()) {
        // The joined size is tested before the copy is made, so an oversized result costs no
        // memory.
        too_big(a.size() + b.size(), where);
        return Value::string(a.as_string() + b.as_string());
      }
      // Both sides must be of the same kind; a tuple and an array do not join.
      if (a.is_sequence() && b.is_sequence() && a.is_tuple() == b.is_tuple()) {
        too_big(a.size() + b.size(), where);
        std::vector<Value> items = a.items();
        items.insert(items.end(), b.items().begin(), b.items().end());
        return checked(a.is_tuple() ? Value::tuple(std::move(items)) : Value::array(std::move(items)), where);
      }
      return mismatch();
    case BinaryOp::kSub:
      if (a.is_real() && b.is_real()) return Value::real(a.as_real() - b.as_real());
      if (a.is_array() && b.is_array()) {
        std::vector<Value> items;
        // Removes each occurrence of a value found in b but keeps other duplicates and the order:
        // [1, 1, 2, 3] - [2] is [1, 1, 3]. The result cannot outgrow a, so it needs no size check.
        ValueSet removed(b.items());
        for (const Value &v : a.items())
          if (!removed.contains(v)) items.push_back(v);
        return Value::array(std::move(items));
      }
      return mismatch();
    case BinaryOp::kMul:
      if (a.is_real() && b.is_real()) return Value::real(a.as_real() * b.as_real());
      return mismatch();
    case BinaryOp::kDiv:
      if (!a.is_real() || !b.is_real()) return mismatch();
      // Division by zero is an error here and does not yield an infinity.
      if (b.as_real() == 0) throw MacroError{where.file, op_byte, "division by zero"};
      return Value::real(a.as_real() / b.as_real());
    case BinaryOp::kPow:
      if (!a.is_real() || !b.is_real()) return mismatch();
      return Value::real(std::pow(a.as_real(), b.as_real()));
    case BinaryOp::kBitOr:
    case BinaryOp::kBitAnd:
      if (a.is_bool() && b.is_bool())
        return Value::boolean(op == BinaryOp::kBitOr ? a.as_bool() || b.as_bool()
                                                     : a.as_bool() && b.as_bool());
      if (a.is_array() && b.is_array()) {
        std::vector<Value> items;
        // Union and intersection keep first occurrences in order and drop duplicates: [3, 1, 3] |
        // [2, 1] is [3, 1, 2], and [3, 1, 3] & [3] is [3]. The right-hand set is filled just for
        // the intersection, and seen.insert tells whether a value is new.
        ValueSet seen, right(op == BinaryOp::kBitAnd ? b.items() : std::vector<Value>{});
        for (const Value &v : a.items())
          if ((op == BinaryOp::kBitOr || right.contains(v)) && seen.insert(v)) items.push_back(v);
        if (op == BinaryOp::kBitOr)
          for (const Value &v : b.items())
            if (seen.insert(v)) items.push_back(v);
        return checked(Value::array(std::move(items)), where);
      }
      return mismatch();
    case BinaryOp::kAnd:
    case BinaryOp::kOr: break;
  }
  // eval_chain handles && and || itself to be able to skip the right operand; here both operands
  // have already been evaluated.
  return Value::boolean(op == BinaryOp::kAnd ? truth(a, where) && truth(b, where)
                                             : truth(a, where) || truth(b, where));
}

Value Evaluator::compare(BinaryOp op, const Value &a, const Value &b, const Expr &where, uint32_t op_byte) {
  int order;
  if (a.is_real() && b.is_real()) {
    // Reals are compared directly and not through a three-way order, because with NaN all four
    // comparisons must be false.
    double x = a.as_real(), y = b.as_real();
    switch (op) {
      case BinaryOp::kLt: return Value::boolean(x < y);
      case BinaryOp::kGt: return Value::boolean(x > y);
      case BinaryOp::kLe: return Value::boolean(x <= y);
      default: return Value::boolean(x >= y);
    }
  } else if (a.is_string() && b.is_string()) {
    // Strings compare byte by byte, so "10" sorts before "9" and "B" before "a".
    order = a.as_string().compare(b.as_string());
  } else {
    throw MacroError{where.file, op_byte,
                     std::string("operator '") + op_text(op) + "' cannot compare " + a_type_name(a) +
                         " and " + a_type_name(b)};
  }
  switch (op) {
    case BinaryOp::kLt: return Value::boolean(order < 0);
    case BinaryOp::kGt: return Value::boolean(order > 0);
    case BinaryOp::kLe: return Value::boolean(order <= 0);
    // The default stands for >=, so this method must be given one of the four ordering operators.
    default: return Value::boolean(order >= 0);
  }
}

// from:to and from:step:to, both ends included; the length is known before an element is made.
Value Evaluator::range(const Expr &e) {
  double from = real(evaluate(*e.args[0]), *e.args[0], "a range");
  double step = e.args.size() == 3 ? real(evaluate(*e.args[1]), *e.args[1], "a range") : 1.0;
  double to = real(evaluate(*e.args.back()), *e.args.back(), "a range");
  if (step == 0) fail(e, "a range's step cannot be zero");
  // An infinite or NaN input would leave no usable count for the cast to size_t below.
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step))
    fail(e, "a range needs finite bounds and step");
  double span = (to - from) / step;
  // The small slack makes up for rounding: for 0:0.1:0.3 the span comes out just under 3, and
  // without it the last element would be lost. With it the count is 3 + 1 = 4. A step that leads
  // away from the end, as in 3:1, gives an empty array.
  double count = span < 0 ? 0 : std::floor(span + 1e-10) + 1;
  // The extra 1 stands for the array itself, as in comprehension. The test is made on the double,
  // before a huge count could be cast or reserved.
  if (count + 1 > static_cast<double>(limits_.value_size))
    fail(e, "range of " + format_real(count) + " elements exceeds the bound of " +
                std::to_string(limits_.value_size) + " (raise with --max-value-size)");
  std::vector<Value> items;
  items.reserve(static_cast<size_t>(count));
  // Each element is computed from its index, so rounding errors do not add up along the range.
  for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    items.push_back(Value::real(from + static_cast<double>(i) * step));
  return Value::array(std::move(items));
}

Value Evaluator::call(const Expr &e) {
  auto it = functions_.find(e.name);
  if (it == functions_.end()) {
    if (variables_.count(e.name)) fail(e, "'" + e.name + "' is a variable, not a function");
    fail(e, "unknown function '" + e.name + "'");
  }
  // The reference stays valid through the call, since evaluating expressions changes variables but
  // not the function map.
  const Function &f = it->second;
  if (f.params.size() != e.args.size())
    fail(e, "function '" + e.name + "' takes " + std::to_string(f.params.size()) + " argument" +
                (f.params.size() == 1 ? "" : "s") + ", not " + std::to_string(e.args.size()));
  count_iteration(e.file, e.byte);  // calls count, so that calls within calls cannot multiply without end
  // The level is taken before the arguments are evaluated, so f(f(1)) reaches a depth of two.
  Level call(calls_);
  if (calls_ > limits_.call_depth)
    fail(e, "calls of defined functions nested deeper than " + std::to_string(limits_.call_depth) +
                " (recursion? raise with --max-call-depth)");
  std::vector<Value> args;
  // All arguments are evaluated before a parameter is bound. Otherwise a recursive f(b, a) inside
  // f(a, b) would read the new a while working out the second argument.
  for (const Expr *arg : e.args) args.push_back(evaluate(*arg));
  Bindings parameters(*this);
  for (size_t i = 0; i < args.size(); ++i) parameters.bind({f.params[i]}, false, args[i], e.file, e.byte);
  // The body sees the parameters laid over the caller's variables, so its other names take the
  // values they have at the time of the call. The old values return once the result is made.
  return evaluate(*f.body);
}

Value Evaluator::index(const Expr &e) {
  auto it = variables_.find(e.name);
  if (it == variables_.end()) fail(e, "unknown variable '" + e.name + "'");
  mark_read(e.name);
  const Value &target = it->second;
  if (!target.is_sequence() && !target.is_string())
    fail(e, "cannot index " + std::string(a_type_name(target)));
  if (e.args.empty()) fail(e, "an index is needed between the brackets");
  std::vector<std::string_view> characters;
  if (target.is_string()) characters = characters_of(target.as_string());
  size_t length = target.is_string() ? characters.size() : target.items().size();
  // Turns a 1-based index into a 0-based offset. NaN and 2.5 fail the whole-number test; an
  // infinity passes it but fails the range test, so the cast gets a number that fits.
  auto position = [&](const Value &i, const Expr &where) -> size_t {
    if (!i.is_real() || i.as_real() != std::floor(i.as_real()))
      fail(where, "an index must be a whole number, not " + format_literal(i));
    double x = i.as_real();
    if (x < 1 || x > static_cast<double>(length))
      fail(where, "index " + format_real(x) + " out of range 1:" + std::to_string(length));
    return static_cast<size_t>(x) - 1;
  };
  // The indices: one number, or several (as a list or array), which select several elements.
  std::vector<std::pair<Value, const Expr *>> picks;
  // One plain number selects an element, while an array selects a sequence even if it has one
  // item: x[2] is an element, x[[2]] an array or tuple of one.
  bool several = e.args.size() > 1;
  for (const Expr *arg : e.args) {
    Value v = evaluate(*arg);
    if (v.is_array()) {
      several = true;
      for (const Value &item : v.items()) picks.emplace_back(item, arg);
    } else {
      picks.emplace_back(v, arg);
    }
  }
  if (target.is_string()) {
    std::string out;
    // A string gives a string for one index or many, in the order asked: "abc"[3, 1] is "ca".
    for (auto &[v, where] : picks) out += characters[position(v, *where)];
    return Value::string(out);
  }
  if (!several) return target.items()[position(picks[0].first, *picks[0].second)];
  std::vector<Value> items;
  for (auto &[v, where] : picks) items.push_back(target.items()[position(v, *where)]);
  // The result keeps the kind of its target. An index may be repeated, so the result can be larger
  // than the target and needs the check.
  return checked(target.is_tuple() ? Value::tuple(std::move(items)) : Value::array(std::move(items)), e);
}

Value Evaluator::comprehension(const Expr &e) {
  // The source is evaluated once, before the loop variables exist, so it sees the outer values of
  // those names.
  Value source = evaluate(*e.args[1]);
  std::vector<Value> items;
  // Starts at 1 for the array itself. The running total stops an oversized result while it grows,
  // not after it is complete.
  uint64_t size = 1;
  for (const Value &element : elements(source, *e.args[1])) {
    count_iteration(e.file, e.byte);
    // Bound anew for each element; leaving the iteration, also through continue, restores the
    // outer variables.
    Bindings variables(*this);
    variables.bind(e.names, e.names_tuple, element, e.file, e.byte);
    if (e.args.size() > 2 && !truth(evaluate(*e.args[2]), *e.args[2])) continue;
    items.push_back(evaluate(*e.args[0]));
    size += items.back().size();
    too_big(size, e);
  }
  return checked(Value::array(std::move(items)), e);
}

Value Evaluator::filter(const Expr &e) {
  Value source = evaluate(*e.args[0]);
  std::vector<Value> items;
  for (const Value &element : elements(source, *e.args[0])) {
    count_iteration(e.file, e.byte);
    Bindings variables(*this);
    variables.bind(e.names, e.names_tuple, element, e.file, e.byte);
    // Keeps the element as it was, without evaluating an output expression, so the result is no
    // larger than the source's own elements.
    if (truth(evaluate(*e.args[1]), *e.args[1])) items.push_back(element);
  }
  // A tuple stays a tuple; an array or a string gives an array, for a string one of its
  // characters.
  return source.is_tuple() ? Value::tuple(std::move(items)) : Value::array(std::move(items));
}

Value Evaluator::convert(const Expr &e) {
  Value v = evaluate(*e.args[0]);
  switch (e.conversion) {
    case Conversion::kBool:
      if (v.is_string()) {
        // The text must match exactly, so "True" or "1" is an error; other types follow the rule
        // for conditions.
        if (v.as_string() == "true") return Value::boolean(true);
        if (v.as_string() == "false") return Value::boolean(false);
        fail(e, "cannot convert \"" + v.as_string() + "\" to a boolean");
      }
      return Value::boolean(truth(v, e));
    case Conversion::kReal: {
      if (v.is_real()) return v;
      if (v.is_bool()) return Value::real(v.as_bool() ? 1 : 0);
      if (v.is_string()) {
        const std::string &s = v.as_string();
        char *end = nullptr;
        double x = s.empty() ? 0 : std::strtod(s.c_str(), &end);
        // strtod skips leading spaces and stops at the first character it cannot use. The test for
        // a space and for the end of the text refuses " 1" and "1x", while "1e3" gives 1000.
        if (s.empty() || end != s.c_str() + s.size() || std::isspace(static_cast<unsigned char>(s[0])))
          fail(e, "cannot convert \"" + s + "\" to a real");
        return Value::real(x);
      }
      fail(e, std::string("cannot convert ") + a_type_name(v) + " to a real");
    }
    // The text of a value can be larger than the value, so it is checked anew.
    case Conversion::kString: return checked(Value::string(format_value(v)), e);
    case Conversion::kTuple:
      if (v.is_sequence()) return Value::tuple(v.items());
      // Anything but a sequence is wrapped whole. A string is not split as it is in a loop:
      // converting "ab" to an array gives ["ab"].
      return Value::tuple({v});
    case Conversion::kArray:
      if (v.is_sequence()) return Value::array(v.items());
      return Value::array({v});
  }
  return v;
}

}  // namespace vorlane
