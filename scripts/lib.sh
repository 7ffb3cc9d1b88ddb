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

# Configures and builds: $1 the build folder (default build/), $2 ON/OFF for the C++ tests,
# $3 sanitizers (empty for none).
build_project() {
  local dir=${1:-$root/build} tests=${2:-ON} sanitize=${3:-}
  cmake -S "$root" -B "$dir" -DTREE_SITTER_PREFIX="$TREE_SITTER_PREFIX" -DVORLANE_TESTS="$tests" \
    -DVORLANE_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
