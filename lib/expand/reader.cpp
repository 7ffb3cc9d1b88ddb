/*
 * Turns the syntax tree of one macro file into the statements and expressions of a Program. The
 * reader first collects the comments and continuations of the whole tree, then walks the
 * statements in file order, recursing into the bodies of loops and conditionals and handing the
 * expressions it meets to a second group of methods. Many keywords have no node of their own, so
 * they are read back from the source bytes between two nodes. A scan of the model text runs
 * alongside and moves forward only, which is why statements must be read in file order. Errors
 * leave as MacroError.
 */
#include "reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "macro_error.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

bool is(TSNode node, TSSymbol symbol) { return ts_node_symbol(node) == symbol; }
// Offsets count bytes from the start of the file's text; the end is one past the last byte, so end
// minus start is the length.
uint32_t start(TSNode node) { return ts_node_start_byte(node); }
uint32_t end(TSNode node) { return ts_node_end_byte(node); }

// The node types the reader tells apart, as symbols of the macro language, looked up once.
struct Symbols {
  TSSymbol bang;
  TSSymbol boolean;
  TSSymbol caret;
  TSSymbol colon_expr;
  TSSymbol comma;
  TSSymbol directive;
  TSSymbol directive_one_line;
  TSSymbol eval;
  TSSymbol expr;
  // The trailing underscore here and in if_ is needed because the bare words are C++ keywords.
  TSSymbol for_;
  TSSymbol function_args;
  TSSymbol identifier;
  TSSymbol identifier_list;
  TSSymbol if_;
  TSSymbol if_list;
  TSSymbol if_list1;
  TSSymbol ifdef;
  TSSymbol lbracket;
  TSSymbol line_comment;
  TSSymbol line_continuation;
  TSSymbol lparen;
  TSSymbol minus;
  TSSymbol number;
  TSSymbol oper_expr;
  TSSymbol primary_expr;
  TSSymbol quoted_string;
  TSSymbol statement;
  TSSymbol symbol;
  TSSymbol text;
};

// The table is filled on the first call and kept for the rest of the process; later calls return
// the same table and do not look at their argument.
const Symbols &symbols_of(const TSLanguage *language) {
  static const Symbols symbols = [language] {
    Symbols s{};
    // `named` separates grammar rules from literal tokens: "(" is found with false, "expr" with
    // true. Tree-sitter returns symbol 0 for a name the grammar does not have.
    auto find = [language](const char *name, bool named) {
      return ts_language_symbol_for_name(language, name, static_cast<uint32_t>(std::strlen(name)), named);
    };
    s.bang = find("!", false);
    s.boolean = find("boolean", true);
    s.caret = find("^", false);
    s.colon_expr = find("colon_expr", true);
    s.comma = find(",", false);
    s.directive = find("directive", true);
    s.directive_one_line = find("directive_one_line", true);
    s.eval = find("eval", true);
    s.expr = find("expr", true);
    s.for_ = find("for", true);
    s.function_args = find("function_args", true);
    s.identifier = find("identifier", true);
    s.identifier_list = find("identifier_list", true);
    s.if_ = find("if", true);
    s.if_list = find("if_list", true);
    s.if_list1 = find("if_list1", true);
    s.ifdef = find("ifdef", true);
    s.lbracket = find("[", false);
    s.line_comment = find("line_comment", true);
    s.line_continuation = find("line_continuation", true);
    s.lparen = find("(", false);
    s.minus = find("-", false);
    s.number = find("number", true);
    s.oper_expr = find("oper_expr", true);
    s.primary_expr = find("primary_expr", true);
    s.quoted_string = find("quoted_string", true);
    s.statement = find("statement", true);
    s.symbol = find("symbol", true);
    s.text = find("text", true);
    return s;
  }();
  return symbols;
}

// Reads one file and is then done: the extras and the position of the model-text scan belong to
// that file. Nodes are kept by value but point into the tree, so the tree must outlive the reader.
class Reader {
 public:
  Reader(TSNode root, std::string_view text, uint32_t file, uint32_t max_nesting, Program &program,
         const Symbols &symbols)
      : text_(text),
        file_(file),
        max_nesting_(max_nesting),
        program_(program),
        sym_(symbols),
        cursor_(root) {}

  // Works in two passes, because read_block needs the full, position-sorted list of extras before
  // it reads its first statement. The lambda's return value tells the walk whether to enter the
  // node's children.
  void read_file(TSNode root) {
    // Comments and continuations can hang on any node around the text they stand in (the runtime
    // moves extras at the end of a node out to its parent), so the blocks find them by position.
    // Expressions and one-line directives are not entered: what hangs there is no text.
    for_each_node(root, [&](TSNode node) {
      if (is_extra(node)) {
        extras_.push_back(node);
        return false;
      }
      return !is(node, sym_.expr) && !is(node, sym_.eval) && !is(node, sym_.directive_one_line);
    });
    // The file itself is depth 0 and spans all bytes, so extras before the first statement and
    // after the last one are output too.
    read_block(statements_of(root), 0, static_cast<uint32_t>(text_.size()), program_.body, 0);
  }

