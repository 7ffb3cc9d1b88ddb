/*
 * Turns the painter's runs into tokens that stay within one line, and those into the flat integer
 * array the protocol sends. Data flows from add_runs, which cuts runs at line breaks and lets the
 * name index refine variables, through semantic_tokens, which for a macro file merges two lists
 * without overlap, to encode. encode needs its tokens in ascending order, because each is written
 * relative to the one before it. The enums here number the entries of the two legend lists, so
 * both sides must change together.
 */
#include "semantic_tokens.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vorlane::lsp {
namespace {

// The values are indices into token_types(), so the order must match that list. kNone stands last,
// has no name there and marks a capture that gets no token.
enum Type : uint32_t {
  kKeyword,
  kFunction,
  kVariable,
  kParameter,
  kProperty,
  kNumber,
  kString,
  kComment,
  kOperator,
  kType,
  kNamespace,
  kEnumMember,
  kMacro,
  kNone
};
// Bit n stands for entry n of token_modifiers(): kEndogenous = 8 = 1 << 3 is its entry 3,
// "endogenous".
enum Modifier : uint32_t { kDeclaration = 1, kDefaultLibrary = 2, kExogenous = 4, kEndogenous = 8 };

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The token type and modifiers of a capture of the highlights queries.
std::pair<uint32_t, uint32_t> type_of_capture(std::string_view capture) {
  // The first match wins, so a narrower test must precede the prefix that would swallow it:
  // "constant.builtin" would become a number if it were tested after "constant".
  if (starts_with(capture, "keyword")) return {kKeyword, 0};
  if (capture == "function.builtin") return {kFunction, kDefaultLibrary};
  if (starts_with(capture, "function")) return {kFunction, 0};
  if (starts_with(capture, "variable.parameter")) return {kParameter, 0};
  if (starts_with(capture, "variable")) return {kVariable, 0};
  if (starts_with(capture, "property") || starts_with(capture, "attribute") || starts_with(capture, "label"))
    return {kProperty, 0};
  if (capture == "constant.builtin" || starts_with(capture, "boolean")) return {kEnumMember, 0};
  if (starts_with(capture, "number") || starts_with(capture, "constant")) return {kNumber, 0};
  if (starts_with(capture, "string")) return {kString, 0};
  if (starts_with(capture, "comment")) return {kComment, 0};
  if (starts_with(capture, "operator")) return {kOperator, 0};
  if (starts_with(capture, "type")) return {kType, 0};
  if (starts_with(capture, "module")) return {kNamespace, 0};
  if (starts_with(capture, "embedded") || starts_with(capture, "punctuation.special")) return {kMacro, 0};
  return {kNone, 0};
}

// A name painted as a variable takes the colour of its declared kind, by the name the index holds
// there (in a macro file, the name the expansion made).
void colour_name(SemanticToken &t, const NameIndex &names) {
  NameUse use = names.name_at(t.start);
  std::optional<NameKind> kind = names.kind_at(t.start);
  // The name found at this byte may have begun earlier; only a token that starts exactly where the
  // name starts is recoloured.
  if (use.start != t.start || !kind) return;
  if (use.is_declaration) t.modifiers |= kDeclaration;
  switch (*kind) {
    case NameKind::parameter: t.type = kParameter; break;
    case NameKind::exogenous:
    case NameKind::exogenous_deterministic: t.type = kVariable, t.modifiers |= kExogenous; break;
    case NameKind::endogenous:
    case NameKind::trend: t.type = kVariable, t.modifiers |= kEndogenous; break;
    // The other kinds keep the type the capture gave, though the declaration bit set above stays.
    default: break;
  }
}

void add_runs(const Document &doc, const Grammar &g, TSTree *tree, const NameIndex *names,
              std::vector<SemanticToken> &out) {
  const std::string &text = doc.text();
  const std::vector<std::string> &captures = g.painter->captures();
  for (const PaintRun &run : g.painter->paint(ts_tree_root_node(tree), text)) {
    auto [type, modifiers] = type_of_capture(captures[run.capture]);
    if (type == kNone) continue;
    // One token per line of the run, without the blanks at its ends.
    for (uint32_t at = run.start; at < run.end;) {
      // A run "ab\n  cd" over bytes [0, 7) gives the tokens [0, 2) and [5, 7).
      uint32_t line_end = at;
      while (line_end < run.end && text[line_end] != '\n') ++line_end;
      uint32_t a = at, b = line_end;
      while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
      while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
      // A blank line inside a run leaves a == b and makes no token.
      if (a < b) {
        SemanticToken t{a, b, type, modifiers};
        if (names && (type == kVariable || type == kParameter)) colour_name(t, *names);
        out.push_back(t);
      }
      // Steps over the newline; when the run ended first, this passes run.end and ends the loop.
      at = line_end + 1;
    }
  }
}

}  // namespace

