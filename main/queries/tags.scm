; Tags of the model language: the names that declarations and model-local variables define.
; The definition is the declared symbol itself (the list nodes around it grow with the list),
; and so is @name.

(symbol_list_with_tex_and_partition (symbol) @name @definition.variable)

(symbol_list_with_tex (symbol) @name @definition.variable)

(model_local_variable_definition (symbol) @name @definition.variable)

; Calls of named functions outside the model block (inside it, the call form is also the
; time index of a variable).
(expression
  (namespace_qualified_symbol (symbol) @name)
  "(") @reference.call
