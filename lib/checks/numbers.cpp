#include "numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vorlane::checks {
namespace {

// A recursive-descent reader of a short formula (the index keeps texts of at most a few dozen
// bytes, and parameters are followed to a bounded depth, so the recursion is bounded).
class Reader {
 public:
  Reader(std::string_view text, const Numbers &numbers, int depth)
      : text_(text), numbers_(numbers), depth_(depth) {}

  std::optional<double> whole() {
    auto v = sum();
    skip();
    return v && at_ == text_.size() ? v : std::nullopt;
  }

 private:
  void skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool take(char c) {
    skip();
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  std::optional<double> sum() {
    auto v = product();
    while (v) {
      if (take('+')) {
        auto r = product();
        v = r ? std::optional(*v + *r) : std::nullopt;
      } else if (take('-')) {
        auto r = product();
        v = r ? std::optional(*v - *r) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> product() {
    auto v = unary();
    while (v) {
      if (take('*')) {
        auto r = unary();
        v = r ? std::optional(*v * *r) : std::nullopt;
      } else if (take('/')) {
        auto r = unary();
        v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> unary() {
    if (take('-')) {
      auto v = unary();
      return v ? std::optional(-*v) : std::nullopt;
    }
    if (take('+')) return unary();
    auto base = primary();
    if (base && take('^')) {
      auto e = unary();
      return e ? std::optional(std::pow(*base, *e)) : std::nullopt;
    }
    return base;
  }
  std::optional<double> primary() {
    skip();
    if (take('(')) {
      auto v = sum();
      return v && take(')') ? v : std::nullopt;
    }
    size_t start = at_;
    if (at_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) {
      while (at_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
        ++at_;
      return depth_ > 0 ? numbers_.parameter_value(text_.substr(start, at_ - start)) : std::nullopt;
    }
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
      ++at_;
    if (at_ < text_.size() &&
        (text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == 'd' || text_[at_] == 'D')) {
      size_t e = at_ + 1;
      if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
      if (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) {
        at_ = e;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      }
    }
    if (at_ == start) return std::nullopt;
    std::string number(text_.substr(start, at_ - start));
    for (char &c : number)
      if (c == 'd' || c == 'D') c = 'e';
    // strtod, not from_chars: the WebAssembly build's C++ library has no from_chars for doubles.
    // The text is digits, a '.' and an exponent only, read in the C locale, which nothing changes.
    char *end = nullptr;
    errno = 0;
    double v = std::strtod(number.c_str(), &end);
    if (errno == ERANGE || end != number.c_str() + number.size()) return std::nullopt;
    return v;
  }

  std::string_view text_;
  const Numbers &numbers_;
  int depth_;
  size_t at_ = 0;
};

}  // namespace

Numbers::Numbers(const index::Index &ix) : ix_(ix) {}

std::optional<double> Numbers::value_of(std::string_view text) const {
  return Reader(text, *this, 1).whole();
}

std::optional<double> Numbers::parameter_value(std::string_view name) const {
  int32_t d = ix_.declaration_of(name);  // inf, NaN, a host value: no parameter, not known
  if (d == index::kNone || ix_.final_kind(d) != index::Kind::parameter) return std::nullopt;
  if (!read_) {
    for (const index::Value &v : ix_.values) {
      const index::Use &u = ix_.uses[v.use];
      if (u.role != index::Role::parameter_value || u.declaration == index::kNone) continue;
      parameter_text_[ix_.declarations[u.declaration].name] = v.text;  // empty when long: not known
    }
    read_ = true;
  }
  auto it = parameter_text_.find(name);
  if (it == parameter_text_.end() || it->second.empty()) return std::nullopt;
  return Reader(it->second, *this, 0).whole();  // a parameter of parameters is not followed
}

}  // namespace vorlane::checks
