; Scopes and definitions of the model language.
;
; The file is one scope: "var", "varexo", "varexo_det", "parameters", "trend_var",
; "log_trend_var" and "model_local_variable" declare names for everything below them. A model
; block (and a model_replace block, which holds the same kind of equations) is a scope of its
; own for the local variables that its "#" lines define, and sees the file's names.

[
  (source_file)
  (model)
  (model_replace)
] @local.scope

; Declared names: each element of a declaration list has its symbol directly under one of
; the nested list nodes.
(symbol_list_with_tex_and_partition (symbol) @local.definition)
(symbol_list_with_tex (symbol) @local.definition)

(model_local_variable_definition (symbol) @local.definition)

; Every other name is a use.
(symbol) @local.reference
