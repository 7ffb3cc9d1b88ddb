/*
 * Answers with a document's expanded text and its errors, the processor's failure ahead of its
 * diagnostics.
 */
#include "expansion_request.h"

#include "diagnostics.h"

namespace vorlane::lsp {

nlohmann::json expansion_answer(const std::string &text, const std::string &path,
                                const EditorSettings &settings, const OpenText &open_text) {
  nlohmann::json errors = nlohmann::json::array();
  // Plain model text is returned unchanged with an empty error list, and no expansion is run.
  if (!has_macro_syntax(text)) return {{"text", text}, {"errors", errors}};
  ExpandResult result = expand_text(text, path, document_expand_options(path, settings, open_text));
  if (result.failure) errors.push_back(*result.failure);
  for (const MacroDiagnostic &d : result.diagnostics)
    errors.push_back(format_diagnostic(d.file, d.diagnostic));
  return {{"text", result.output}, {"errors", errors}};
}

}  // namespace vorlane::lsp
