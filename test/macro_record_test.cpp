// Tests of the macro language's record: its counts, symbol table, lexer
// modes and tables, and the trees of inputs whose decisive detail (a byte
// range, a carriage return, a missing line end) a corpus tree cannot show.

#include <gtest/gtest.h>
#include <tree_sitter/api.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "string_lexer.h"
#include "tree_sitter/parser.h"
#include "ts_handles.h"

// C linkage keeps the name unmangled, so that it links with the generated parser, which is a C
// function.
extern "C" const TSLanguage *tree_sitter_vorlane_macro(void);

namespace {

const TSLanguage *macro_language() { return tree_sitter_vorlane_macro(); }

// ---- Symbol table ---------------------------------------------------------

enum Kind { kEnd, kHidden, kAnonymous, kNamed };

// One expected symbol. The id must equal the row's position in the table, so inserting a symbol
// renumbers every row after it, and also the literal ids used further down, such as 6 for "define"
// or 25 for "text".
struct SymbolRow {
  TSSymbol id;
  const char *name;
  Kind kind;
  const char *keyword;  // the word of a keyword token, else nullptr
};

// Every symbol of the record, in number order; a keyword token carries its
// word, which the keyword lexer must turn into that token in either case.
const SymbolRow kSymbols[] = {
    {0, "end", kEnd, nullptr},
    {1, "identifier", kNamed, nullptr},
    {2, "directive_token1", kHidden, nullptr},
    {3, "@#", kAnonymous, nullptr},
    {4, "directive_one_line_token1", kHidden, "include"},
    {5, "directive_one_line_token2", kHidden, "includepath"},
    {6, "directive_one_line_token3", kHidden, "define"},
    {7, "=", kAnonymous, nullptr},
    {8, "directive_one_line_token4", kHidden, "echo"},
    {9, "directive_one_line_token5", kHidden, "error"},
    {10, "directive_one_line_token6", kHidden, "echomacrovars"},
    {11, "(", kAnonymous, nullptr},
    {12, "directive_one_line_token7", kHidden, "save"},
    {13, ")", kAnonymous, nullptr},
    {14, "directive_one_line_token8", kHidden, "line"},
    {15, "for_token1", kHidden, "for"},
    {16, "for_token2", kHidden, "in"},
    {17, "for_token3", kHidden, "when"},
    {18, "for_token4", kHidden, "endfor"},
    {19, "if_token1", kHidden, "if"},
    {20, "if_token2", kHidden, "endif"},
    {21, "ifdef_token1", kHidden, "ifdef"},
    {22, "ifndef_token1", kHidden, "ifndef"},
    {23, "elseif_begin_token1", kHidden, "elseif"},
    {24, "else_begin_token1", kHidden, "else"},
    {25, "text", kNamed, nullptr},
    {26, "@{", kAnonymous, nullptr},
    {27, "}", kAnonymous, nullptr},
    {28, ",", kAnonymous, nullptr},
    {29, "[", kAnonymous, nullptr},
    {30, "]", kAnonymous, nullptr},
    {31, "primary_expr_token1", kHidden, "length"},
    {32, "primary_expr_token2", kHidden, "isempty"},
    {33, "primary_expr_token3", kHidden, "isboolean"},
    {34, "primary_expr_token4", kHidden, "isreal"},
    {35, "primary_expr_token5", kHidden, "isstring"},
    {36, "primary_expr_token6", kHidden, "istuple"},
    {37, "primary_expr_token7", kHidden, "isarray"},
    {38, "primary_expr_token8", kHidden, "exp"},
    {39, "primary_expr_token9", kHidden, "log"},
    {40, "primary_expr_token10", kHidden, "ln"},
    {41, "primary_expr_token11", kHidden, "log10"},
    {42, "primary_expr_token12", kHidden, "sin"},
    {43, "primary_expr_token13", kHidden, "cos"},
    {44, "primary_expr_token14", kHidden, "tan"},
    {45, "primary_expr_token15", kHidden, "asin"},
    {46, "primary_expr_token16", kHidden, "acos"},
    {47, "primary_expr_token17", kHidden, "atan"},
    {48, "primary_expr_token18", kHidden, "sqrt"},
    {49, "primary_expr_token19", kHidden, "cbrt"},
    {50, "primary_expr_token20", kHidden, "sign"},
    {51, "primary_expr_token21", kHidden, "floor"},
    {52, "primary_expr_token22", kHidden, "ceil"},
    {53, "primary_expr_token23", kHidden, "trunc"},
    {54, "primary_expr_token24", kHidden, "sum"},
    {55, "primary_expr_token25", kHidden, "erf"},
    {56, "primary_expr_token26", kHidden, "erfc"},
    {57, "primary_expr_token27", kHidden, "gamma"},
    {58, "primary_expr_token28", kHidden, "lgamma"},
    {59, "primary_expr_token29", kHidden, "round"},
    {60, "primary_expr_token30", kHidden, "normpdf"},
    {61, "primary_expr_token31", kHidden, "normcdf"},
    {62, "primary_expr_token32", kHidden, "max"},
    {63, "primary_expr_token33", kHidden, "min"},
    {64, "primary_expr_token34", kHidden, "mod"},
    {65, "primary_expr_token35", kHidden, "defined"},
    {66, "oper_expr_token1", kHidden, "bool"},
    {67, "oper_expr_token2", kHidden, "real"},
    {68, "oper_expr_token3", kHidden, "string"},
    {69, "oper_expr_token4", kHidden, "tuple"},
    {70, "oper_expr_token5", kHidden, "array"},
    {71, "!", kAnonymous, nullptr},
    {72, "-", kAnonymous, nullptr},
    {73, "+", kAnonymous, nullptr},
    {74, "*", kAnonymous, nullptr},
    {75, "/", kAnonymous, nullptr},
    {76, "^", kAnonymous, nullptr},
    {77, "|", kAnonymous, nullptr},
    {78, "&", kAnonymous, nullptr},
    {79, ":", kAnonymous, nullptr},
    {80, "==", kAnonymous, nullptr},
    {81, "!=", kAnonymous, nullptr},
    {82, "<", kAnonymous, nullptr},
    {83, ">", kAnonymous, nullptr},
    {84, "<=", kAnonymous, nullptr},
    {85, ">=", kAnonymous, nullptr},
    {86, "&&", kAnonymous, nullptr},
    {87, "||", kAnonymous, nullptr},
    {88, "number", kNamed, nullptr},
    {89, "quoted_string", kNamed, nullptr},
    {90, "boolean_token1", kHidden, "true"},
    {91, "boolean_token2", kHidden, "false"},
    {92, "line_continuation", kNamed, nullptr},
    {93, "line_comment", kNamed, nullptr},
    {94, "source_file", kNamed, nullptr},
    {95, "statement", kNamed, nullptr},
    {96, "directive", kNamed, nullptr},
    {97, "directive_one_line", kNamed, nullptr},
    {98, "identifier_list", kNamed, nullptr},
    {99, "directive_multiline", kNamed, nullptr},
    {100, "for", kNamed, nullptr},
    {101, "if", kNamed, nullptr},
    {102, "ifdef", kNamed, nullptr},
    {103, "ifndef", kNamed, nullptr},
    {104, "if_list", kNamed, nullptr},
    {105, "if_list1", kNamed, nullptr},
    {106, "elseif_begin", kNamed, nullptr},
    {107, "elseif", kNamed, nullptr},
    {108, "else_begin", kNamed, nullptr},
    {109, "else", kNamed, nullptr},
    {110, "eval", kNamed, nullptr},
    {111, "symbol", kNamed, nullptr},
    {112, "function", kNamed, nullptr},
    {113, "function_args", kNamed, nullptr},
    {114, "primary_expr", kNamed, nullptr},
    {115, "oper_expr", kNamed, nullptr},
    {116, "colon_expr", kNamed, nullptr},
    {117, "expr", kNamed, nullptr},
    {118, "boolean", kNamed, nullptr},
    {119, "source_file_repeat1", kHidden, nullptr},
    {120, "primary_expr_repeat1", kHidden, nullptr},
};

// Compares addresses, not contents: two calls must hand out the same static object.
TEST(MacroRecord, EntryPointReturnsOneRecord) {
  const TSLanguage *first = tree_sitter_vorlane_macro();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, tree_sitter_vorlane_macro());
}