 private:
  std::string_view text_;
  uint32_t file_;
  uint32_t max_nesting_;
  Program &program_;
  const Symbols &sym_;
  // Shared by all calls of children(). This works under recursion because children() copies its
  // nodes into a vector before returning and keeps no position in the cursor between calls.
  Cursor cursor_;
  std::vector<TSNode> extras_;  // every comment and continuation, in order
  // Where the model text has been scanned to, and what it was in there: an interpolation inside
  // a comment of the model language is copied as written.
  enum class Lexical { code, line_comment, block_comment, quoted };
  // scanned_ is the next byte to look at and never moves back; lexical_ is the state just before
  // it, and quote_ the character that opened the current string.
  uint32_t scanned_ = 0;
  Lexical lexical_ = Lexical::code;
  char quote_ = 0;

  [[noreturn]] void fail(uint32_t byte, std::string message) {
    // Leaves `located` false and the context empty, since the reader knows the place in the file
    // but not the loops or includes around it.
    throw MacroError{file_, byte, std::move(message)};
  }

  void check_depth(uint32_t depth, uint32_t byte, const char *what) {
    // The limit itself is allowed: with a maximum of 3, depth 3 passes and depth 4 fails. Callers
    // check before they descend, which bounds the recursion on deeply nested input.
    if (depth > max_nesting_)
      fail(byte, std::string(what) + " nested deeper than " + std::to_string(max_nesting_) +
                     " levels (raise with --max-nesting)");
  }

  // The first word in the text between two bytes (a hidden keyword), in lower case.
  std::string word_between(uint32_t from, uint32_t to) {
    // Characters before the word are skipped and the first one after it stops the loop, so "( Real
    // )" gives "real". The result is empty if the range holds no letter, digit or underscore.
    std::string word;
    for (uint32_t i = from; i < to && i < text_.size(); ++i) {
      auto c = static_cast<unsigned char>(text_[i]);
      if (std::isalnum(c) || c == '_') {
        word += static_cast<char>(std::tolower(c));
      } else if (!word.empty()) {
        break;
      }
    }
    return word;
  }

  std::string node_text(TSNode node) {
    return std::string(text_.substr(start(node), end(node) - start(node)));
  }

  // The byte after the line end that closes a header whose last part ends at `after`.
  uint32_t line_after(uint32_t after) {
    // The search starts at `after` itself, so a newline standing right there counts. Without a
    // newline the header is the last line and the body starts at the end of the text, hence empty.
    size_t newline = text_.find('\n', after);
    return newline == std::string_view::npos ? static_cast<uint32_t>(text_.size())
                                             : static_cast<uint32_t>(newline + 1);
  }

  bool is_extra(TSNode node) const { return is(node, sym_.line_comment) || is(node, sym_.line_continuation); }

  // The visible children of `node`, in order; with `skip_extras`, without comments and continuations.
  std::vector<TSNode> children(TSNode node, bool skip_extras = true) {
    // Visible children include literal tokens such as "(" and ",", and callers depend on that when
    // they index kids or count them. A leaf gives an empty vector.
    std::vector<TSNode> out;
    TSTreeCursor *c = cursor_.get();
    ts_tree_cursor_reset(c, node);  // one cursor for the whole reading: no allocation per node
    if (!ts_tree_cursor_goto_first_child(c)) return out;
    do {
      TSNode child = ts_tree_cursor_current_node(c);
      if (!skip_extras || !is_extra(child)) out.push_back(child);
    } while (ts_tree_cursor_goto_next_sibling(c));
    return out;
  }

  // ---- Statements ----------------------------------------------------------------------------

  std::vector<TSNode> statements_of(TSNode node) {
    std::vector<TSNode> out;
    for (TSNode kid : children(node))
      if (is(kid, sym_.statement)) out.push_back(kid);
    return out;
  }

  // Reads `statements`, which stand in bytes [from, to), with the comments and continuations
  // between them, which are model text.
  void read_block(const std::vector<TSNode> &statements, uint32_t from, uint32_t to, Block &block,
                  uint32_t depth) {
    // A binary search by start byte finds the first extra at or after `from`. Extras in the header
    // of a loop or conditional lie before its body's `from`, so they are not output.
    auto extra = std::lower_bound(extras_.begin(), extras_.end(), from,
                                  [](TSNode node, uint32_t byte) { return start(node) < byte; });
    // Outputs the extras that start before `limit`, and never one at or past the end of this
    // block; those belong to an enclosing or later block.
    auto flush_until = [&](uint32_t limit) {
      for (; extra != extras_.end() && start(*extra) < limit && start(*extra) < to; ++extra)
        add_text(start(*extra), end(*extra), block);
    };
    // Before each statement come the extras that precede it. Those inside the statement are then
    // skipped here, because the nested read_block has already output the ones in its bodies;
    // without the skip they would appear twice.
    for (TSNode statement : statements) {
      flush_until(start(statement));
      read_statement(statement, block, depth);
      while (extra != extras_.end() && start(*extra) < end(statement)) ++extra;
    }
    flush_until(to);
  }

