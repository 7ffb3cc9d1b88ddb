#include "model_diagnostics.h"

#include <algorithm>

#include "checks.h"
#include "document_features.h"
#include "silencing.h"

namespace vorlane::lsp {
namespace {

size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string nearest_name(std::string_view name, const std::vector<Declaration> &declarations) {
  size_t limit = std::max<size_t>(1, name.size() / 3), best = limit + 1;
  std::string nearest;
  for (const Declaration &d : declarations) {
    // Names far apart in length cannot be near.
    if (d.name.size() > name.size() + limit || d.name.size() + limit < name.size()) continue;
    size_t distance = edit_distance(name, d.name);
    if (distance < best) best = distance, nearest = d.name;
  }
  return nearest;
}

std::vector<CheckDiagnostic> check_diagnostics(const Document &doc, const ModelNameIndex &names) {
  std::vector<CheckDiagnostic> out;
  checks::Silences silences(doc.text());
  for (const checks::Finding &f : checks::run_checks(names.index())) {
    uint32_t start = f.range.start_byte, end = f.range.end_byte;
    if (!names.to_document(start, end)) continue;  // in an included file
    if (silences.silenced(doc.lines().line_of(start), f.check->name)) continue;
    nlohmann::json item = {{"severity", f.check->severity == Severity::kError ? 1 : 2},
                           {"source", "vorlane-check"},
                           {"code", std::string(f.check->name)},
                           {"message", f.message}};
    if (f.check->name == "undeclared-name" || f.check->name == "option-undeclared-name") {
      std::string_view used = std::string_view(doc.text()).substr(start, end - start);
      std::string nearest = nearest_name(used, names.declarations());
      if (!nearest.empty()) {
        item["message"] = f.message + " (did you mean '" + nearest + "'?)";
        item["data"] = {{"replace", nearest}};
      }
    }
    out.push_back({start, end, std::move(item)});
  }
  return out;
}

void shift(std::vector<CheckDiagnostic> &diagnostics, const TSInputEdit &edit) {
  const int64_t delta = int64_t(edit.new_end_byte) - int64_t(edit.old_end_byte);
  std::erase_if(diagnostics, [&](const CheckDiagnostic &d) {
    return d.end > edit.start_byte && d.start < edit.old_end_byte;
  });
  for (CheckDiagnostic &d : diagnostics) {
    if (d.start >= edit.old_end_byte) {
      d.start = static_cast<uint32_t>(d.start + delta);
      d.end = static_cast<uint32_t>(d.end + delta);
    }
  }
}

nlohmann::json to_json(const Document &doc, const std::vector<CheckDiagnostic> &diagnostics,
                       PositionEncoding e) {
  nlohmann::json out = nlohmann::json::array();
  for (const CheckDiagnostic &d : diagnostics) {
    nlohmann::json item = d.item;
    item["range"] = range_json(doc, d.start, d.end, e);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace vorlane::lsp