// Asks through the public functions of the runtime, whereas the next test reads the struct itself;
// a change in the grammar usually means updating both. The 121 symbols are the ids 0 to 120 of the
// table above.
TEST(MacroRecord, CountsThroughTheApi) {
  const TSLanguage *lang = macro_language();
  EXPECT_EQ(ts_language_abi_version(lang), 15u);
  EXPECT_EQ(ts_language_symbol_count(lang), 121u);
  EXPECT_EQ(ts_language_state_count(lang), 179u);
  EXPECT_EQ(ts_language_field_count(lang), 0u);
  // Starts at 1 so that the zero expected below can only come from the call writing to it.
  uint32_t supertypes = 1;
  ts_language_supertypes(lang, &supertypes);
  EXPECT_EQ(supertypes, 0u);
  EXPECT_STREQ(ts_language_name(lang), "vorlane_macro");
  // The runtime returns null here for languages older than ABI 15, hence the fatal check before
  // the version is read.
  const TSLanguageMetadata *meta = ts_language_metadata(lang);
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->major_version, 0);
  EXPECT_EQ(meta->minor_version, 0);
  EXPECT_EQ(meta->patch_version, 1);
}

TEST(MacroRecord, CountsOfTheRecord) {
  const TSLanguage *lang = macro_language();
  EXPECT_EQ(lang->abi_version, 15u);
  EXPECT_EQ(lang->symbol_count, 121u);
  EXPECT_EQ(lang->alias_count, 0u);
  // Tokens come first in the numbering: ids 0 to 93, from "end" to "line_comment". The other 27
  // ids, 94 to 120, are rules and repetitions, which makes 121.
  EXPECT_EQ(lang->token_count, 94u);
  EXPECT_EQ(lang->external_token_count, 0u);
  EXPECT_EQ(lang->state_count, 179u);
  EXPECT_EQ(lang->large_state_count, 2u);
  EXPECT_EQ(lang->production_id_count, 1u);
  EXPECT_EQ(lang->field_count, 0u);
  EXPECT_EQ(lang->max_alias_sequence_length, 11);
  // Symbol 1 is "identifier". When the main lexer returns it, the runtime runs the keyword lexer
  // over the same text and takes the keyword only if it covers the whole identifier.
  EXPECT_EQ(lang->keyword_capture_token, 1);
  EXPECT_EQ(lang->supertype_count, 0u);
  EXPECT_EQ(lang->max_reserved_word_set_size, 0);
}

