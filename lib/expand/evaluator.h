// Evaluation of macro expressions: variables, defined functions, operators, built-in functions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ast.h"
#include "expand.h"
#include "value.h"

namespace vorlane {

struct Function {
  std::vector<std::string> params;
  const Expr *body = nullptr;
  std::string text;  // "f(a, b) = body", as @#echomacrovars shows it
};

class Evaluator {
 public:
  explicit Evaluator(const ExpandLimits &limits) : limits_(limits) {}

  Value evaluate(const Expr &e);
  // A condition: a boolean, or a real (true when not zero).
  bool truth(const Value &v, const Expr &where);

  void define(const std::string &name, Value value);
  void define_function(const std::string &name, Function function);
  bool defined(const std::string &name) const;

  // Variables bound for the time of a scope (a loop iteration, a call): the variables of the same
  // names that they hide come back when it ends.
  class Bindings {
   public:
    explicit Bindings(Evaluator &evaluator) : evaluator_(evaluator) {}
    ~Bindings();
    Bindings(const Bindings &) = delete;
    Bindings &operator=(const Bindings &) = delete;
    // Binds `names` to `value`, or with `tuple` to the elements of a tuple or array of as many
    // elements; throws (at `file`, `byte`) if it does not fit.
    void bind(const std::vector<std::string> &names, bool tuple, const Value &value, uint32_t file,
              uint32_t byte);

   private:
    void save(const std::string &name, Value value);
    Evaluator &evaluator_;
    std::vector<std::pair<std::string, std::optional<Value>>> hidden_;
  };

  // Counts one loop or comprehension step against the bound.
  void count_iteration(uint32_t file, uint32_t byte);

  const std::map<std::string, Value> &variables() const { return variables_; }
  // Whether an expression or a directive has read variable `name`: its value, or whether it is defined.
  bool was_read(const std::string &name) const { return read_.count(name) > 0; }
  void mark_read(const std::string &name) const {
    if (!read_.count(name)) read_.insert(name);
  }
  const std::map<std::string, Function> &functions() const { return functions_; }

  // The elements a loop runs over: an array or tuple, or the characters of a string.
  std::vector<Value> elements(const Value &v, const Expr &where);

 private:
  const ExpandLimits &limits_;
  std::map<std::string, Value> variables_;
  mutable std::unordered_set<std::string> read_;
  std::map<std::string, Function> functions_;
  uint64_t iterations_ = 0;
  uint32_t levels_ = 0;  // expression levels being evaluated, across calls
  uint32_t calls_ = 0;   // calls of defined functions being evaluated

  [[noreturn]] void fail(const Expr &e, std::string message);
  Value checked(Value v, const Expr &where);
  void too_big(uint64_t size, const Expr &where);  // fails when `size` exceeds the bound
  double real(const Value &v, const Expr &where, const char *what);

  Value eval_chain(const Expr &e);
  // `op_byte`: where the operator is written, the place of its own errors.
  Value binary(BinaryOp op, const Value &a, const Value &b, const Expr &where, uint32_t op_byte);
  Value compare(BinaryOp op, const Value &a, const Value &b, const Expr &where, uint32_t op_byte);
  Value range(const Expr &e);
  Value call(const Expr &e);
  Value builtin(const Expr &e);
  Value index(const Expr &e);
  Value comprehension(const Expr &e);
  Value filter(const Expr &e);
  Value convert(const Expr &e);
};

}  // namespace vorlane