const std::vector<std::string> &token_types() {
  static const std::vector<std::string> types{"keyword",   "function",   "variable", "parameter", "property",
                                              "number",    "string",     "comment",  "operator",  "type",
                                              "namespace", "enumMember", "macro"};
  return types;
}

const std::vector<std::string> &token_modifiers() {
  static const std::vector<std::string> modifiers{"declaration", "defaultLibrary", "exogenous", "endogenous"};
  return modifiers;
}

std::vector<SemanticToken> semantic_tokens(const Document &doc, const NameIndex &names) {
  std::vector<SemanticToken> tokens;
  add_runs(doc, doc.grammars().model, doc.tree(), &names, tokens);
  if (doc.is_macro_file()) {
    // The macro tree paints the directives and interpolations; the model tree only its text pieces.
    std::vector<SemanticToken> macro;
    add_runs(doc, doc.grammars().macro, doc.macro_tree(), nullptr, macro);
    tokens.insert(tokens.end(), macro.begin(), macro.end());
    // Stability matters: the model tokens were added first, so at an equal start the model token
    // stays in front and is the one kept below.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const SemanticToken &a, const SemanticToken &b) { return a.start < b.start; });
    // With the starts sorted, comparing with the last kept token is enough to rule out overlap: of
    // [0, 8), [3, 5) and [8, 10) the first and third stay.
    std::vector<SemanticToken> kept;
    for (const SemanticToken &t : tokens)
      if (kept.empty() || t.start >= kept.back().end) kept.push_back(t);
    tokens.swap(kept);
  }
  return tokens;
}

std::vector<uint32_t> encode(const Document &doc, const std::vector<SemanticToken> &tokens,
                             PositionEncoding encoding, uint32_t from, uint32_t to) {
  std::vector<uint32_t> data;
  LinePosition previous{0, 0};
  for (const SemanticToken &t : tokens) {
    // Skipped tokens leave `previous` alone, so the first token sent is relative to the start of
    // the document, not to `from`.
    if (t.end <= from || t.start >= to) continue;
    LinePosition start = doc.position_of(t.start, encoding);
    uint32_t length = unit_count(std::string_view(doc.text()).substr(t.start, t.end - t.start), encoding);
    uint32_t line_delta = start.line - previous.line;
    // The column is relative only on the same line: after a token at 2:4, one at 2:10 gives (0, 6)
    // and a next one at 3:2 gives (1, 2). Tokens out of order would wrap these unsigned
    // differences.
    uint32_t char_delta = line_delta == 0 ? start.character - previous.character : start.character;
    data.insert(data.end(), {line_delta, char_delta, length, t.type, t.modifiers});
    previous = start;
  }
  return data;
}

TokenEdit token_delta(const std::vector<uint32_t> &before, const std::vector<uint32_t> &after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  // The tail may use only what the head left, or equal numbers would count twice: {7, 7} to {7}
  // gives head 1, tail 0 and one deletion at index 1.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  // {1, 2, 3} to {1, 5, 3} gives start 1, delete_count 1 and data {5}; equal arrays give no
  // deletion and no data.
  return {static_cast<uint32_t>(head), static_cast<uint32_t>(before.size() - head - tail),
          std::vector<uint32_t>(after.begin() + head, after.end() - tail)};
}

}  // namespace vorlane::lsp
