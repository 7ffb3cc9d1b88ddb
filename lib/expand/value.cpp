/*
 * Builds, prints, compares and hashes the values of the macro language. A sequence gets its size
 * and depth when it is made, from those of its elements, so later queries don't walk it. Printing,
 * equality and hashing recurse through nested sequences. Membership tests rest on the last two:
 * the hash picks candidates and values_equal decides, so a change to equality must be carried into
 * value_hash.
 */
#include "value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "positions.h"

namespace vorlane {

Value::Type Value::type() const {
  if (is_real()) return Type::kReal;
  if (is_bool()) return Type::kBool;
  if (is_string()) return Type::kString;
  return tuple_ ? Type::kTuple : Type::kArray;
}

Value Value::sequence(std::vector<Value> items, bool tuple) {
  auto shared = std::make_shared<Sequence>();
  // The array ["ab", 1] has size 5: 1 for itself, 3 for the string and 1 for the real. [[1], 2]
  // has size 4 and depth 2.
  for (const Value &v : items) {
    shared->size += v.size();
    shared->depth = std::max(shared->depth, v.depth() + 1);
  }
  shared->items = std::move(items);
  return Value(Data(Shared(std::move(shared))), tuple);
}

uint64_t Value::size() const {
  if (is_string()) return 1 + as_string().size();
  if (is_sequence()) return std::get<Shared>(data_)->size;
  return 1;
}

uint32_t Value::depth() const { return is_sequence() ? std::get<Shared>(data_)->depth : 0; }

const char *type_name(Value::Type type) {
  switch (type) {
    case Value::Type::kReal: return "real";
    case Value::Type::kBool: return "boolean";
    case Value::Type::kString: return "string";
    case Value::Type::kArray: return "array";
    case Value::Type::kTuple: break;
  }
  return "tuple";
}

std::vector<std::string_view> characters_of(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    // The minimum of 1 guarantees progress when no valid sequence starts here. The views point
    // into `s`, whose bytes must outlive them.
    size_t n = std::max<size_t>(1, utf8_sequence_length(s.substr(i)));
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

const char *a_type_name(const Value &v) {
  switch (v.type()) {
    case Value::Type::kReal: return "a real";
    case Value::Type::kBool: return "a boolean";
    case Value::Type::kString: return "a string";
    case Value::Type::kArray: return "an array";
    case Value::Type::kTuple: break;
  }
  return "a tuple";
}

std::string format_real(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
  char buffer[40];
  // The bound keeps the cast within long long and the digits within the buffer. Negative zero
  // prints as "0", while 1e15 itself goes to printf and gives "1e+15".
  if (x == std::floor(x) && std::fabs(x) < 1e15) {
    // Integers are most of what interpolations print: without printf's floating-point path.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x));
    (void)error;
    return std::string(buffer, end);
  }
  std::snprintf(buffer, sizeof buffer, "%.15g", x);
  return buffer;
}

namespace {

void append_literal(const Value &v, std::string &out) {
  switch (v.type()) {
    case Value::Type::kReal: out += format_real(v.as_real()); return;
    case Value::Type::kBool: out += v.as_bool() ? "true" : "false"; return;
    case Value::Type::kString:
      out += '"';
      out += v.as_string();
      out += '"';
      return;
    case Value::Type::kArray:
    case Value::Type::kTuple: break;
  }
  bool tuple = v.is_tuple();
  out += tuple ? '(' : '[';
  const auto &items = v.items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    append_literal(items[i], out);
  }
  if (tuple && items.size() == 1) out += ',';
  out += tuple ? ')' : ']';
}

}  // namespace

std::string format_literal(const Value &v) {
  std::string out;
  append_literal(v, out);
  return out;
}

std::string format_value(const Value &v) { return v.is_string() ? v.as_string() : format_literal(v); }

bool values_equal(const Value &a, const Value &b) {
  // An array never equals a tuple, even with the same elements. NaN equals nothing, itself
  // included, so a sequence holding one differs from its own copy.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::Type::kReal: return a.as_real() == b.as_real();
    case Value::Type::kBool: return a.as_bool() == b.as_bool();
    case Value::Type::kString: return a.as_string() == b.as_string();
    case Value::Type::kArray:
    case Value::Type::kTuple: break;
  }
  const auto &x = a.items(), &y = b.items();
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!values_equal(x[i], y[i])) return false;
  return true;
}

size_t value_hash(const Value &v) {
  switch (v.type()) {
    // 0.0 and -0.0 compare equal, so both are hashed as 0.0.
    case Value::Type::kReal: return std::hash<double>()(v.as_real() == 0 ? 0.0 : v.as_real());
    case Value::Type::kBool: return v.as_bool() ? 0x9e37 : 0x79b9;
    case Value::Type::kString: return std::hash<std::string>()(v.as_string());
    case Value::Type::kArray:
    case Value::Type::kTuple: break;
  }
  // Different seeds keep [] and () apart; multiplying before each xor makes the order of elements
  // count.
  size_t h = v.is_tuple() ? 0x51ed : 0x2701;
  for (const Value &item : v.items()) h = h * 1000003 ^ value_hash(item);
  return h;
}

bool Value::has_element(const Value &v) const {
  const Sequence &sequence = *std::get<Shared>(data_);
  // Short sequences are scanned without hashing. From 16 elements on, the index is built once and
  // kept in the shared Sequence, so copies of the value reuse it. The value must be a sequence, or
  // std::get throws.
  if (sequence.items.size() < 16) {
    for (const Value &item : sequence.items)
      if (values_equal(item, v)) return true;
    return false;
  }
  if (!sequence.index) sequence.index = std::make_shared<const ValueSet>(sequence.items);
  return sequence.index->contains(v);
}

bool ValueSet::contains(const Value &v) const {
  auto [first, last] = buckets_.equal_range(value_hash(v));
  for (auto it = first; it != last; ++it)
    if (values_equal(it->second, v)) return true;
  return false;
}

bool ValueSet::insert(const Value &v) {
  if (contains(v)) return false;
  // A multimap is needed because unequal values can share a hash; the check above is what keeps
  // out duplicates.
  buckets_.emplace(value_hash(v), v);
  return true;
}

}  // namespace vorlane
