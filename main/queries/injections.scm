; A TeX name is inline mathematics, dollar signs included.
((tex_name) @injection.content
  (#set! injection.language "latex"))

; Lines of the host language that the model file passes through as they stand.
((native_statement) @injection.content
  (#set! injection.language "matlab"))
