// SARIF 2.1.0 as code-scanning services read it: one run, the checks as rules with their default
// level, one result per diagnostic with a region in the file (columns counted in code points).
#include <algorithm>
#include <nlohmann/json.hpp>

#include "artifact_location.h"
#include "checks.h"
#include "output.h"

namespace vorlane {
namespace {

// SARIF takes none, note, warning or error as a level, and the severity's name is passed on as it
// is, so severity_name has to keep to those words.
std::string_view level(Severity s) { return severity_name(s); }

// The order is a contract with rule_index: syntax-error sits at 0, macro-error at 1, and the
// entries of all_checks follow from 2 in their own order. Moving or inserting a rule here means
// changing the numbers there.
nlohmann::json rules() {
  nlohmann::json out = nlohmann::json::array();
  out.push_back({{"id", "syntax-error"},
                 {"shortDescription", {{"text", "the text does not follow the model language's grammar"}}},
                 {"defaultConfiguration", {{"level", "error"}}}});
  out.push_back({{"id", "macro-error"},
                 {"shortDescription", {{"text", "a macro directive or interpolation cannot be evaluated"}}},
                 {"defaultConfiguration", {{"level", "error"}}}});
  for (const checks::Check &c : checks::all_checks())
    out.push_back({{"id", c.name},
                   {"shortDescription", {{"text", c.summary}}},
                   {"defaultConfiguration", {{"level", level(c.severity)}}}});
  return out;
}

// Searches the same list that rules() walks, so the third entry of all_checks (i = 2) gives 4. An
// unknown name gives -1, SARIF's default for a ruleIndex that is not set.
int rule_index(const std::string &check) {
  if (check == "syntax-error") return 0;
  if (check == "macro-error") return 1;
  const auto &all = checks::all_checks();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == check) return static_cast<int>(i + 2);
  return -1;
}

}  // namespace

void write_sarif(std::ostream &out, const std::vector<FileReport> &reports) {
  nlohmann::json results = nlohmann::json::array();
  nlohmann::json notifications = nlohmann::json::array();
  // The first report decides the root for the whole log: the artifact locations and uri_base_ids
  // must be worked out from the same one.
  std::string root = project_root(reports.empty() || reports[0].name == "<stdin>" ? "-" : reports[0].name);
  for (const FileReport &r : reports) {
    nlohmann::json file = artifact_location(r.name, root);
    if (r.omitted)
      notifications.push_back({{"level", "warning"},
                               {"message",
                                {{"text", r.name + ": " + std::to_string(r.omitted) +
                                              " more diagnostics not shown (--max-diagnostics)"}}}});
    if (r.error)
      notifications.push_back({{"level", "error"},
                               {"message", {{"text", r.name + ": " + *r.error}}},
                               {"locations", {{{"physicalLocation", {{"artifactLocation", file}}}}}}});
    for (const Item &i : r.items) {
      // An item may lie in another file than the one its report is named after, and then needs a
      // location of its own.
      nlohmann::json item_file = i.file == r.name ? file : artifact_location(i.file, root);
      nlohmann::json related = nlohmann::json::array();
      for (const DiagnosticNote &n : i.at.notes) {
        nlohmann::json location = {{"artifactLocation", artifact_location(n.file, root)}};
        // SARIF counts lines from 1, so a note without a positive line points at its file as a
        // whole.
        if (n.line > 0) location["region"] = {{"startLine", n.line}, {"startColumn", n.column}};
        // The id is the number of notes stored so far, which numbers them 0, 1, 2 within each
        // result.
        related.push_back(
            {{"id", related.size()}, {"message", {{"text", n.message}}}, {"physicalLocation", location}});
      }
      nlohmann::json region = {{"startLine", i.at.line},
                               {"startColumn", i.at.column},
                               {"endLine", i.end_line},
                               {"endColumn", i.end_column}};
      // The extra braces around physicalLocation make locations an array of one object; with one
      // pair fewer the list would become a plain object.
      nlohmann::json result = {
          {"ruleId", i.check},
          {"ruleIndex", rule_index(i.check)},
          {"level", level(i.at.severity)},
          {"message", {{"text", i.at.message}}},
          {"locations", {{{"physicalLocation", {{"artifactLocation", item_file}, {"region", region}}}}}}};
      if (!related.empty()) result["relatedLocations"] = std::move(related);
      results.push_back(std::move(result));
    }
  }
  bool unreadable =
      std::any_of(reports.begin(), reports.end(), [](const FileReport &r) { return r.error.has_value(); });
  // One report with an error marks the whole run as unsuccessful; omitted diagnostics only leave a
  // warning among the notifications.
  nlohmann::json invocation = {{"executionSuccessful", !unreadable}};
  if (!notifications.empty()) invocation["toolExecutionNotifications"] = notifications;
  nlohmann::json log = {
      {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
      {"version", "2.1.0"},
      {"runs",
       {{{"tool", {{"driver", {{"name", "vorlane-check"}, {"version", "0.0.1"}, {"rules", rules()}}}}},
         {"originalUriBaseIds", uri_base_ids(root)},
         {"columnKind", "unicodeCodePoints"},
         {"invocations", {invocation}},
         {"results", results}}}}};
  // The replace handler puts U+FFFD for invalid UTF-8 in messages or names, where the default
  // handler would throw and lose the log.
  out << log.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace vorlane