  void add_text(uint32_t from, uint32_t to, Block &block) {
    // Empty ranges are common, for instance an interpolation with no blanks before it, and must
    // not produce a statement.
    if (from >= to) return;
    // A text statement holds a byte range of the file rather than a copy, so whoever outputs it
    // needs the file's text.
    Stmt *s = program_.new_stmt(Stmt::Kind::kText, file_, from);
    s->end = to;
    block.push_back(s);
  }

  // Whether byte `byte` of the model text lies in a comment of the model language ("//", "%",
  // "/* */", not inside a quoted string). Calls come in file order; the text is scanned once.
  bool in_model_comment(uint32_t byte) {
    // Advances the state up to `byte`, exclusive. Bytes already scanned are not revisited, so the
    // total cost is linear in the file size however many interpolations there are.
    for (; scanned_ < byte && scanned_ < text_.size(); ++scanned_) {
      char c = text_[scanned_], next = scanned_ + 1 < text_.size() ? text_[scanned_ + 1] : '\0';
      switch (lexical_) {
        case Lexical::code:
          if (c == '%' || (c == '/' && next == '/'))
            lexical_ = Lexical::line_comment;
          else if (c == '/' && next == '*')
            lexical_ = Lexical::block_comment, ++scanned_;
          else if (c == '\'' || c == '"')
            lexical_ = Lexical::quoted, quote_ = c;
          break;
        case Lexical::line_comment:
          if (c == '\n') lexical_ = Lexical::code;
          break;
        case Lexical::block_comment:
          if (c == '*' && next == '/') lexical_ = Lexical::code, ++scanned_;
          break;
        // A string also ends at the line end, so an unmatched quote affects the rest of its own
        // line and no more.
        case Lexical::quoted:
          if (c == quote_ || c == '\n') lexical_ = Lexical::code;
          break;
      }
    }
    return lexical_ == Lexical::line_comment || lexical_ == Lexical::block_comment;
  }

  // Leaves macro syntax (an interpolation, a directive line) out of the scan of the model text.
  void skip_macro_syntax(uint32_t to) {
    // The scan may already be past `to`, and moving it back would read bytes twice with the wrong
    // state.
    if (to <= scanned_) return;
    // The skipped bytes are not interpreted, except that a line end in them closes a line comment
    // or a string as it would in model text. A block comment stays open across it. In 'a@{x}b' the
    // string is still open after the interpolation.
    bool line_end = text_.substr(scanned_, to - scanned_).find('\n') != std::string_view::npos;
    if (line_end && lexical_ != Lexical::block_comment) lexical_ = Lexical::code;
    scanned_ = to;
  }

  // Appends what one statement yields: text gives one piece, an interpolation gives its leading
  // blanks as text and then the evaluation, and a directive gives a single statement.
  void read_statement(TSNode statement, Block &block, uint32_t depth) {
    TSNode node = ts_node_named_child(statement, 0);
    if (is(node, sym_.text)) {
      add_text(start(node), end(node), block);
    } else if (is(node, sym_.eval)) {
      auto kids = children(node);
      // Subtracting the two bytes of "@{" from the token's end gives the place of the "@". The
      // blanks before it are model text and are output separately.
      uint32_t at = end(kids[0]) - 2;  // the "@{" token covers the blanks before it
      if (in_model_comment(at)) {
        // The scan is deliberately not moved past the node here: its bytes are part of the comment
        // and are scanned as such on the next call.
        add_text(start(node), end(node), block);  // copied as written, not evaluated
        return;
      }
      // The macro expression is jumped over so that a quote or percent sign inside it does not
      // change the state of the model text around it.
      skip_macro_syntax(end(node));
      add_text(start(node), at, block);
      Stmt *s = program_.new_stmt(Stmt::Kind::kEval, file_, at);
      s->expr = read_expr(kids[1], 0);
      block.push_back(s);
    } else if (is(node, sym_.directive)) {
      // Called for its side effect, with the result ignored: it brings the scan up to the
      // directive, so that the state is right before the directive's line is skipped.
      in_model_comment(start(node));
      skip_macro_syntax(line_after(start(node)));
      TSNode inner = ts_node_named_child(node, 0);
      if (is(inner, sym_.directive_one_line)) {
        block.push_back(read_one_line(inner, end(node)));
      } else {
        // Blocks count towards the nesting limit, one-line directives do not. The check comes
        // before the body is read, so the recursion stops at the limit.
        check_depth(depth + 1, start(inner), "directives");
        block.push_back(read_multiline(ts_node_named_child(inner, 0), end(node), depth + 1));
      }
    }
  }

