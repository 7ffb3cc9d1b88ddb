#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks that a C program and a C++ program find
# both grammars there through pkg-config alone, link their shared libraries and parse with them.
# Usage: bindings/c/test-install.sh BUILD_DIR   (a configured and built CMake folder)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR}
build=$(cd "$build" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }

# The grammars' .pc files are found wherever GNUInstallDirs put the library folder.
pcdir=$(dirname "$(find "$prefix" -path '*/pkgconfig/tree-sitter-vorlane.pc' | head -1)")
[[ -f $pcdir/tree-sitter-vorlane.pc && -f $pcdir/tree-sitter-vorlane_macro.pc ]] ||
  { echo "test-install: no pkg-config files under $prefix" >&2; exit 1; }
export PKG_CONFIG_PATH=$pcdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}
grammars=(tree-sitter-vorlane tree-sitter-vorlane_macro)
for g in "${grammars[@]}"; do
  got=$(pkg-config --variable=prefix "$g")
  [[ $got == "$prefix" ]] || { echo "test-install: $g.pc names prefix '$got', not '$prefix'" >&2; exit 1; }
done

# The grammars need no runtime; the test program does: take the one the build folder was configured
# with (a static archive under TREE_SITTER_PREFIX, or the machine's pkg-config module).
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
runtime_lib=$(cache_value TREE_SITTER_RUNTIME)
if [[ -n $runtime_lib ]]; then
  runtime=(-I"$(cache_value TREE_SITTER_INCLUDE_DIR)" "$runtime_lib")
else
  read -ra runtime <<<"$(pkg-config --cflags --libs tree-sitter)"
fi

cat >"$work/use.c" <<'C'
#include <stdio.h>
#include <string.h>
#include <tree_sitter/api.h>
#include <tree_sitter/tree-sitter-vorlane.h>
#include <tree_sitter/tree-sitter-vorlane_macro.h>

static void show(const char *name, const TSLanguage *language, const char *text) {
  TSParser *parser = ts_parser_new();
  if (!ts_parser_set_language(parser, language)) {
    printf("%s: language rejected\n", name);
    ts_parser_delete(parser);
    return;
  }
  TSTree *tree = ts_parser_parse_string(parser, NULL, text, (uint32_t)strlen(text));
  TSNode root = ts_tree_root_node(tree);
  TSNode first = ts_node_named_child(ts_node_named_child(root, 0), 0);
  printf("%s %s %u %s %s\n", name, ts_node_type(root), ts_node_named_child_count(root),
         ts_node_type(first), ts_node_has_error(root) ? "error" : "ok");
  ts_tree_delete(tree);
  ts_parser_delete(parser);
}

int main(void) {
  show("vorlane", tree_sitter_vorlane(), "var y;\nmodel;\ny = 1;\nend;\n");
  show("vorlane_macro", tree_sitter_vorlane_macro(), "@#define n = 2\nvar x@{n};\n");
  return 0;
}
C

expected='vorlane source_file 2 var ok
vorlane_macro source_file 5 directive ok'
status=0
read -ra flags <<<"$(pkg-config --cflags --libs "${grammars[@]}")"
libdir=$(pkg-config --variable=libdir tree-sitter-vorlane)
for compiler in "${CC:-cc} -x c" "${CXX:-c++} -x c++"; do
  read -ra cmd <<<"$compiler"
  "${cmd[@]}" "$work/use.c" -x none "${flags[@]}" "${runtime[@]}" -Wl,-rpath,"$libdir" -o "$work/use"
  # pkg-config's -l flags must pick the shared libraries, which have to export the entry points.
  for g in "${grammars[@]}"; do
    ldd "$work/use" | grep -q "lib$g\.so => $libdir/" ||
      { echo "test-install ($compiler): not linked against $libdir/lib$g.so" >&2; status=1; }
  done
  got=$("$work/use")
  if [[ $got != "$expected" ]]; then
    printf 'test-install (%s): expected\n%s\ngot\n%s\n' "$compiler" "$expected" "$got" >&2
    status=1
  fi
done
((status == 0)) && echo "test-install: ok (a C and a C++ program built with pkg-config against a fresh install)"
exit $status
