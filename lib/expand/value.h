// Values of the macro language: reals, booleans, strings, arrays and tuples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vorlane {

class Value;
class ValueSet;

// The elements of an array or tuple, shared between copies of the value (values are immutable).
struct Sequence {
  std::vector<Value> items;
  uint64_t size = 1;   // the value's size as the bound counts it: 1 + the sizes of the elements
  uint32_t depth = 1;  // sequences within sequences, this one included
  // Made by the first `in` on a long sequence, so that `x in xs` in a loop stays linear. (A value
  // belongs to one expansion, on one thread.)
  mutable std::shared_ptr<const ValueSet> index;
};

class Value {
 public:
  enum class Type { kReal, kBool, kString, kArray, kTuple };

  Value() : data_(0.0) {}
  static Value real(double x) { return Value(Data(x)); }
  static Value boolean(bool b) { return Value(Data(b)); }
  static Value string(std::string s) { return Value(Data(std::move(s))); }
  static Value array(std::vector<Value> items) { return sequence(std::move(items), false); }
  static Value tuple(std::vector<Value> items) { return sequence(std::move(items), true); }

  Type type() const;
  bool is_real() const { return std::holds_alternative<double>(data_); }
  bool is_bool() const { return std::holds_alternative<bool>(data_); }
  bool is_string() const { return std::holds_alternative<std::string>(data_); }
  bool is_sequence() const { return std::holds_alternative<Shared>(data_); }
  bool is_array() const { return is_sequence() && !tuple_; }
  bool is_tuple() const { return is_sequence() && tuple_; }

  double as_real() const { return std::get<double>(data_); }
  bool as_bool() const { return std::get<bool>(data_); }
  const std::string &as_string() const { return std::get<std::string>(data_); }
  const std::vector<Value> &items() const { return std::get<Shared>(data_)->items; }
  // Whether an element of this array or tuple equals `v`.
  bool has_element(const Value &v) const;

  // Elements plus string bytes, counted through nested sequences (what --max-value-size bounds).
  uint64_t size() const;
  // Sequences within each other (0 for a scalar), bounded like nesting so that printing, comparing
  // and freeing a value never recurse without end.
  uint32_t depth() const;

 private:
  using Shared = std::shared_ptr<const Sequence>;
  using Data = std::variant<double, bool, std::string, Shared>;
  explicit Value(Data data, bool tuple = false) : data_(std::move(data)), tuple_(tuple) {}
  static Value sequence(std::vector<Value> items, bool tuple);
  Data data_;
  bool tuple_ = false;
};

// "real", "boolean", "string", "array", "tuple".
const char *type_name(Value::Type type);
inline const char *type_name(const Value &v) { return type_name(v.type()); }
// The characters of a string (UTF-8 sequences; a byte that is not part of one is one character):
// what length, indexing and loops over a string count.
std::vector<std::string_view> characters_of(std::string_view s);

// The type with its article, as messages use it: "a real", "an array".
const char *a_type_name(const Value &v);

// A real as interpolations print it: integers below 1e15 without a decimal point, others with 15
// significant digits ("0.3" for 0.1+0.2, "1e+20"), "Inf", "-Inf", "NaN".
std::string format_real(double x);

// A value as an interpolation prints it: strings as they are, everything else as format_literal.
std::string format_value(const Value &v);

// A value written as the macro language reads it back: strings quoted, arrays "[1, 2]", tuples
// "(1, \"a\")" ("(1,)" for one element).
std::string format_literal(const Value &v);

// Same type and same contents, elements compared in order.
bool values_equal(const Value &a, const Value &b);

// A hash that equal values share.
size_t value_hash(const Value &v);

// Values told apart by values_equal, found in constant time: what keeps the array operators
// (union, intersection, difference) linear.
class ValueSet {
 public:
  ValueSet() = default;
  explicit ValueSet(const std::vector<Value> &items) {
    for (const Value &v : items) insert(v);
  }
  bool contains(const Value &v) const;
  bool insert(const Value &v);  // false when already there

 private:
  std::unordered_multimap<size_t, Value> buckets_;
};

}  // namespace vorlane
