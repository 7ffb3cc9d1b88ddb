#ifndef TREE_SITTER_VORLANE_MACRO_H_
#define TREE_SITTER_VORLANE_MACRO_H_

typedef struct TSLanguage TSLanguage;

#ifdef __cplusplus
extern "C" {
#endif

/* The macro language; link with -ltree-sitter-vorlane_macro. */
const TSLanguage *tree_sitter_vorlane_macro(void);

#ifdef __cplusplus
}
#endif

#endif  // TREE_SITTER_VORLANE_MACRO_H_