  // The directive's keyword is hidden, so it is taken from the bytes between "@#" and the next
  // child, or up to the end of the node if there is none, as for a bare @#echomacrovars.
  Stmt *read_one_line(TSNode node, uint32_t line_end) {
    auto kids = children(node);
    uint32_t at = end(kids[0]) - 2;
    std::string keyword = word_between(end(kids[0]), kids.size() > 1 ? start(kids[1]) : end(node));
    // The kind is a placeholder that the matching branch below replaces; an unknown keyword
    // throws, so no statement leaves here with it.
    Stmt *s = program_.new_stmt(Stmt::Kind::kText, file_, at);
    s->line_end = line_end;
    if (keyword == "include" || keyword == "includepath" || keyword == "echo" || keyword == "error") {
      s->kind = keyword == "include"       ? Stmt::Kind::kInclude
                : keyword == "includepath" ? Stmt::Kind::kIncludePath
                : keyword == "echo"        ? Stmt::Kind::kEcho
                                           : Stmt::Kind::kError;
      s->expr = read_expr(kids[1], 0);
    } else if (keyword == "define") {
      read_define(kids, s);
    } else if (keyword == "echomacrovars") {
      s->kind = Stmt::Kind::kEchoMacroVars;
      // Both parts are optional. A "(" is enough to set `save`; without a list, `names` stays
      // empty.
      for (TSNode kid : kids) {
        if (is(kid, sym_.lparen)) s->save = true;
        if (is(kid, sym_.identifier_list)) s->names = identifiers(kid);
      }
    } else if (keyword == "line") {
      s->kind = Stmt::Kind::kLine;
      std::string quoted = node_text(kids[1]);
      // Drops the opening and closing quotes and leaves the characters between them as written.
      s->line_file = quoted.substr(1, quoted.size() - 2);
      s->line_number = parse_number(node_text(kids[2]));
      s->expr = nullptr;
    } else {
      fail(at, "unknown directive '" + keyword + "'");
    }
    return s;
  }

