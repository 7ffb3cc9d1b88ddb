; Scopes and definitions of the macro language.
;
; Macro variables and functions defined by "@#define" hold for the rest of the file. A loop is
; a scope for its loop variable (a name, or the names of a tuple such as "(i, r)"), which sees
; the file's names.

[
  (source_file)
  (for)
] @local.scope

(directive_one_line (symbol) @local.definition)

(directive_one_line (function (identifier) @local.definition))

(for . (expr (oper_expr (primary_expr (symbol) @local.definition))))

(for . (expr (oper_expr (primary_expr (expr (oper_expr (primary_expr (symbol) @local.definition)))))))

; Uses: names in expressions, callees, indexed names, the argument of "defined" and the
; names listed by "@#echomacrovars".
(symbol) @local.reference

(primary_expr (identifier) @local.reference)

(identifier_list (identifier) @local.reference)