TEST(MacroRecord, SymbolNamesNumbersAndKinds) {
  const TSLanguage *lang = macro_language();
  // Fatal, because the loop below indexes the metadata by table row: a table longer than the
  // record would read past its end.
  ASSERT_EQ(std::size(kSymbols), ts_language_symbol_count(lang));
  for (size_t i = 0; i < std::size(kSymbols); ++i) {
    const SymbolRow &row = kSymbols[i];
    SCOPED_TRACE(row.name);
    // Stops at the first row out of place, since every later comparison would then be made against
    // the wrong symbol and bury the real cause.
    ASSERT_EQ(row.id, i);
    EXPECT_STREQ(ts_language_symbol_name(lang, row.id), row.name);
    const TSSymbolMetadata &meta = lang->symbol_metadata[row.id];
    EXPECT_EQ(meta.visible, row.kind == kAnonymous || row.kind == kNamed);
    // The end symbol is the odd one: named yet not visible. Hidden symbols are neither, and the
    // next test relies on this difference to tell the two apart.
    EXPECT_EQ(meta.named, row.kind == kEnd || row.kind == kNamed);
    EXPECT_FALSE(meta.supertype);
    // The runtime derives the type from the same two flags: visible and named is regular, visible
    // alone is anonymous. The end symbol and the hidden ones are both auxiliary.
    TSSymbolType expected_type = row.kind == kNamed       ? TSSymbolTypeRegular
                                 : row.kind == kAnonymous ? TSSymbolTypeAnonymous
                                                          : TSSymbolTypeAuxiliary;
    EXPECT_EQ(ts_language_symbol_type(lang, row.id), expected_type);
  }
}

