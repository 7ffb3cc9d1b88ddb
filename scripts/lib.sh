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
# $3 sanitizers (empty for none), then the targets to build (default all). The caller's array
# build_options, if set, adds options to the configuration.
build_project() {
  local dir=${1:-$root/build} tests=${2:-ON} sanitize=${3:-}
  shift $(($# < 3 ? $# : 3))
  cmake -S "$root" -B "$dir" -DTREE_SITTER_PREFIX="$TREE_SITTER_PREFIX" -DVORLANE_TESTS="$tests" \
    -DVORLANE_SANITIZE="$sanitize" ${build_options[@]+"${build_options[@]}"} >/dev/null
  cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
}

# The clang build with address and undefined-behaviour sanitizers and the fuzzer's coverage on every
# target (build-asan/): the sanitizer tests run in it and fuzz/run builds its harnesses there, so
# that each library compiles once for both. Builds the targets given (default all).
asan_build=$root/build-asan
build_asan() {
  local build_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORLANE_FUZZ=ON)
  build_project "$asan_build" ON address,undefined "$@"
}
