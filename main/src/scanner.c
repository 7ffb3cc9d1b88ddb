/*
 * Native-statement scanner.
 *
 * Wherever a statement may begin, a line that cannot begin a statement of
 * the model language (it starts with none of a letter, "_", "@" or a
 * comment) is a native statement: its text, from the first character that
 * is not blank up to the end of its line, is one token. Declined besides:
 * model text that a model block holds, which error recovery offers the
 * scanner too (see below).
 *
 * The scanner keeps no state: every call decides from the input alone.
 */

#include <ctype.h>
#include <stdbool.h>
#include <stdint.h>

#include "tree_sitter/parser.h"

#ifdef __wasm__
/* A WebAssembly host links no C library into a grammar (web-tree-sitter's
 * runtime exports none of <ctype.h>), and with some C headers isalpha would
 * be an import the runtime cannot resolve. So the wasm build answers it
 * itself, as the C locale does: the ASCII letters. Native builds keep
 * calling the C library's. */
static int c_locale_isalpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
#undef isalpha
#define isalpha(c) c_locale_isalpha(c)
#endif

enum TokenType {
  NATIVE_STATEMENT,
};

/* The lexer reports the end of input (and a NUL byte) as 0. Code points are
 * compared as unsigned values, so that a decoding error (-1) is just a
 * character beyond every one tested here. */
static uint32_t peek(const TSLexer *lexer) { return (uint32_t)lexer->lookahead; }

static bool is_end_of_input(uint32_t c) { return c == 0; }

static bool is_blank(uint32_t c) { return c == ' ' || c == '\t'; }

static bool is_line_feed(uint32_t c) { return c == '\n'; }

static bool is_carriage_return(uint32_t c) { return c == '\r'; }

/* A letter or "_" begins a word of the model language: a statement keyword
 * or a name. Only the low eight bits of the code point are tested, with the
 * C runtime's notion of a letter. */
static bool begins_word(uint32_t c) { return c == '_' || isalpha((int)(c & 0xFF)) != 0; }

static void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static void consume(TSLexer *lexer) { lexer->advance(lexer, false); }

/*
 * The look-ahead of a line whose first character decides nothing alone
 * ("[", "#", ";", a quote, a number). It may read on past the line's end
 * (the joint form's does); while it is still on the line, the token's end
 * is marked after every content character, so that a native token still
 * ends where the line does, and a declined one is dropped by returning
 * false.
 */
typedef struct {
  TSLexer *lexer;
  bool past_line_end;
  uint32_t opening; /* the character read before the look-ahead */
} LineLookAhead;

static void look_ahead_consume(LineLookAhead *ahead) {
  uint32_t c = peek(ahead->lexer);
  consume(ahead->lexer);
  if (is_line_feed(c)) {
    ahead->past_line_end = true;
  } else if (!ahead->past_line_end && !is_carriage_return(c)) {
    ahead->lexer->mark_end(ahead->lexer);
  }
}

static bool is_digit(uint32_t c) { return c >= '0' && c <= '9'; }

static bool at_line_end(LineLookAhead *ahead) {
  uint32_t c = peek(ahead->lexer);
  return is_end_of_input(c) || is_line_feed(c);
}

/* Blanks and carriage returns inside the line. */
static void skip_blanks(LineLookAhead *ahead) {
  while (is_blank(peek(ahead->lexer)) || is_carriage_return(peek(ahead->lexer))) look_ahead_consume(ahead);
}

/* An operator or a closing bracket, which text that error recovery meets
 * inside an expression may begin with. (No C library calls here: a
 * WebAssembly host offers a grammar only a few of them.) */
static bool begins_operator(uint32_t c) {
  switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '=':
    case '<':
    case '>':
    case '&':
    case '|':
    case ')':
    case ',':
    case ';':
    case ']': return true;
    default: return false;
  }
}

/* A word; unless `word` is null, its first eight letters, lower-cased,
 * into `word` (room for nine, ended by a NUL). Returns its length. */
