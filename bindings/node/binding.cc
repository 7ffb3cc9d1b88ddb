#include <napi.h>

typedef struct TSLanguage TSLanguage;

extern "C" const TSLanguage *tree_sitter_vorlane(void);
extern "C" const TSLanguage *tree_sitter_vorlane_macro(void);

// node-tree-sitter accepts an external as a language only with this tag
// ("tree-sitter", "language" hashed with BLAKE2).
const napi_type_tag LANGUAGE_TYPE_TAG = {0x8AF2E5212AD58ABF, 0xD5006CAD83ABBA16};

// One export per grammar: { name, language }, the shape a single-grammar package exports.
static Napi::Object Grammar(Napi::Env env, const char *name, const TSLanguage *language) {
  auto grammar = Napi::Object::New(env);
  grammar["name"] = Napi::String::New(env, name);
  auto external = Napi::External<TSLanguage>::New(env, const_cast<TSLanguage *>(language));
  external.TypeTag(&LANGUAGE_TYPE_TAG);
  grammar["language"] = external;
  return grammar;
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports["vorlane"] = Grammar(env, "vorlane", tree_sitter_vorlane());
  exports["vorlane_macro"] = Grammar(env, "vorlane_macro", tree_sitter_vorlane_macro());
  return exports;
}

NODE_API_MODULE(tree_sitter_vorlane_binding, Init)