TEST(MacroRecord, MetadataKindCounts) {
  // end; hidden tokens (58 keywords, the line end, the two boolean words);
  // punctuation and operators; named tokens; rules; repetitions.
  const TSLanguage *lang = macro_language();
  // The six counters split all symbols without overlap: 1 + 61 + 26 + 6 make the 94 tokens, and 25
  // + 2 the remaining 27, so a symbol that changes its kind moves two counts.
  int end = 0, hidden_tokens = 0, punctuation = 0, named_tokens = 0, rules = 0, repetitions = 0;
  for (TSSymbol s = 0; s < lang->symbol_count; ++s) {
    const TSSymbolMetadata &m = lang->symbol_metadata[s];
    // The flags alone cannot separate a hidden token from a repetition, or a named token from a
    // rule; the position below token_count decides. "number" (88) is a token, "boolean" (118) a
    // rule.
    bool token = s < lang->token_count;
    if (!m.visible && m.named)
      ++end;
    else if (!m.visible)
      ++(token ? hidden_tokens : repetitions);
    else if (!m.named)
      ++punctuation;
    else
      ++(token ? named_tokens : rules);
  }
  EXPECT_EQ(end, 1);
  EXPECT_EQ(hidden_tokens, 61);
  EXPECT_EQ(punctuation, 26);
  EXPECT_EQ(named_tokens, 6);
  EXPECT_EQ(rules, 25);
  EXPECT_EQ(repetitions, 2);
}

TEST(MacroRecord, LookupByName) {
  const TSLanguage *lang = macro_language();
  // Returns 0 when nothing matches. That is also the id of the end symbol, so a zero below means
  // not found.
  auto lookup = [&](const char *name, bool named) {
    return ts_language_symbol_for_name(lang, name, std::strlen(name), named);
  };
  EXPECT_EQ(lookup("identifier", true), 1);
  EXPECT_EQ(lookup("text", true), 25);
  EXPECT_EQ(lookup("number", true), 88);
  EXPECT_EQ(lookup("line_comment", true), 93);
  EXPECT_EQ(lookup("source_file", true), 94);
  EXPECT_EQ(lookup("boolean", true), 118);
  EXPECT_EQ(lookup("@#", false), 3);
  EXPECT_EQ(lookup("@{", false), 26);
  EXPECT_EQ(lookup("||", false), 87);
  // Hidden symbols and names of the other language are not found.
  EXPECT_EQ(lookup("directive_token1", false), 0);
  EXPECT_EQ(lookup("boolean_token1", false), 0);
  EXPECT_EQ(lookup("source_file_repeat1", false), 0);
  EXPECT_EQ(lookup("native_statement", true), 0);
  // The named flag is part of the key: "@#" exists only as an anonymous token, so asking for a
  // named one finds nothing.
  EXPECT_EQ(lookup("@#", true), 0);
}

TEST(MacroRecord, NoFieldsAliasesSupertypesOrReservedWords) {
  const TSLanguage *lang = macro_language();
  EXPECT_EQ(lang->field_names, nullptr);
  EXPECT_EQ(lang->field_map_slices, nullptr);
  EXPECT_EQ(lang->field_map_entries, nullptr);
  EXPECT_EQ(lang->supertype_symbols, nullptr);
  EXPECT_EQ(lang->supertype_map_slices, nullptr);
  EXPECT_EQ(lang->supertype_map_entries, nullptr);
  EXPECT_EQ(lang->reserved_words, nullptr);
  ASSERT_NE(lang->alias_map, nullptr);
  // The alias map is a list that ends at a zero, so a zero in the first place means an empty list.
  // The pointer itself must still be valid, because the runtime reads that entry.
  EXPECT_EQ(lang->alias_map[0], 0);
  ASSERT_NE(lang->alias_sequences, nullptr);
  // With a single production id there is one row, of 11 slots, one for each child position of the
  // longest rule. A zero leaves the child its own symbol.
  for (uint16_t i = 0; i < lang->max_alias_sequence_length; ++i) {
    EXPECT_EQ(lang->alias_sequences[i], 0) << "slot " << i;
  }
  ASSERT_NE(lang->public_symbol_map, nullptr);
  // The identity map: each symbol is reported under its own number, with none folded into another
  // of the same name.
  for (TSSymbol s = 0; s < lang->symbol_count; ++s) {
    EXPECT_EQ(lang->public_symbol_map[s], s);
  }
}

