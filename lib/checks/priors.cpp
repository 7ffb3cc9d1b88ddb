// Priors and bounds of estimated_params as written: a beta prior's mean in (0, 1) and its
// deviation below sqrt(m (1 - m)), positive means for the gamma family, positive deviations,
// bounds in order that hold the mean and the initial value, and one kind of entry per block.
#include <cmath>
#include <cstdio>
#include <map>

#include "reporter.h"

namespace vorlane::checks {

namespace {

// Shapes that share a rule on the mean share a value; other has no such rule, but its deviation
// and bounds are still checked.
enum class Shape { other, beta, gamma, inverse_gamma };

// The text is compared as written, not evaluated, so "1" is a beta prior while "1.0" falls through
// to other.
Shape shape_of(std::string_view text) {
  if (text == "beta_pdf" || text == "1") return Shape::beta;
  if (text == "gamma_pdf" || text == "2") return Shape::gamma;
  if (text == "inv_gamma_pdf" || text == "inv_gamma1_pdf" || text == "inv_gamma2_pdf" || text == "4" ||
      text == "6")
    return Shape::inverse_gamma;
  return Shape::other;
}

std::string number(double x) {
  char buffer[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.50 prints as 0.5, and its
  // longest output fits the buffer easily.
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}

// One object serves all entries in turn. name_ belongs to the entry being run, and report puts it
// in front of each message.
class PriorCheck {
 public:
  PriorCheck(Reporter &r, const Numbers &numbers) : r_(r), numbers_(numbers) {}

  void run(const index::EstimatedEntry &e) {
    // Set before check_bounds, which may already report.
    name_ = r_.index().uses[e.use].name;
    check_bounds(e);
    // Bounds apply with or without a prior, so they come first. Past this line moments[0] exists.
    if (e.shape.text.empty() || e.moments.empty()) return;
    Shape shape = shape_of(e.shape.text);
    // An unknown number becomes NaN, for which each comparison below is false, so it sets off no
    // report.
    double mean = value(e.moments[0]).value_or(NAN);
    double deviation = e.moments.size() > 1 ? value(e.moments[1]).value_or(NAN) : NAN;
    // A mean of 0.9 gives sqrt(0.09) = 0.3. A mean outside [0, 1] gives NaN, but the first branch
    // below reports it before this is used.
    double widest = std::sqrt(mean * (1 - mean));  // of a beta distribution of that mean
    // The limit itself is refused: mean 0.5 with deviation 0.5 is reported. Asking for deviation >
    // 0 leaves zero and negative ones to the last test, so they are reported once.
    if (shape == Shape::beta && (mean <= 0 || mean >= 1))
      report(e.moments[0], "a beta prior's mean lies in (0, 1), not " + number(mean) +
                               ": correct the mean, or choose a prior of another shape");
    else if (shape == Shape::beta && deviation > 0 && deviation >= widest)
      report(e.moments[1], "a beta prior of mean " + number(mean) + " needs a standard deviation below " +
                               number(widest) + " (sqrt(m(1 - m))), not " + number(deviation) +
                               ": make it smaller");
    if ((shape == Shape::gamma || shape == Shape::inverse_gamma) && mean <= 0)
      report(e.moments[0], "a " + e.shape.text + " prior has a positive mean, not " + number(mean) +
                               ": correct the mean, or choose a prior of another shape");
    // Holds for any shape. The deviation is NaN unless a second moment exists, so moments[1] is
    // there whenever this is true.
    if (deviation <= 0)
      report(e.moments[1],
             "a prior's standard deviation is positive, not " + number(deviation) + ": correct it");
  }

 private:
  std::optional<double> value(const index::EstimatedEntry::Field &f) const {
    return f.text.empty() ? std::nullopt : numbers_.value_of(f.text);
  }
  void report(const index::EstimatedEntry::Field &f, std::string message) {
    r_.report("prior-values", "estimated " + name_ + ": " + std::move(message), f.range);
  }

  // INIT, LOWER, UPPER (maximum likelihood and prior entries alike): the bounds in order, the
  // initial value and the mean between them.
  void check_bounds(const index::EstimatedEntry &e) {
    // Fewer than three fields cannot be told apart as initial value, lower and upper bound, so
    // nothing is checked.
    if (e.bounds.size() < 3) return;
    std::optional<double> init = value(e.bounds[0]), lower = value(e.bounds[1]), upper = value(e.bounds[2]);
    if (lower && upper && *lower > *upper) {
      report(e.bounds[1], "the lower bound " + number(*lower) + " is above the upper bound " +
                              number(*upper) + ": swap or correct them");
      // With crossed bounds, say 2 and 1, any number lies outside one of them, and the tests below
      // would only repeat the mistake.
      return;
    }
    // An unknown bound limits nothing and prints as -inf or inf; a number equal to a bound counts
    // as inside.
    auto outside = [&](double x) { return (lower && x < *lower) || (upper && x > *upper); };
    std::string bounds =
        "[" + (lower ? number(*lower) : "-inf") + ", " + (upper ? number(*upper) : "inf") + "]";
    if (init && outside(*init))
      report(e.bounds[0], "the initial value " + number(*init) + " lies outside the bounds " + bounds +
                              ": start inside them");
    std::optional<double> mean = e.moments.empty() ? std::nullopt : value(e.moments[0]);
    // The mean needs a shape beside it to count as a prior's mean.
    if (!e.shape.text.empty() && mean && outside(*mean))
      report(e.moments[0], "the prior's mean " + number(*mean) + " lies outside the bounds " + bounds +
                               ": correct the mean or the bounds");
  }

  Reporter &r_;
  const Numbers &numbers_;
  std::string name_;
};

}  // namespace

void check_priors(Reporter &r) {
  const index::Index &ix = r.index();
  if (ix.estimated_entries.empty()) return;
  PriorCheck check(r, r.numbers());
  // Per estimated_params block: the first entry with a prior and the first without.
  std::map<uint32_t, std::pair<const index::EstimatedEntry *, const index::EstimatedEntry *>> kinds;
  for (const index::EstimatedEntry &e : ix.estimated_entries) {
    check.run(e);
    // A new block starts with two null pointers, and the binding is a reference, so the assignment
    // below changes the map itself.
    auto &[prior, likelihood] = kinds[ix.uses[e.use].statement_index];
    // Picks the slot to fill; later entries of the same sort leave it alone.
    const index::EstimatedEntry *&first = e.shape.text.empty() ? likelihood : prior;
    if (!first) first = &e;
  }
  // Blocks come in statement order. A mixed block gets one report, at its first entry without a
  // prior, however many lack one.
  for (const auto &[statement, pair] : kinds) {
    if (!pair.first || !pair.second) continue;
    const index::Use &u = ix.uses[pair.second->use];
    r.report(
        "prior-values",
        "estimated " + u.name + " has no prior, while " + ix.uses[pair.first->use].name +
            " in the same block has one: give every entry a prior (Bayesian estimation) or none (maximum "
            "likelihood)",
        u.range);
  }
}

}  // namespace vorlane::checks