static unsigned read_word(LineLookAhead *ahead, char *word) {
  unsigned length = 0;
  while (begins_word(peek(ahead->lexer)) || is_digit(peek(ahead->lexer))) {
    uint32_t c = peek(ahead->lexer);
    if (word != NULL && length < 8) word[length] = (char)(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    length++;
    look_ahead_consume(ahead);
  }
  if (word != NULL) word[length < 8 ? length : 8] = '\0';
  return length;
}

static bool same_text(const char *a, const char *b) {
  while (*a != '\0' && *a == *b) {
    a++;
    b++;
  }
  return *a == *b;
}

/* "=" that is not "==", consumed. */
static bool read_assignment(LineLookAhead *ahead) {
  if (peek(ahead->lexer) != '=') return false;
  look_ahead_consume(ahead);
  return peek(ahead->lexer) != '=';
}

/* A comment that runs to the line end ("%" or "//"), its opening already
 * read; the line feed is left to the caller. */
static void skip_rest_of_line(LineLookAhead *ahead) {
  uint32_t c = peek(ahead->lexer);
  while (!is_end_of_input(c) && !is_line_feed(c)) {
    look_ahead_consume(ahead);
    c = peek(ahead->lexer);
  }
}

/* A block comment, its "/" read and its "*" next. Returns false when the
 * input ends before the closing star and slash. */
static bool skip_block_comment(LineLookAhead *ahead) {
  look_ahead_consume(ahead);
  bool after_star = false;
  for (;;) {
    uint32_t c = peek(ahead->lexer);
    if (is_end_of_input(c)) return false;
    look_ahead_consume(ahead);
    if (after_star && c == '/') return true;
    after_star = c == '*';
  }
}

/* Skips what the grammar allows between two tokens: blanks, line ends and
 * comments. Returns false at a "/" that opens no comment (consumed) or at
 * an unclosed block comment; true in front of any other character. */
static bool skip_gaps(LineLookAhead *ahead) {
  for (;;) {
    uint32_t c = peek(ahead->lexer);
    if (is_blank(c) || is_line_feed(c) || is_carriage_return(c)) {
      look_ahead_consume(ahead);
    } else if (c == '%') {
      skip_rest_of_line(ahead);
    } else if (c == '/') {
      look_ahead_consume(ahead);
      c = peek(ahead->lexer);
      if (c == '/') {
        skip_rest_of_line(ahead);
      } else if (c != '*' || !skip_block_comment(ahead)) {
        return false;
      }
    } else {
      return true;
    }
  }
}

/*
 * The runtime also offers the scanner the input while it recovers from a
 * syntax error, anywhere in the file: inside a model block, before a tag, a
 * model-local definition or the rest of an equation. A token claimed there
 * lands in the error inside the block's list of equations, which nests one
 * level per equation, and hosts that compare an old tree with a new one
 * (editors, on every keystroke) then walk from each later level of the
 * list down to that token: a keystroke costs time in the square of the
 * list's length. So the scanner declines the model text that a block holds
 * and a host line never begins with: tags, local definitions, and the rest
 * of an expression.
 */

/*
 * An equation's tags, "[name = 'e1']" or "[static]", or a tag being typed
 * (the line ends after "[" or its first word), after a "[" read already.
 * Reads no further than the first word and what follows it on the line; a
 * line it declines is left to the joint form's look-ahead.
 */
static bool is_tag(LineLookAhead *ahead) {
  skip_blanks(ahead);
  if (at_line_end(ahead)) return true;
  /* No host bracket of a model file begins with an operator. */
  if (begins_operator(peek(ahead->lexer))) return true;
  if (!begins_word(peek(ahead->lexer))) return false;
  char word[9];
  bool short_word = read_word(ahead, word) <= 8;
  bool is_static_or_dynamic = short_word && (same_text(word, "static") || same_text(word, "dynamic"));
  skip_blanks(ahead);
  if (at_line_end(ahead)) return true;
  uint32_t c = peek(ahead->lexer);
  if (c == ']' || c == ',') return is_static_or_dynamic;
  /* "[a = ...": the host language has no assignment inside brackets; nor
   * does a host line of a model file hold an expression there. */
  return begins_operator(c) && (c != '=' || read_assignment(ahead));
}

/*
 * "#" (read already) begins a model-local definition, "# r = 2 * a;", or a
 * comment of the host language. Model text: "#" alone, or before an
 * operator, or followed by one word and then an operator ("=" or one typed
 * before the rest of an equation) or the line's end (a definition, or one
 * being typed).
 */
static bool is_local_definition(LineLookAhead *ahead) {
  skip_blanks(ahead);
  if (at_line_end(ahead) || begins_operator(peek(ahead->lexer))) return true;
  if (!begins_word(peek(ahead->lexer))) return false;
  read_word(ahead, NULL);
  skip_blanks(ahead);
  return at_line_end(ahead) || begins_operator(peek(ahead->lexer));
}

/*
 * A line that begins with "[" (read already) is native unless it is the
 * joint form `[a, b].prior(...)` of the estimation statements, which the
 * grammar parses: names, commas and gaps lead to "]" and then, after gaps,
 * to ".". The first other character ends the look-ahead, so a native
 * matrix or assignment stops it at once, and it reads no further than the
 * text that could still be the joint form. Returns whether it is.
 */
static bool is_joint_form(LineLookAhead *ahead) {
  for (;;) {
    if (!skip_gaps(ahead)) return false;
    uint32_t c = peek(ahead->lexer);
    if (c == ',') {
      look_ahead_consume(ahead);
    } else if (begins_word(c)) {
      do {
        look_ahead_consume(ahead);
        c = peek(ahead->lexer);
      } while (begins_word(c) || is_digit(c));
    } else {
      break;
    }
  }
  if (peek(ahead->lexer) != ']') return false;
  look_ahead_consume(ahead);
  return skip_gaps(ahead) && peek(ahead->lexer) == '.';
}

/*
 * The body: everything up to the line feed or the end of input. A carriage
 * return is content only if something other than the line end follows it,
 * so the token of a line with CR LF ending is the same as with LF alone.
 * `has_content` says whether the token holds content already; the end is
 * marked after the last content character. Returns whether a token was
 * claimed.
 */
static bool scan_body(TSLexer *lexer, bool has_content) {
  for (;;) {
    uint32_t c = peek(lexer);
    if (is_end_of_input(c) || is_line_feed(c)) break;
    consume(lexer);
    if (is_carriage_return(c)) {
      uint32_t next = peek(lexer);
      if (is_end_of_input(next) || is_line_feed(next)) break;
    }
    has_content = true;
    lexer->mark_end(lexer);
  }
  if (!has_content) return false;
  lexer->result_symbol = NATIVE_STATEMENT;
  return true;
}

/* What may begin host text in the rest of a line after a statement (after
 * `skipped` blanks): a stray ";", a quote, text beyond ASCII, and the
 * outputs of an assignment or a number set apart by a blank. Any other
 * character there (an operator, a parenthesis, "#", a bracket or digit
 * right after the text before it) is the rest of an expression that error
 * recovery skips; on a line of its own it may begin a host line. A quote
 * is left to its own look-ahead: the main lexer reads a string across
 * lines, so a quote it is given must close on its line, or the string
 * would run on through the file; the native token ends the damage at the
 * line's end. */
static bool may_begin_host_text_after_a_statement(uint32_t c, uint32_t skipped) {
  bool set_apart = skipped > 0;
  return c == ';' || c == '\'' || c == '"' || c >= 0x80 || ((c == '[' || is_digit(c)) && set_apart);
}

/* The line to its end, if the look-ahead (after the first character) did
 * not decline it. */
static bool scan_after_look_ahead(TSLexer *lexer, bool (*declines)(LineLookAhead *)) {
  LineLookAhead ahead = {lexer, false, peek(lexer)};
  consume(lexer);
  lexer->mark_end(lexer);
  if (declines(&ahead)) return false;
  if (!ahead.past_line_end) return scan_body(lexer, true);
  /* The line ended before the look-ahead did: the token is the line, up
   * to the end marked on it. */
  lexer->result_symbol = NATIVE_STATEMENT;
  return true;
}

/* ";" (read already) begins a native line only as a stray one after a
 * statement, "x = 1;;": nothing but ";", blanks and a comment follow it on
 * its line. Followed by other text it ends an equation that error recovery
 * skips. */
static bool is_equation_end(LineLookAhead *ahead) {
  for (;;) {
    skip_blanks(ahead);
    uint32_t c = peek(ahead->lexer);
    if (at_line_end(ahead) || c == '%') return false;
    if (c != ';' && c != '/') return true;
    look_ahead_consume(ahead);
    if (c == '/') return peek(ahead->lexer) != '/' && peek(ahead->lexer) != '*';
  }
}

/* A quoted text (its quote read already) closed on its line and followed by
 * "]", "," or ")": the value of a tag or an option. A doubled quote stands
 * for one inside the text. A quote left open on its line is native, so
 * that the damage of an unclosed string ends at the line's end. */
static bool is_quoted_value(LineLookAhead *ahead) {
  for (;;) {
    if (at_line_end(ahead)) return false;
    uint32_t c = peek(ahead->lexer);
    look_ahead_consume(ahead);
    if (c == ahead->opening) {
      if (peek(ahead->lexer) != ahead->opening) break;
      look_ahead_consume(ahead);
    }
  }
  skip_blanks(ahead);
  uint32_t c = peek(ahead->lexer);
  return c == ']' || c == ',' || c == ')';
}

/*
 * A line that begins with a number, "." or "(" (read already) and is an
 * equation or a term of one: it holds an "=" that is none of "==", "<=",
 * ">=", "~=" and "!=", or it holds an operator and ends with ";" ("1/c =
 * b / c(+1);", "0.5 * k(-1);"). A host line of that shape would assign to
 * a number or compute a value and throw it away; "1 + 2" and "1;" stay
 * native. The look-ahead reads to the line's end.
 */
static bool is_equation_text(LineLookAhead *ahead) {
  bool has_operator = false, ends_with_semicolon = false;
  uint32_t previous = ahead->opening;
  while (!at_line_end(ahead)) {
    uint32_t c = peek(ahead->lexer);
    if (c == '%') break;
    look_ahead_consume(ahead);
    if (c == '=' && peek(ahead->lexer) != '=' && previous != '=' && previous != '<' && previous != '>' &&
        previous != '~' && previous != '!') {
      return true;
    }
    if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') has_operator = true;
    if (!is_blank(c) && !is_carriage_return(c)) ends_with_semicolon = c == ';';
    previous = c;
  }
  return has_operator && ends_with_semicolon;
}

static bool is_tag_or_joint_form(LineLookAhead *ahead) { return is_tag(ahead) || is_joint_form(ahead); }

static bool scan_native_statement(TSLexer *lexer) {
  /* Blanks and line ends before the line are skipped (they belong to no
   * token), so a native line is recognised wherever a statement may begin,
   * not only on the rest of the line of the previous token. A carriage
   * return is white space here as it is for the main lexer. `skipped`
   * counts what was skipped on the line. */
  bool crossed_line_feed = false;
  uint32_t skipped = 0;
  uint32_t c = peek(lexer);
  while (is_blank(c) || is_line_feed(c) || is_carriage_return(c)) {
    crossed_line_feed = crossed_line_feed || is_line_feed(c);
    skipped = is_line_feed(c) ? 0 : skipped + 1;
    skip(lexer);
    c = peek(lexer);
  }

  /* The end of input, a comment and a macro-language line are left to the
   * main lexer. */
  if (is_end_of_input(c) || c == '%' || c == '@') return false;

  /* A line that begins with a sign is an equation's next term. */
  if (begins_word(c) || c == '+' || c == '-') return false;
  if (!may_begin_host_text_after_a_statement(c, skipped) && !crossed_line_feed &&
      lexer->get_column(lexer) != skipped) {
    return false;
  }

  if (c == '/') {
    /* A slash followed by "/" or "*" opens a comment. Before anything
     * else it is part of the token but no content of its own: "/" alone
     * on a line is no native statement. */
    consume(lexer);
    c = peek(lexer);
    if (c == '/' || c == '*') return false;
    if (begins_word(c)) return false;
    return scan_body(lexer, false);
  }

  if (c == '[') return scan_after_look_ahead(lexer, is_tag_or_joint_form);
  if (c == '#') return scan_after_look_ahead(lexer, is_local_definition);
  if (c == ';') return scan_after_look_ahead(lexer, is_equation_end);
  if (c == '\'' || c == '"') return scan_after_look_ahead(lexer, is_quoted_value);
  if (is_digit(c) || c == '.' || c == '(') return scan_after_look_ahead(lexer, is_equation_text);
  return scan_body(lexer, false);
}

void *tree_sitter_vorlane_external_scanner_create(void) { return NULL; }

void tree_sitter_vorlane_external_scanner_destroy(void *payload) { (void)payload; }

bool tree_sitter_vorlane_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)payload;
  if (!valid_symbols[NATIVE_STATEMENT]) return false;
  return scan_native_statement(lexer);
}

unsigned tree_sitter_vorlane_external_scanner_serialize(void *payload, char *buffer) {
  (void)payload;
  (void)buffer;
  return 0;
}

void tree_sitter_vorlane_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  (void)payload;
  (void)buffer;
  (void)length;
}