// Goes with the external token count of zero and with the external lex state of zero in every
// parse state: the runtime has no occasion to call a scanner.
TEST(MacroRecord, NoExternalScanner) {
  const TSLanguage *lang = macro_language();
  EXPECT_EQ(lang->external_scanner.states, nullptr);
  EXPECT_EQ(lang->external_scanner.symbol_map, nullptr);
  EXPECT_EQ(lang->external_scanner.create, nullptr);
  EXPECT_EQ(lang->external_scanner.destroy, nullptr);
  EXPECT_EQ(lang->external_scanner.scan, nullptr);
  EXPECT_EQ(lang->external_scanner.serialize, nullptr);
  EXPECT_EQ(lang->external_scanner.deserialize, nullptr);
}

TEST(MacroRecord, LexModes) {
  // Five lexer entry states: text mode, directive words, operands,
  // operators and the line number of "@#line".
  const TSLanguage *lang = macro_language();
  ASSERT_NE(lang->lex_modes, nullptr);
  ASSERT_NE(lang->lex_fn, nullptr);
  // Fatal here, since the keyword tests below call this function pointer without checking it.
  ASSERT_NE(lang->keyword_lex_fn, nullptr);
  EXPECT_EQ(lang->lex_modes[0].lex_state, 0);
  // A set, because many parse states share an entry state: the 179 states must come down to five
  // distinct values.
  std::set<uint16_t> lex_states;
  for (uint32_t s = 0; s < lang->state_count; ++s) {
    SCOPED_TRACE(s);
    // Zero means that no external token is valid in this state, so the runtime goes straight to
    // the main lexer. A zero reserved word set likewise stands for no set.
    EXPECT_EQ(lang->lex_modes[s].external_lex_state, 0);
    EXPECT_EQ(lang->lex_modes[s].reserved_word_set_id, 0);
    lex_states.insert(lang->lex_modes[s].lex_state);
  }
  EXPECT_EQ(lex_states.size(), 5u);
}

// A state that names itself is primary; a duplicate names the state it repeats. The two counts,
// 172 and 7, add up to the 179 states.
TEST(MacroRecord, PrimaryStateIds) {
  const TSLanguage *lang = macro_language();
  ASSERT_NE(lang->primary_state_ids, nullptr);
  int own = 0, earlier = 0;
  for (TSStateId s = 0; s < lang->state_count; ++s) {
    TSStateId primary = lang->primary_state_ids[s];
    // A duplicate may point only backwards, so the lowest number of a group is its primary one.
    ASSERT_LE(primary, s);
    ++(primary == s ? own : earlier);
  }
  EXPECT_EQ(own, 172);
  EXPECT_EQ(earlier, 7);
}

// ---- Keyword lexer --------------------------------------------------------

using vorlane::StringLexer;

// What one run of the keyword lexer left behind. The offsets count from the start of the text,
// with start after any skipped blanks and end one past the word; the symbol means something only
// if the run was accepted.
struct KeywordResult {
  bool accepted;
  TSSymbol symbol;
  size_t start;
  size_t end;
};

// Calls the keyword lexer directly from its start state 0, without the main lexer. Nothing here
// compares the match with the length of an identifier, as the runtime would, so callers must check
// the end themselves.
KeywordResult lex_keyword(const std::string &text) {
  StringLexer lexer(text);
  bool accepted = macro_language()->keyword_lex_fn(&lexer.base, 0);
  return {accepted, lexer.base.result_symbol, lexer.token_start, lexer.token_end};
}

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Upper case at the even positions only, so "define" becomes "DeFiNe". Digits stay as they are:
// "log10" becomes "LoG10". This catches a lexer that accepts a word only when its case is uniform.
std::string alternating(std::string s) {
  for (size_t i = 0; i < s.size(); i += 2) {
    s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
  }
  return s;
}

