// SARIF 2.1.0 as code-scanning services read it: one run, the checks as rules with their default
// level, one result per diagnostic with a region in the file (columns counted in code points).
#include <nlohmann/json.hpp>

#include "checks.h"
#include "output.h"

namespace vorlane {
namespace {

std::string_view level(Severity s) { return s == Severity::kError ? "error" : "warning"; }

// A relative URI reference for a path: every byte outside the unreserved set and "/" escaped.
std::string uri_of(const std::string &path) {
  static const char *hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

nlohmann::json rules() {
  nlohmann::json out = nlohmann::json::array();
  out.push_back({{"id", "syntax-error"},
                 {"shortDescription", {{"text", "the text does not follow the model language's grammar"}}},
                 {"defaultConfiguration", {{"level", "error"}}}});
  for (const checks::Check &c : checks::all_checks())
    out.push_back({{"id", c.name},
                   {"shortDescription", {{"text", c.summary}}},
                   {"defaultConfiguration", {{"level", level(c.severity)}}}});
  return out;
}

int rule_index(const std::string &check) {
  if (check == "syntax-error") return 0;
  const auto &all = checks::all_checks();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == check) return static_cast<int>(i + 1);
  return -1;
}

}  // namespace

void write_sarif(std::ostream &out, const std::vector<FileReport> &reports) {
  nlohmann::json results = nlohmann::json::array();
  nlohmann::json notifications = nlohmann::json::array();
  for (const FileReport &r : reports) {
    std::string uri = uri_of(r.name == "<stdin>" ? "stdin" : r.name);
    if (r.error)
      notifications.push_back(
          {{"level", "error"},
           {"message", {{"text", r.name + ": " + *r.error}}},
           {"locations", {{{"physicalLocation", {{"artifactLocation", {{"uri", uri}}}}}}}}});
    for (const Item &i : r.items) {
      nlohmann::json region = {{"startLine", i.at.line},
                               {"startColumn", i.at.column},
                               {"endLine", i.end_line},
                               {"endColumn", i.end_column}};
      results.push_back(
          {{"ruleId", i.check},
           {"ruleIndex", rule_index(i.check)},
           {"level", level(i.severity)},
           {"message", {{"text", i.at.message}}},
           {"locations",
            {{{"physicalLocation", {{"artifactLocation", {{"uri", uri}}}, {"region", region}}}}}}});
    }
  }
  nlohmann::json invocation = {{"executionSuccessful", notifications.empty()}};
  if (!notifications.empty()) invocation["toolExecutionNotifications"] = notifications;
  nlohmann::json log = {
      {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
      {"version", "2.1.0"},
      {"runs",
       {{{"tool", {{"driver", {{"name", "vorlane-check"}, {"version", "0.0.1"}, {"rules", rules()}}}}},
         {"columnKind", "unicodeCodePoints"},
         {"invocations", {invocation}},
         {"results", results}}}}};
  out << log.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace vorlane