  // Children are "@#", the target, "=" and the value. A plain symbol defines a variable, and any
  // other target is read as a function with its parameters.
  void read_define(const std::vector<TSNode> &kids, Stmt *s) {
    TSNode target = kids[1];
    if (is(target, sym_.symbol)) {
      s->kind = Stmt::Kind::kDefine;
      s->name = node_text(target);
      // A define without a value has fewer than four children and gets a null expression, which
      // users of the statement must expect.
      s->expr = kids.size() > 3 ? read_expr(kids[3], 0) : nullptr;
      return;
    }
    s->kind = Stmt::Kind::kDefineFunction;
    auto parts = children(target);
    s->name = node_text(parts[0]);
    for (TSNode part : parts)
      if (is(part, sym_.function_args)) s->names = symbols(part);
    s->expr = read_expr(kids[3], 0);
    // Keeps the definition as written from the function's name to the end of its body, for example
    // "f(x) = x + 1", without the directive keyword.
    s->source = std::string(text_.substr(start(target), end(kids[3]) - start(target)));
    for (size_t i = 0; i < s->names.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (s->names[i] == s->names[j]) fail(start(target), "parameter '" + s->names[i] + "' given twice");
  }

  // The names of a left-recursive list (identifier_list, function_args), in order, without recursion.
  std::vector<std::string> left_list(TSNode list, TSSymbol list_type) {
    // The outermost node holds the last name, so names are gathered backwards. For "a, b, c" the
    // loop pushes c, then b and a from the innermost pair, and the return reverses them. An
    // innermost node with a single child pushes just that name.
    std::vector<std::string> reversed;
    for (;;) {
      auto kids = children(list);
      TSNode last = kids.back();
      reversed.push_back(node_text(last));
      if (kids.size() == 1 || !is(kids[0], list_type)) {
        if (kids.size() > 1) reversed.push_back(node_text(kids[0]));
        break;
      }
      list = kids[0];
    }
    return {reversed.rbegin(), reversed.rend()};
  }
  std::vector<std::string> identifiers(TSNode list) { return left_list(list, sym_.identifier_list); }
  std::vector<std::string> symbols(TSNode list) { return left_list(list, sym_.function_args); }

  // Takes the loop or conditional node itself. Its last child is the closing directive, whose
  // start marks the end of the last body.
  Stmt *read_multiline(TSNode node, uint32_t line_end, uint32_t depth) {
    auto kids = children(node);
    uint32_t at = end(kids[0]) - 2;
    if (is(node, sym_.for_)) return read_for(kids, at, line_end, depth);
    Stmt::Kind kind = is(node, sym_.if_)     ? Stmt::Kind::kIf
                      : is(node, sym_.ifdef) ? Stmt::Kind::kIfdef
                                             : Stmt::Kind::kIfndef;
    Stmt *s = program_.new_stmt(kind, file_, at);
    s->line_end = line_end;
    for (TSNode kid : kids)
      if (is(kid, sym_.if_list)) read_if_list(kid, start(kids.back()), s, depth);
    return s;
  }

  Stmt *read_for(const std::vector<TSNode> &kids, uint32_t at, uint32_t line_end, uint32_t depth) {
    Stmt *s = program_.new_stmt(Stmt::Kind::kFor, file_, at);
    s->line_end = line_end;
    // Expressions before the first body statement form the header: the loop names, the values to
    // go through, and a third one if there is a "when". "@#for (i, j) in pairs when i != j" gives
    // three.
    std::vector<TSNode> header, body;
    for (TSNode kid : kids) {
      if (is(kid, sym_.expr) && body.empty()) header.push_back(kid);
      if (is(kid, sym_.statement)) body.push_back(kid);
    }
    loop_names(header[0], s->names, s->names_tuple);
    s->expr = read_expr(header[1], 0);
    if (header.size() > 2) s->condition = read_expr(header[2], 0);
    // The body starts on the line after the header's last expression, so the header's own line end
    // is not output.
    read_block(body, line_after(end(header.back())), start(kids.back()), s->body, depth);
    return s;
  }

  // Flattens the branches into source order. Order matters, since each body ends where the next
  // branch starts and the last one ends at `closing`.
  void read_if_list(TSNode if_list, uint32_t closing, Stmt *s, uint32_t depth) {
    auto parts = children(if_list);
    // if_list1 nests each "elseif" one level further out: walk down to the first branch.
    std::vector<TSNode> branches;
    // For an if A, elseif B, elseif C the walk collects C, then B, and stops at A; reversing gives
    // A, B, C. The else hangs on if_list itself as a second child and is added afterwards.
    TSNode first = parts[0];
    for (;;) {
      auto kids = children(first);
      if (!is(kids[0], sym_.if_list1)) break;
      branches.push_back(kids[1]);
      first = kids[0];
    }
    branches.push_back(first);
    std::reverse(branches.begin(), branches.end());
    if (parts.size() > 1) branches.push_back(parts[1]);
    for (size_t i = 0; i < branches.size(); ++i) {
      uint32_t to = i + 1 < branches.size() ? start(branches[i + 1]) : closing;
      // Only the first branch of @#ifdef and @#ifndef takes a name; any elseif after it has an
      // ordinary condition.
      s->branches.push_back(read_branch(branches[i], to, i == 0 && s->kind != Stmt::Kind::kIf, depth));
    }
  }

  // A branch (the first, an elseif or the else) whose body ends at byte `to`.
  Branch read_branch(TSNode node, uint32_t to, bool name_only, uint32_t depth) {
    Branch branch;
    auto kids = children(node);
    std::vector<TSNode> body;
    // An else has no expression, so its header ends with its first child and the body starts on
    // the line after that. Neither a condition nor a name is set for it.
    TSNode header_last = kids[0];
    bool seen_condition = false;
    for (TSNode kid : kids) {
      if (is(kid, sym_.statement)) {
        body.push_back(kid);
      } else if (is(kid, sym_.expr) && !seen_condition) {
        header_last = kid;
        seen_condition = true;
      }
    }
    // loop_names accepts a plain or parenthesized name and throws on other expressions; a tuple
    // passes it and is refused separately here.
    if (seen_condition && name_only) {
      std::vector<std::string> names;
      bool tuple = false;
      loop_names(header_last, names, tuple, "@#ifdef and @#ifndef take a name");
      if (tuple) fail(start(header_last), "@#ifdef and @#ifndef take a name");
      branch.defined_name = names[0];
    } else if (seen_condition) {
      branch.condition = read_expr(header_last, 0);
    }
    read_block(body, line_after(end(header_last)), to, branch.body, depth);
    return branch;
  }

  // A name or a tuple of names, as loop variables stand.
  void loop_names(TSNode expr, std::vector<std::string> &names, bool &tuple,
                  const char *complaint = "a loop variable must be a name or a tuple of names") {
    // Removes the single-child wrappers so that a bare name shows up as a primary_expr holding one
    // symbol. Something like "a + b" stays an oper_expr and ends in the complaint.
    TSNode primary = unwrap(expr);
    auto kids = children(primary);
    if (is(primary, sym_.primary_expr) && kids.size() == 1 && is(kids[0], sym_.symbol)) {
      names.push_back(node_text(kids[0]));
      return;
    }
    // Comparing the start bytes tells "(a, b)" from "max(a, b)": in the second the hidden function
    // name makes the node start before its first child.
    if (is(primary, sym_.primary_expr) && is(kids[0], sym_.lparen) && start(kids[0]) == start(primary)) {
      tuple = true;
      for (TSNode kid : kids) {
        if (!is(kid, sym_.expr)) continue;
        TSNode inner = unwrap(kid);
        auto inner_kids = children(inner);
        // Each element must be a bare name; nested tuples such as "((a, b), c)" are refused.
        if (!is(inner, sym_.primary_expr) || inner_kids.size() != 1 || !is(inner_kids[0], sym_.symbol))
          fail(start(kid), complaint);
        names.push_back(node_text(inner_kids[0]));
      }
      // Three children are "(", the name and ")". "(x,)" has a comma as a fourth child and remains
      // a tuple of one name.
      if (kids.size() == 3) tuple = false;  // "(x)": a name in parentheses
      return;
    }
    fail(start(expr), complaint);
  }

  // Goes through expr and oper_expr nodes of one child down to what they wrap.
  TSNode unwrap(TSNode node) {
    for (;;) {
      if (!is(node, sym_.expr) && !is(node, sym_.oper_expr)) return node;
      auto kids = children(node);
      if (kids.size() != 1) return node;
      node = kids[0];
    }
  }

  // ---- Expressions ---------------------------------------------------------------------------

  static bool binary_op(std::string_view op, BinaryOp &out) {
    // "^" is left out on purpose: it associates to the right, so a power must fall through to
    // read_prefix instead of joining a chain. `out` is untouched when nothing matches.
    static const std::pair<const char *, BinaryOp> table[] = {
        {"+", BinaryOp::kAdd},   {"-", BinaryOp::kSub},    {"*", BinaryOp::kMul}, {"/", BinaryOp::kDiv},
        {"|", BinaryOp::kBitOr}, {"&", BinaryOp::kBitAnd}, {"==", BinaryOp::kEq}, {"!=", BinaryOp::kNe},
        {"<", BinaryOp::kLt},    {">", BinaryOp::kGt},     {"<=", BinaryOp::kLe}, {">=", BinaryOp::kGe},
        {"&&", BinaryOp::kAnd},  {"||", BinaryOp::kOr}};
    for (auto &[text, value] : table)
      if (op == text) {
        out = value;
        return true;
      }
    return false;
  }

  // Whether `node` (expr or oper_expr) is a left-associative binary operation; its operator and operands.
  bool left_binary(TSNode node, BinaryOp &op, TSNode &left, TSNode &right, uint32_t &op_byte) {
    auto kids = children(node);
    // "in" is a hidden keyword, so an expr with two children is a membership test. Its op_byte is
    // then the start of the right operand, as there is no operator node to point at.
    if (is(node, sym_.expr) && kids.size() == 2) {
      op = BinaryOp::kIn;
    } else if (kids.size() == 3 && !ts_node_is_named(kids[1]) && binary_op(ts_node_type(kids[1]), op) &&
               ts_node_is_named(kids[0])) {
    } else {
      return false;
    }
    left = kids[0];
    right = kids.back();
    op_byte = start(kids[1]);
    return true;
  }

  // Reads an expression; chains of left-associative operators are read in a loop, so that a sum
  // of a hundred thousand terms needs no deep recursion.
  const Expr *read_expr(TSNode node, uint32_t depth) {
    // One step of the chain, kept while the loop walks down the left side of the tree.
    struct Operation {
      BinaryOp op;
      uint32_t op_byte;
      TSNode right;
    };
    std::vector<Operation> rest;
    for (;;) {
      BinaryOp op;
      TSNode left, right;
      uint32_t op_byte = 0;
      // The tree for a - b + c is (a - b) + c. The loop stores "+ c", then "- b", and ends at a;
      // walking `rest` backwards restores the order.
      if ((is(node, sym_.expr) || is(node, sym_.oper_expr)) && left_binary(node, op, left, right, op_byte)) {
        rest.push_back({op, op_byte, right});
        node = left;
        continue;
      }
      auto kids = children(node);
      // Single-child wrappers carry no meaning and are passed through without using up depth.
      if ((is(node, sym_.expr) || is(node, sym_.oper_expr)) && kids.size() == 1) {
        node = kids[0];
        continue;
      }
      break;
    }
    const Expr *first = read_operand(node, depth);
    if (rest.empty()) return first;
    // ops[i] stands between args[i] and args[i + 1], so there is one operator fewer than operands.
    // a * b + c becomes one flat chain as well, while in a + b * c the product is a chain of its
    // own as the second operand. The chain must therefore be applied strictly from left to right.
    Expr *chain = program_.new_expr(Expr::Kind::kChain, file_, first->byte);
    chain->args.push_back(first);
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
      chain->ops.push_back(it->op);
      chain->op_bytes.push_back(it->op_byte);
      chain->args.push_back(read_expr(it->right, depth));
    }
    return chain;
  }

