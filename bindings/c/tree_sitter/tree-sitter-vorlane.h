#ifndef TREE_SITTER_VORLANE_H_
#define TREE_SITTER_VORLANE_H_

typedef struct TSLanguage TSLanguage;

#ifdef __cplusplus
extern "C" {
#endif

/* The model-description language; link with -ltree-sitter-vorlane. */
const TSLanguage *tree_sitter_vorlane(void);

#ifdef __cplusplus
}
#endif

#endif  // TREE_SITTER_VORLANE_H_
