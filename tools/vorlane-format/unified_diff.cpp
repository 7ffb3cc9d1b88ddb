/*
 * Builds a line diff without a general search for the longest common subsequence. Both texts are
 * cut into lines, edit_script pairs them into a flat list of steps, and unified_diff groups those
 * steps into hunks with context. The lines are views into the caller's texts, which must stay
 * alive meanwhile.
 */
#include "unified_diff.h"

#include <algorithm>
#include <vector>

namespace vorlane {
namespace {

constexpr size_t kContext = 3;

// Each line keeps its line feed, so \"a\\nb\" gives \"a\\n\" and \"b\". A final line that differs
// only in its line feed thus counts as changed.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// One step of the edit script: ' ' both, '-' only before, '+' only after.
struct Step {
  char op;
  // The side a step lacks holds the index of the next line there, which the hunk header needs when
  // a hunk starts with that step.
  size_t before, after;  // line indexes (of the side the step has)
};

void pair_blank_runs(size_t &i, size_t i_end, size_t &j, size_t j_end, const std::vector<std::string_view> &a,
                     const std::vector<std::string_view> &b, std::vector<Step> &steps) {
  while (i < i_end && j < j_end && a[i] == b[j]) steps.push_back({' ', i++, j++});
  while (i < i_end) steps.push_back({'-', i++, j});
  while (j < j_end) steps.push_back({'+', i, j++});
}

// Pairs the k-th non-blank line of one side with the k-th of the other, and handles the blank
// lines before each pair separately.
std::vector<Step> edit_script(const std::vector<std::string_view> &a,
                              const std::vector<std::string_view> &b) {
  std::vector<size_t> full_a, full_b;
  for (size_t i = 0; i < a.size(); ++i)
    if (!is_blank_line(a[i])) full_a.push_back(i);
  for (size_t j = 0; j < b.size(); ++j)
    if (!is_blank_line(b[j])) full_b.push_back(j);
  std::vector<Step> steps;
  size_t i = 0, j = 0;
  // With different counts the pairing has no basis: the common first lines are kept and everything
  // after them is removed and added as a whole.
  if (full_a.size() != full_b.size()) {
    pair_blank_runs(i, a.size(), j, b.size(), a, b, steps);
    return steps;
  }
  std::vector<Step> added;  // the new side of a run of changed lines, written after its old side
  // One round more than there are pairs, for the blank lines after the last one.
  for (size_t k = 0; k <= full_a.size(); ++k) {
    size_t i_end = k < full_a.size() ? full_a[k] : a.size(), j_end = k < full_b.size() ? full_b[k] : b.size();
    bool same = k < full_a.size() && a[i_end] == b[j_end] && i_end == i && j_end == j;
    // Neighbouring changed lines come out as -a1 -a2 +b1 +b2. The held additions must be written
    // before an unchanged line or a blank run, or they would land behind it.
    if (same || k == full_a.size() || i_end != i || j_end != j) {
      steps.insert(steps.end(), added.begin(), added.end());
      added.clear();
    }
    pair_blank_runs(i, i_end, j, j_end, a, b, steps);
    if (k == full_a.size()) break;
    if (a[i] == b[j]) {
      steps.push_back({' ', i++, j++});
    } else {
      steps.push_back({'-', i++, j});
      added.push_back({'+', i, j++});
    }
  }
  return steps;
}

// first counts from 0: with first = 4, a count of 3 gives \"5,3\", 1 gives \"5\" and 0 gives
// \"4,0\".
std::string range_text(size_t first, size_t count) {
  // `diff -u` names an empty side by the line before it.
  return std::to_string(count == 0 ? first : first + 1) + (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

std::string unified_diff(std::string_view before, std::string_view after, const std::string &name) {
  if (before == after) return "";
  std::vector<std::string_view> a = split_lines(before), b = split_lines(after);
  std::vector<Step> steps = edit_script(a, b);
  std::string out = "--- " + name + "\n+++ " + name + "\n";
  size_t s = 0;
  while (s < steps.size()) {
    while (s < steps.size() && steps[s].op == ' ') ++s;
    if (s == steps.size()) break;
    size_t first = s >= kContext ? s - kContext : 0, last = s;
    // A hunk goes on while the next change is within twice the context.
    for (size_t t = s; t < steps.size(); ++t) {
      // Six unchanged lines between two changes keep them in one hunk, seven split them, so the
      // contexts of two hunks never overlap.
      if (steps[t].op != ' ')
        last = t;
      else if (t - last > 2 * kContext)
        break;
    }
    size_t end = std::min(steps.size(), last + 1 + kContext);
    size_t a_count = 0, b_count = 0;
    for (size_t t = first; t < end; ++t) {
      if (steps[t].op != '+') ++a_count;
      if (steps[t].op != '-') ++b_count;
    }
    out += "@@ -" + range_text(steps[first].before, a_count) + " +" +
           range_text(steps[first].after, b_count) + " @@\n";
    for (size_t t = first; t < end; ++t) {
      std::string_view line = steps[t].op == '+' ? b[steps[t].after] : a[steps[t].before];
      out += steps[t].op;
      out.append(line);
      if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
    }
    s = end;
  }
  return out;
}

}  // namespace vorlane