  // Receives what read_expr could not unfold: a range, a prefix or power operation, or a primary.
  const Expr *read_operand(TSNode node, uint32_t depth) {
    if (is(node, sym_.colon_expr)) {
      auto kids = children(node);
      Expr *e = program_.new_expr(Expr::Kind::kRange, file_, start(node));
      // Taking the named children drops the ":" tokens, so 1:5 has the arguments 1 and 5.
      for (TSNode kid : kids)
        if (ts_node_is_named(kid)) e->args.push_back(read_expr(kid, depth));
      return e;
    }
    if (is(node, sym_.oper_expr)) return read_prefix(node, depth);
    if (is(node, sym_.primary_expr)) return read_primary(node, depth);
    fail(start(node), std::string("unexpected '") + ts_node_type(node) + "' in an expression");
  }

  // Prefix operators, conversions and the right-associative power.
  const Expr *read_prefix(TSNode node, uint32_t depth) {
    // Each prefix or power adds a level, because both are read by recursion: "--x" uses two, and a
    // ^ b ^ c goes one deeper for b ^ c.
    check_depth(depth + 1, start(node), "expression");
    auto kids = children(node);
    Expr *e = program_.new_expr(Expr::Kind::kNot, file_, start(node));
    if (kids.size() == 3 && is(kids[1], sym_.caret)) {
      e->kind = Expr::Kind::kPower;
      e->args = {read_expr(kids[0], depth + 1), read_expr(kids[2], depth + 1)};
      e->op_bytes = {start(kids[1])};
      return e;
    }
    // A conversion such as "(real) x" starts with a parenthesis and its type is a hidden keyword
    // between "(" and ")". The operand is the last child, as it is for the other prefixes.
    if (is(kids[0], sym_.lparen)) {
      e->kind = Expr::Kind::kConvert;
      std::string type = word_between(end(kids[0]), start(kids[1]));
      static const std::pair<const char *, Conversion> table[] = {{"bool", Conversion::kBool},
                                                                  {"real", Conversion::kReal},
                                                                  {"string", Conversion::kString},
                                                                  {"tuple", Conversion::kTuple},
                                                                  {"array", Conversion::kArray}};
      for (auto &[name, conversion] : table)
        if (type == name) e->conversion = conversion;
    } else {
      e->kind = is(kids[0], sym_.bang)    ? Expr::Kind::kNot
                : is(kids[0], sym_.minus) ? Expr::Kind::kNegate
                                          : Expr::Kind::kPlus;
    }
    e->args.push_back(read_expr(kids.back(), depth + 1));
    return e;
  }

