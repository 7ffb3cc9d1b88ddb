; Tags of the macro language: macro variables and functions defined by "@#define", and calls
; of defined functions.

(directive_one_line (symbol) @name) @definition.macro

(directive_one_line (function (identifier) @name)) @definition.function

(primary_expr (identifier) @name "(") @reference.call