TEST(MacroKeywords, EveryKeywordInEitherCase) {
  int keywords = 0;
  for (const SymbolRow &row : kSymbols) {
    if (row.keyword == nullptr) continue;
    ++keywords;
    std::string word = row.keyword;
    for (const std::string &spelling : {word, upper(word), alternating(word)}) {
      SCOPED_TRACE(spelling);
      KeywordResult r = lex_keyword(spelling);
      EXPECT_TRUE(r.accepted);
      EXPECT_EQ(r.symbol, row.id);
      EXPECT_EQ(r.start, 0u);
      // The end matters where one keyword begins another: "includepath" must end at 11, not at 7
      // after "include", and "log10" at 5, not at 3 after "log".
      EXPECT_EQ(r.end, word.size());
    }
  }
  // 58 keywords of the directives and expressions, and "true" and "false".
  EXPECT_EQ(keywords, 60);
}

TEST(MacroKeywords, SkipsOnlyBlanksAndMatchesWholeWordsOnly) {
  KeywordResult blank = lex_keyword(" \tdefine");
  EXPECT_TRUE(blank.accepted);
  EXPECT_EQ(blank.symbol, 6);
  // The blank and the tab are skipped rather than made part of the token: it starts at 2 and its
  // six letters end at 8.
  EXPECT_EQ(blank.start, 2u);
  EXPECT_EQ(blank.end, 8u);
  // A line end is not skipped: the line end is a token of its own.
  EXPECT_FALSE(lex_keyword("\ndefine").accepted);
  // No keyword covers a longer word ("log" ends before the "s"), so the
  // runtime keeps the identifier; the same holds for "inf" ("in").
  KeywordResult longer = lex_keyword("logs");
  // Two outcomes pass: a refusal, or an accepted "log" ending at 3. Only a keyword that claims all
  // four bytes would take the identifier's place.
  EXPECT_FALSE(longer.accepted && longer.end == 4);
  KeywordResult inf = lex_keyword("inf");
  EXPECT_FALSE(inf.accepted && inf.end == 3);
}

// ---- Trees ----------------------------------------------------------------

using vorlane::TreeHandle;

// Parses from scratch, with no old tree to reuse. The parser is released on return, which is fine
// because a tree does not depend on the parser that built it.
TreeHandle parse(const std::string &input) {
  vorlane::ParserHandle parser(ts_parser_new());
  // Not a fatal check, because gtest's ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_TRUE(ts_parser_set_language(parser.get(), macro_language()));
  return TreeHandle(
      ts_parser_parse_string(parser.get(), nullptr, input.data(), static_cast<uint32_t>(input.size())));
}

// Appends the leaves below a node from left to right, in source order. Hidden tokens are not
// children in this API, so keywords and the line ends of directives show up only as gaps between
// ranges. A visible node with nothing but hidden tokens below it counts as a leaf itself.
void collect_leaves(TSNode node, std::string &out) {
  uint32_t count = ts_node_child_count(node);
  if (count == 0) {
    if (!out.empty()) out += ' ';
    out += ts_node_type(node);
    // Ranges are half open, in bytes. The last "@" is the separator, so the token "@#" prints as
    // "@#@0-2".
    out += '@' + std::to_string(ts_node_start_byte(node)) + '-' + std::to_string(ts_node_end_byte(node));
    return;
  }
  for (uint32_t i = 0; i < count; ++i) collect_leaves(ts_node_child(node, i), out);
}

// In "  @#if a\n@#endif\n" the first "@#" is 0-4 because it takes in the two leading blanks; "if"
// and the line end at 8 are hidden, so the next leaf is "@#" at 9-11. In "x\r\n\r\n" the first
// carriage return belongs to the text before it, 0-2, while the empty second line is one text,
// 3-5.
struct LeafCase {
  const char *input;
  const char *leaves;  // visible leaves as type@start-end
};