  // Accepts d as an exponent letter and "inf" and "nan" in any case. "1.5d3" becomes "1.5e3" and
  // gives 1500.
  static double parse_number(const std::string &text) {
    std::string t = text;
    for (char &c : t)
      if (c == 'd' || c == 'D') c = 'e';
    std::string lower;
    for (char c : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "inf") return HUGE_VAL;
    if (lower == "nan") return std::strtod("nan", nullptr);
    return std::strtod(t.c_str(), nullptr);
  }

  const Expr *read_primary(TSNode node, uint32_t depth) {
    auto kids = children(node);
    TSNode first = kids[0];
    uint32_t at = start(node);
    // One child means a literal or a name. These are leaves, so they need no depth check.
    if (kids.size() == 1) {
      Expr *e = program_.new_expr(Expr::Kind::kLiteral, file_, at);
      std::string text = node_text(first);
      if (is(first, sym_.number)) {
        e->literal = Value::real(parse_number(text));
      } else if (is(first, sym_.boolean)) {
        // word_between lowers the case, so "True" and "TRUE" count as true as well.
        e->literal = Value::boolean(word_between(start(first), end(first)) == "true");
      } else if (is(first, sym_.quoted_string)) {
        // The surrounding quotes are cut off; nothing inside is unescaped.
        e->literal = Value::string(text.substr(1, text.size() - 2));
      } else {
        // Whatever is not a literal is a name, so the kind set above is replaced.
        e->kind = Expr::Kind::kName;
        e->name = text;
      }
      return e;
    }
    check_depth(depth + 1, at, "expression");
    ++depth;
    // A "(" at the very start of the node is a parenthesized expression or a tuple. If the node
    // starts earlier, a hidden function name stands before the parenthesis, and that is handled
    // last.
    if (is(first, sym_.lparen) && start(first) == at) return read_parenthesized(kids, at, depth);
    if (is(first, sym_.lbracket)) return read_bracketed(kids, at, depth);
    if (is(first, sym_.identifier)) {
      Expr *e =
          program_.new_expr(is(kids[1], sym_.lparen) ? Expr::Kind::kCall : Expr::Kind::kIndex, file_, at);
      e->name = node_text(first);
      for (TSNode kid : kids)
        if (is(kid, sym_.expr)) e->args.push_back(read_expr(kid, depth));
      return e;
    }
    // A built-in function or defined(): its name is a hidden keyword before the "(".
    std::string name = word_between(at, start(first));
    // The argument is stored as a name and not read as an expression, so reading it does not
    // involve the variable's value.
    if (name == "defined") {
      Expr *e = program_.new_expr(Expr::Kind::kDefined, file_, at);
      e->name = node_text(kids[1]);
      return e;
    }
    Expr *e = program_.new_expr(Expr::Kind::kBuiltin, file_, at);
    e->builtin = builtin_named(name, at);
    e->name = name;
    for (TSNode kid : kids)
      if (is(kid, sym_.expr)) e->args.push_back(read_expr(kid, depth));
    return e;
  }

