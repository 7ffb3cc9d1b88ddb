# Shared by the scripts: the project root, the tools that scripts/setup found, the grammars.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
grammars=(main macro)
declare -A language_of=([main]=vorlane [macro]=vorlane_macro)

load_env() {
  [[ -f $root/.deps/env.sh ]] || { echo "$(basename "$0"): run scripts/setup first" >&2; exit 2; }
  # shellcheck source=/dev/null
  source "$root/.deps/env.sh"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Configures and builds into build/ (with the C++ tests when $1 is ON).
build_project() {
  local tests=${1:-ON}
  cmake -S "$root" -B "$root/build" -DTREE_SITTER_PREFIX="$TREE_SITTER_PREFIX" -DVORLANE_TESTS="$tests" >/dev/null
  cmake --build "$root/build" -j "$jobs"
}