// Byte ranges of the visible tokens: where blanks go, where a text stops.
const LeafCase kLeafCases[] = {
    {"x = 1;\n", "text@0-6 text@6-7"},
    {"  \t\n", "text@0-4"},
    {"  ", "text@0-2"},
    {"  @#if a\n@#endif\n", "@#@0-4 identifier@7-8 @#@9-11"},
    {"a @{b} c\n", "text@0-2 @{@2-4 identifier@4-5 }@5-6 text@6-8 text@8-9"},
    {" \t@{b}\n", "@{@0-4 identifier@4-5 }@5-6 text@6-7"},
    {"a@#define b\n", "text@0-1 @#@1-3 identifier@10-11"},
    {"a@@#b@c\n", "text@0-7 text@7-8"},
    {"x // note\n", "text@0-9 text@9-10"},
    {"  // note\n", "line_comment@0-9 text@9-10"},
    {"@#define x = 1 // c\n", "@#@0-2 identifier@9-10 =@11-12 number@13-14 line_comment@15-19"},
    {" \\\\ \t// c\nx\n", "line_continuation@0-10 text@10-11 text@11-12"},
    {"@#define x = 1 + \\\\\n 2\n",
     "@#@0-2 identifier@9-10 =@11-12 number@13-14 +@15-16 line_continuation@17-20 "
     "number@21-22"},
    {"x\r\n\r\n", "text@0-2 text@2-3 text@3-5"},
    {"@#line \"a.mod\" nan\n", "@#@0-2 quoted_string@7-14 number@15-18"},
};

TEST(MacroTrees, TokenRanges) {
  for (const LeafCase &c : kLeafCases) {
    SCOPED_TRACE(c.input);
    TreeHandle tree = parse(c.input);
    std::string leaves;
    collect_leaves(ts_tree_root_node(tree.get()), leaves);
    // Compares the whole list at once, so an extra leaf, a lost one or a range off by one byte all
    // fail.
    EXPECT_EQ(leaves, c.leaves);
  }
}

// Some inputs work in pairs. A "@#for" with nothing before its "@#endfor" is an error, but one
// empty line between them is a text and makes a valid body; "@#else" may be followed by "@#endif"
// directly. "@{a}" needs no line end, whereas a directive does.
struct ErrorCase {
  const char *input;
  bool has_error;
};

// Inputs whose verdict hangs on a line end, a carriage return or a token
// that error recovery supplies without showing it.
const ErrorCase kErrorCases[] = {
    {"", false},
    {"@#define x = 1\n", false},
    {"@#define x = 1", true},  // no line end on the last line
    {"@#if a\n@#endif", true},
    {"@#echomacrovars", true},
    {"@#define x = 1\r\n", false},
    {"@#define x = 1\r", true},  // a carriage return alone ends nothing
    {"@#if a\r\nb\r\n@#else\r\n@#endif\r\n", false},
    {"@#define x = 1 + \\\\\n2\n", false},
    {"@#define x = 1 + \\\\\r\n2\n", true},
    {"@#define x = 1 + \\\\ x\n2\n", true},  // only a comment may follow
    {"@#for x in y\n@#endfor\n", true},
    {"@#for x in y\n\n@#endfor\n", false},
    {"@#if a\n", true},
    {"@{a\n", true},
    {"@{a}", false},
    {"@#echomacrovars(save\n", true},
    {"@#define f(a) = \n", true},
    {"@{(a, b,)}\n", true},
    {"@{f(a,)}\n", true},
};

TEST(MacroTrees, ErrorVerdicts) {
  for (const ErrorCase &c : kErrorCases) {
    SCOPED_TRACE(c.input);
    TreeHandle tree = parse(c.input);
    TSNode root = ts_tree_root_node(tree.get());
    // Even a broken input must keep its root: when recovery fails altogether, the runtime returns
    // a root of type ERROR instead.
    EXPECT_STREQ(ts_node_type(root), "source_file");
    // Covers the whole tree, including tokens that recovery inserted as missing, which the list of
    // leaves would not reveal if they are hidden.
    EXPECT_EQ(ts_node_has_error(root), c.has_error);
  }
}

// An empty input still yields a root, with no empty text or line end token made up below it.
TEST(MacroTrees, EmptyFileHasNoChildren) {
  TreeHandle tree = parse("");
  TSNode root = ts_tree_root_node(tree.get());
  EXPECT_EQ(ts_node_child_count(root), 0u);
}

}  // namespace