  Builtin builtin_named(const std::string &name, uint32_t at) {
    // The position in this table is cast to Builtin, so it must keep the order of that enum:
    // "length" is 0, "exp" is 7. A name added or moved here needs the same change there. Names are
    // in lower case because word_between lowers what it reads.
    static const char *const names[] = {
        "length", "isempty", "isboolean", "isreal",  "isstring", "istuple", "isarray", "exp",  "log",
        "ln",     "log10",   "sin",       "cos",     "tan",      "asin",    "acos",    "atan", "sqrt",
        "cbrt",   "sign",    "floor",     "ceil",    "trunc",    "sum",     "erf",     "erfc", "gamma",
        "lgamma", "round",   "normpdf",   "normcdf", "max",      "min",     "mod"};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
      if (name == names[i]) return static_cast<Builtin>(i);
    fail(at, "unknown function '" + name + "'");
  }

  // "(e)", "(e,)", "(e, f, ...)".
  const Expr *read_parenthesized(const std::vector<TSNode> &kids, uint32_t at, uint32_t depth) {
    // The comma makes the tuple, not the number of elements: "(e,)" is a tuple of one, while "(e)"
    // yields the inner expression itself without a node for the parentheses.
    bool comma = false;
    for (TSNode kid : kids) comma = comma || is(kid, sym_.comma);
    if (!comma) return read_expr(kids[1], depth);
    Expr *e = program_.new_expr(Expr::Kind::kTuple, file_, at);
    for (TSNode kid : kids)
      if (is(kid, sym_.expr)) e->args.push_back(read_expr(kid, depth));
    return e;
  }

  // "[]", "[e, ...]", "[e for x in xs when c]", "[x in xs when c]".
  const Expr *read_bracketed(const std::vector<TSNode> &kids, uint32_t at, uint32_t depth) {
    std::vector<TSNode> exprs;
    bool comma = false;
    for (TSNode kid : kids) {
      if (is(kid, sym_.expr)) exprs.push_back(kid);
      comma = comma || is(kid, sym_.comma);
    }
    // The word between the first two expressions tells the forms apart: "for" in a comprehension,
    // "in" in a filter.
    std::string keyword = exprs.size() >= 2 ? word_between(end(exprs[0]), start(exprs[1])) : "";
    // The comma test comes first, so a list with commas is an array whatever its elements are. An
    // empty pair of brackets gives an array without arguments.
    if (comma || exprs.size() <= 1 || (keyword != "for" && keyword != "in")) {
      Expr *e = program_.new_expr(Expr::Kind::kArray, file_, at);
      for (TSNode x : exprs) e->args.push_back(read_expr(x, depth));
      return e;
    }
    if (keyword == "for") {
      // The source order is element, names, values and an optional condition. The names go to
      // `names`, so args holds the element, the values and then the condition if there is one.
      Expr *e = program_.new_expr(Expr::Kind::kComprehension, file_, at);
      loop_names(exprs[1], e->names, e->names_tuple);
      e->args.push_back(read_expr(exprs[0], depth));
      e->args.push_back(read_expr(exprs[2], depth));
      if (exprs.size() > 3) e->args.push_back(read_expr(exprs[3], depth));
      return e;
    }
    // In a filter the names come first and also stand for the element, so args holds just the
    // values and the condition.
    Expr *e = program_.new_expr(Expr::Kind::kFilter, file_, at);
    loop_names(exprs[0], e->names, e->names_tuple);
    e->args.push_back(read_expr(exprs[1], depth));
    e->args.push_back(read_expr(exprs[2], depth));
    return e;
  }
};

}  // namespace

// Appends to `program`, which is left partly filled if a MacroError is thrown. The reader is a
// temporary, and names and strings are copied out of `text`; text statements keep byte offsets
// into it.
void read_program(TSNode root, std::string_view text, uint32_t file, uint32_t max_nesting, Program &program) {
  Reader(root, text, file, max_nesting, program, symbols_of(ts_node_language(root))).read_file(root);
}

}  // namespace vorlane
