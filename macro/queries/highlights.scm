; Highlights of the macro language.
;
; Plain text is left alone here: the injections hand it to the model language. The keywords
; after "@#" and inside expressions are hidden tokens, so, as in the model language, a keyword
; is highlighted through the smallest node that spans it while every visible part inside that
; node gets its own capture; what keeps the outer capture is the keyword text.
;
; - A one-line directive ("@#define", "@#include", "@#echo", ...) and the "@#elseif" and
;   "@#else" heads are captured whole as @keyword.
; - Loops and conditionals span their bodies, which are mostly plain text: capturing them whole
;   would paint that text too in hosts that do not run the injection. There only the "@#"
;   tokens are @keyword here; the words "for", "in", "endfor", "if", "ifdef", "ifndef" and "endif"
;   are text of the directive node that no child covers, and editors/generate paints them as
;   keywords for each editor (see docs/editors.md).
; - In expressions: a built-in call is @function.builtin (its first child is "(" and its text
;   starts with a letter), a conversion "(bool)" ... @type.builtin. Binary expressions and
;   bracketed forms are @keyword: an operator token has its own capture, so only the hidden
;   "in", "for" and "when" keep it (a query cannot tell the "in" test from the other binary
;   nodes, since anchors pass over anonymous tokens).
;
; No two patterns capture the same node.

(directive_one_line) @keyword

[
  (elseif_begin)
  (else_begin)
] @keyword

"@#" @keyword

[
  "@{"
  "}"
] @punctuation.special

; Bracketed forms and binary expressions come before the names: Neovim lets the earlier of two
; patterns win where their captures start together, and `names` in "@{names[1]}" is a name.
(expr (expr) (expr)) @keyword

(primary_expr "[") @keyword

; Names
; -----

[
  (directive_one_line (symbol) @variable)
  (primary_expr (symbol) @variable)
]

(identifier_list (identifier) @variable)

(function (identifier) @function)

(function_args (symbol) @variable.parameter)

(primary_expr (identifier) @function "(")

(primary_expr (identifier) @variable "[")

(primary_expr "(" . (identifier) @variable)

; Expressions
; -----------

((primary_expr . "(") @function.builtin
  (#match? @function.builtin "^[A-Za-z]"))

(oper_expr "(" . ")") @type.builtin

(boolean) @boolean

(number) @number

(quoted_string) @string

(line_comment) @comment

(line_continuation) @punctuation.special

[
  "!" "-" "+" "*" "/" "^" "|" "&" ":"
  "==" "!=" "<" ">" "<=" ">=" "&&" "||"
  "="
] @operator

[
  "(" ")" "[" "]"
] @punctuation.bracket

"," @punctuation.delimiter
