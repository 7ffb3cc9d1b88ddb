// The built-in functions of the macro language.
#include <cmath>

#include "evaluator.h"
#include "macro_error.h"

namespace vorlane {
namespace {

// Density of the normal distribution; sigma must be positive, which the caller checks. At x = mu
// with sigma 1 it gives about 0.3989.
double normal_pdf(double x, double mu, double sigma) {
  double z = (x - mu) / sigma;
  return std::exp(-0.5 * z * z) / (sigma * std::sqrt(2 * M_PI));
}

// Using erfc on the negated distance keeps small probabilities far below the mean accurate, where
// 1 + erf would cancel to 0. At x = mu the result is 0.5.
double normal_cdf(double x, double mu, double sigma) {
  return 0.5 * std::erfc(-(x - mu) / (sigma * std::sqrt(2.0)));
}

double sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

// Arguments are evaluated left to right before the function is chosen. At least one must be
// present, and two for max, min and mod, since they are read by position.
Value Evaluator::builtin(const Expr &e) {
  std::vector<Value> args;
  for (const Expr *arg : e.args) args.push_back(evaluate(*arg));
  const Value &a = args[0];
  const std::string &name = e.name;
  // Checks the type on use and blames the argument itself, not the whole call.
  auto number = [&](size_t i) { return real(args[i], *e.args[i], name.c_str()); };
  // A result that is not a number from arguments that are: outside the function's domain.
  auto result = [&](double y) {
    // A NaN passed in may come out again, but one that the function produced is an error: sqrt(-1)
    // fails while sqrt of NaN gives NaN.
    bool nan_argument = false;
    for (const Value &v : args) nan_argument = nan_argument || (v.is_real() && std::isnan(v.as_real()));
    if (std::isnan(y) && !nan_argument) fail(e, name + ": argument out of the function's domain");
    return Value::real(y);
  };
  switch (e.builtin) {
    case Builtin::kLength:
    case Builtin::kIsempty: {
      if (!a.is_sequence() && !a.is_string())
        fail(e, name + " needs an array, a tuple or a string, not " + a_type_name(a));
      // Strings are counted with the same split that indexing uses, so the length is also the last
      // valid index.
      size_t n = a.is_string() ? characters_of(a.as_string()).size() : a.items().size();
      return e.builtin == Builtin::kLength ? Value::real(static_cast<double>(n)) : Value::boolean(n == 0);
    }
    case Builtin::kIsboolean: return Value::boolean(a.is_bool());
    case Builtin::kIsreal: return Value::boolean(a.is_real());
    case Builtin::kIsstring: return Value::boolean(a.is_string());
    case Builtin::kIstuple: return Value::boolean(a.is_tuple());
    case Builtin::kIsarray: return Value::boolean(a.is_array());
    case Builtin::kSum: {
      if (!a.is_sequence()) fail(e, std::string("sum needs an array or a tuple, not ") + a_type_name(a));
      // An empty sequence sums to 0. Booleans are refused, not counted as 0 or 1.
      double total = 0;
      for (const Value &v : a.items()) {
        if (!v.is_real()) fail(e, std::string("sum needs reals, not ") + a_type_name(v));
        total += v.as_real();
      }
      return Value::real(total);
    }
    case Builtin::kNormpdf:
    case Builtin::kNormcdf: {
      // Without all three arguments the standard normal is used: mean 0, deviation 1.
      double mu = args.size() == 3 ? number(1) : 0, sigma = args.size() == 3 ? number(2) : 1;
      if (sigma <= 0) fail(e, name + ": the standard deviation must be positive");
      double x = number(0);
      return result(e.builtin == Builtin::kNormpdf ? normal_pdf(x, mu, sigma) : normal_cdf(x, mu, sigma));
    }
    case Builtin::kMax:
    case Builtin::kMin: {
      if (a.is_string() && args[1].is_string()) {
        // For min the first string wins when it sorts lower, for max when it does not: max("a",
        // "b") compares true with false and returns "b".
        bool first = (a.as_string() < args[1].as_string()) == (e.builtin == Builtin::kMin);
        return first ? a : args[1];
      }
      double x = number(0), y = number(1);
      // fmax and fmin ignore a single NaN, so max of NaN and 3 is 3.
      return Value::real(e.builtin == Builtin::kMax ? std::fmax(x, y) : std::fmin(x, y));
    }
    case Builtin::kMod: {
      double x = number(0), y = number(1);
      if (y == 0) fail(e, "mod: division by zero");
      // Floored modulo takes the sign of y: mod(-1, 3) is -1 - (-1) * 3 = 2, where std::fmod would
      // give -1.
      return result(x - std::floor(x / y) * y);
    }
    default: break;
  }
  // The functions left all take one real.
  double x = number(0);
  switch (e.builtin) {
    case Builtin::kExp: return result(std::exp(x));
    case Builtin::kLog:
    // Zero gives minus infinity, which result lets through; a negative x gives NaN and so a domain
    // error.
    case Builtin::kLn: return result(x == 0 ? -HUGE_VAL : std::log(x));
    case Builtin::kLog10: return result(x == 0 ? -HUGE_VAL : std::log10(x));
    case Builtin::kSin: return result(std::sin(x));
    case Builtin::kCos: return result(std::cos(x));
    case Builtin::kTan: return result(std::tan(x));
    case Builtin::kAsin: return result(std::asin(x));
    case Builtin::kAcos: return result(std::acos(x));
    case Builtin::kAtan: return result(std::atan(x));
    case Builtin::kSqrt: return result(std::sqrt(x));
    case Builtin::kCbrt: return result(std::cbrt(x));
    case Builtin::kSign: return result(sign(x));
    case Builtin::kFloor: return result(std::floor(x));
    case Builtin::kCeil: return result(std::ceil(x));
    case Builtin::kTrunc: return result(std::trunc(x));
    case Builtin::kErf: return result(std::erf(x));
    case Builtin::kErfc: return result(std::erfc(x));
    case Builtin::kGamma: return result(std::tgamma(x));
    case Builtin::kLgamma: return result(std::lgamma(x));
    // Halves round away from zero: -2.5 becomes -3.
    case Builtin::kRound: return result(std::round(x));
    default: break;
  }
  fail(e, "unknown function '" + name + "'");
}

}  // namespace vorlane
