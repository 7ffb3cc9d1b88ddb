; The plain text between directives and interpolations is model-language source. Its pieces
; are parsed together as one document, so that a statement cut by a directive or an
; interpolation ("var @{names} i;", a loop inside a model block) still reads as one.
((text) @injection.content
  (#set! injection.language "vorlane")
  (#set! injection.combined))
