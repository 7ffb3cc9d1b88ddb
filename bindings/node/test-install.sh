#!/usr/bin/env bash
# Installs the package as a user would: what `npm pack` makes, installed by npm into a fresh project
# whose PATH holds node and sh alone (npm runs scripts with sh; no compiler, no make, no Python), so that the install can only
# succeed through the prebuilt binary (bindings/node/test.sh places it in prebuilds/); then loads
# the binding from the installed package and checks that nothing was compiled there.
#
# Usage: bindings/node/test-install.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
say() { printf 'node install: %s\n' "$*"; }
fail() { printf 'node install: %s\n' "$*" >&2; exit 1; }

tuple=$(node -p 'process.platform + "-" + process.arch')
[[ -f $root/prebuilds/$tuple/tree-sitter-vorlane.node ]] ||
  fail "no prebuilds/$tuple/tree-sitter-vorlane.node: run bindings/node/test.sh first"
npm_cli=$(dirname "$(readlink -f "$(command -v npm)")")/npm-cli.js
[[ -f $npm_cli ]] || fail "npm's npm-cli.js not found beside $(command -v npm)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=$(cd "$root" && npm pack --ignore-scripts --silent --pack-destination "$work" | tail -1)
listing=$(tar -tzf "$work/$tarball")
grep -qx "package/prebuilds/$tuple/tree-sitter-vorlane.node" <<<"$listing" ||
  fail "$tarball does not carry prebuilds/$tuple/tree-sitter-vorlane.node"
mkdir "$work/bin" "$work/app"
ln -s "$(command -v node)" "$work/bin/node"
ln -s "$(command -v sh)" "$work/bin/sh"
for tool in cc gcc c++ g++ clang make python3; do
  PATH=$work/bin command -v "$tool" >/dev/null && fail "$tool is on the install's PATH"
done

say "installing $tarball with node and sh alone on PATH"
(cd "$work/app" && echo '{"private": true}' >package.json &&
  PATH=$work/bin node "$npm_cli" install --no-audit --no-fund --prefer-offline --loglevel=error "$work/$tarball") ||
  fail "npm install failed"
installed=$work/app/node_modules/tree-sitter-vorlane
[[ ! -e $installed/build ]] || fail "the install compiled the binding (node_modules/tree-sitter-vorlane/build exists)"
(cd "$work/app" && PATH=$work/bin node -e '
  const binding = require("tree-sitter-vorlane");
  for (const name of ["vorlane", "vorlane_macro"]) {
    if (!binding[name] || !binding[name].language) throw new Error(`no ${name} grammar in the binding`);
  }
  console.log(`node install: the installed package loads ${Object.keys(binding).join(" and ")} from its prebuilt binary`);
') || fail "the installed package does not load"
