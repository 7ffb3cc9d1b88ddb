; Folds of the macro language: loops and conditionals, and each "@#elseif" and "@#else"
; branch of a conditional.

[
  (for)
  (if)
  (ifdef)
  (ifndef)
  (elseif)
  (else)
] @fold
