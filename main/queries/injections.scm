; A TeX name is inline mathematics, dollar signs included.
((tex_name) @injection.content
  (#set! injection.language "latex"))
