#!/usr/bin/env bash
# Builds the Node binding and tree-sitter's Node module with node-gyp against the machine's Node
# headers (nothing is downloaded), places the binding as the package's prebuilt binary
# (prebuilds/<platform>-<arch>/tree-sitter-vorlane.node, which node-gyp-build loads and npm pack
# carries, so that installing the package compiles nothing), then runs the binding's tests with
# that module as host.
# Expects the npm packages to be in place (`npm ci --ignore-scripts`, as scripts/setup does).
#
# Usage: bindings/node/test.sh [BUILD_DIR]      (default: build/node/, beside the CMake build)
# Environment: NODEDIR, the folder with include/node/ (default /usr); NODE_GYP, a node-gyp script.
#
# node-gyp always builds into build/ beside binding.gyp and cleans it first on a rebuild; at the top
# of this repository build/ is the CMake build. So the binding is built in BUILD_DIR, a folder of
# links to the sources, and found there by node-gyp-build through TREE_SITTER_VORLANE_PREBUILD.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/build/node}
nodedir=${NODEDIR:-/usr}
say() { printf 'node binding: %s\n' "$*"; }
fail() { printf 'node binding: %s\n' "$*" >&2; exit 1; }

[[ -f $nodedir/include/node/node_api.h && -f $nodedir/include/node/common.gypi ]] ||
  fail "no Node headers under $nodedir/include/node (set NODEDIR)"
for m in tree-sitter node-addon-api node-gyp-build; do
  [[ -f $root/node_modules/$m/package.json ]] || fail "node_modules/$m is missing: run npm ci --ignore-scripts"
done

# node-gyp: the one given, else the one npm carries, else one on PATH (Debian packages it apart).
find_node_gyp() {
  local npm_dir
  if [[ -n ${NODE_GYP:-} ]]; then echo "$NODE_GYP"; return; fi
  if npm_dir=$(dirname "$(readlink -f "$(command -v npm)")")/.. &&
    [[ -f $npm_dir/node_modules/node-gyp/bin/node-gyp.js ]]; then
    echo "$npm_dir/node_modules/node-gyp/bin/node-gyp.js"
  elif [[ -f /usr/share/nodejs/node-gyp/bin/node-gyp.js ]]; then
    echo /usr/share/nodejs/node-gyp/bin/node-gyp.js
  else
    command -v node-gyp || return 1
  fi
}
node_gyp_js=$(find_node_gyp) || fail "node-gyp not found (set NODE_GYP)"
jobs=$(nproc 2>/dev/null || echo 2)

# Configures once (node-gyp writes build/ in the current folder), then builds incrementally.
gyp_build() {
  local dir=$1
  (
    cd "$dir"
    if [[ ! -f build/Makefile || binding.gyp -nt build/Makefile ]]; then
      node "$node_gyp_js" configure --nodedir="$nodedir" --loglevel=warn
    fi
    node "$node_gyp_js" build --nodedir="$nodedir" --jobs="$jobs" --loglevel=warn
  ) >"$out/gyp.log" 2>&1 || { cat "$out/gyp.log" >&2; fail "node-gyp failed in $dir"; }
}

mkdir -p "$out"
out=$(cd "$out" && pwd)
[[ $out != "$root" ]] || fail "BUILD_DIR must not be the top of the repository"
# gyp resolves links to .gyp files and writes each one's makefiles at its path relative to the
# build folder: binding.gyp and node-addon-api (a gyp dependency) are copied in, so that all output
# stays under BUILD_DIR; the sources are linked.
cmp -s "$root/binding.gyp" "$out/binding.gyp" || cp -p "$root/binding.gyp" "$out/binding.gyp"
addon=node_modules/node-addon-api
if ! cmp -s "$root/$addon/package.json" "$out/$addon/package.json"; then
  rm -rf "${out:?}/node_modules" && mkdir -p "$out/node_modules" && cp -a "$root/$addon" "$out/$addon"
fi
for f in package.json bindings include main macro; do
  ln -sfn "$root/$f" "$out/$f"
done

say "building tree-sitter's Node module ($(node -p 'require(process.argv[1]).version' "$root/node_modules/tree-sitter/package.json"))"
gyp_build "$root/node_modules/tree-sitter"
say "building the binding in $out"
gyp_build "$out"

prebuilt=$root/prebuilds/$(node -p 'process.platform + "-" + process.arch')/tree-sitter-vorlane.node
mkdir -p "$(dirname "$prebuilt")"
cp "$out/build/Release/tree_sitter_vorlane_binding.node" "$prebuilt"
say "prebuilt binary: ${prebuilt#"$root"/}"

say "running bindings/node/binding_test.js"
cd "$root"
TREE_SITTER_VORLANE_PREBUILD=$out node --test bindings/node/binding_test.js
