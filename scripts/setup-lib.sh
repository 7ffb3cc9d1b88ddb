# What the pieces of scripts/setup share: messages, Debian packages of this release, packages of other
# Debian suites unpacked under .deps/, and .deps/env.sh.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=$root/.deps
mkdir -p "$deps/bin"

say() { printf 'setup: %s\n' "$*"; }
die() {
  printf 'setup: %s\n' "$*" >&2
  exit 2
}

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Installs those of the given Debian packages of this release that are missing.
apt_updated=""
install_debian_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    say "Debian packages present: $*"
    return
  fi
  say "installing Debian packages: ${missing[*]}"
  if [[ -z $apt_updated ]]; then
    as_root apt-get update -qq
    apt_updated=yes
  fi
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Debian archive address, read from this machine's own apt sources.
archive_uri() {
  local uri
  uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [[ -n $uri ]] || uri=$(awk '$1=="deb"{for(i=2;i<=NF;i++) if($i ~ /^(http|https|ftp|file):/){print $i; exit}}' \
    /etc/apt/sources.list 2>/dev/null || true)
  [[ -n $uri ]] || die "no Debian archive address found in /etc/apt/sources*"
  printf '%s\n' "$uri"
}

# The apt options of a private configuration for one suite (sid, trixie, bookworm-backports, ...), kept
# in .deps/apt/SUITE; the suite's package lists are read once per run of setup (signatures checked
# against Debian's keyring).
declare -A suite_read=()
suite_apt_options() { # $1: suite; sets the array suite_opts
  local suite=$1 dir=$deps/apt/$1
  mkdir -p "$dir"/{etc/sources.list.d,etc/preferences.d,lists/partial,cache,archives/partial}
  # A backports suite holds only what it backports: the rest comes from its release, and the suite's
  # own packages are preferred to the release's.
  local s suites=("$suite")
  [[ $suite != *-backports ]] || suites+=("${suite%-backports}")
  for s in "${suites[@]}"; do
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) $s main"
  done >"$dir/etc/sources.list"
  suite_opts=(-o APT::Default-Release="$suite" -o Dir::Etc="$dir/etc" -o Dir::Etc::sourcelist="$dir/etc/sources.list"
    -o Dir::Etc::sourceparts="$dir/etc/sources.list.d" -o Dir::State::Lists="$dir/lists"
    -o Dir::Cache="$dir/cache" -o Dir::Cache::Archives="$dir/archives"
    -o Dir::State::status=/var/lib/dpkg/status)
  # apt's unprivileged download user cannot write into a folder of ours.
  [[ $(id -u) -ne 0 ]] || suite_opts+=(-o APT::Sandbox::User=root)
  if [[ -z ${suite_read[$suite]:-} ]]; then
    say "reading the package lists of Debian's $suite suite"
    apt-get "${suite_opts[@]}" update -qq
    suite_read[$suite]=yes
  fi
}

# Downloads the given packages (names or apt patterns) of Debian suite $1 and unpacks them all into the
# folder $2 (emptied first), without installing anything into the system.
unpack_from_suite() {
  local suite=$1 dest=$2
  shift 2
  local suite_opts debs=$deps/apt/$suite/debs/$(basename "$dest")
  suite_apt_options "$suite"
  rm -rf "$debs" "$dest"
  mkdir -p "$debs" "$dest"
  (cd "$debs" && apt-get "${suite_opts[@]}" download -qq "$@")
  local f
  for f in "$debs"/*.deb; do
    dpkg -x "$f" "$dest"
  done
  say "unpacked into ${dest#"$root"/}: $(cd "$debs" && ls | sed 's/_.*//' | tr '\n' ' ')"
}

# Downloads the source package $3 (NAME or NAME=VERSION) of Debian suite $1 and unpacks the folders
# $4... of its upstream tarball into the folder $2 (emptied first); Debian's patches are not applied.
unpack_source_from_suite() {
  local suite=$1 dest=$2 spec=$3
  shift 3
  local dir=$deps/apt/$suite-source
  mkdir -p "$dir"/{etc/sources.list.d,etc/preferences.d,lists/partial,cache,archives/partial,sources}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) $suite main" \
    >"$dir/etc/sources.list"
  local opts=(-o Dir::Etc="$dir/etc" -o Dir::Etc::sourcelist="$dir/etc/sources.list"
    -o Dir::Etc::sourceparts="$dir/etc/sources.list.d" -o Dir::State::Lists="$dir/lists"
    -o Dir::Cache="$dir/cache" -o Dir::State::status=/var/lib/dpkg/status)
  [[ $(id -u) -ne 0 ]] || opts+=(-o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  rm -rf "$dir/sources" "$dest"
  mkdir -p "$dir/sources" "$dest"
  (cd "$dir/sources" && apt-get "${opts[@]}" source --download-only -qq "$spec")
  local tarball top
  tarball=$(ls "$dir"/sources/*.orig.tar.* | head -1)
  top=$(tar -tf "$tarball" | awk -F/ 'NR == 1 { print $1 }') # awk reads on: no broken pipe
  tar -xf "$tarball" -C "$dest" --strip-components=1 "${@/#/$top/}"
  say "unpacked into ${dest#"$root"/}: $(basename "$tarball") ($*)"
}

# Prints the packages $2... of Debian suite $1 and the libraries they need, recursively (their
# Depends and Pre-Depends whose names start with "lib", without development packages): what a
# program of that suite needs beside it when it runs through the loader of write_loader_wrapper.
suite_runtime_closure() {
  local suite=$1 suite_opts
  shift
  suite_apt_options "$suite" >&2
  printf '%s\n' "$@"
  apt-cache "${suite_opts[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$@" 2>/dev/null | grep -E '^lib' | grep -vE -- '-(dev|data|bin|perl)$|elogind' | sort -u
}

# Writes an executable $1 that runs the program $3 unpacked under $2 with the C library and the
# libraries unpacked beside it (programs of a newer suite need a newer C library than this release's).
# Extra lines of shell ($4, optional) come before the exec, e.g. to export variables.
write_loader_wrapper() {
  local wrapper=$1 unpacked=$2 program=$3 prelude=${4:-} arguments=${5:-}
  local lib=$unpacked/usr/lib/x86_64-linux-gnu
  # Releases before the merged /usr put the loader and the C library under /lib.
  [[ -e $lib/ld-linux-x86-64.so.2 ]] || lib=$unpacked/lib/x86_64-linux-gnu
  mkdir -p "$(dirname "$wrapper")"
  cat >"$wrapper" <<EOF
#!/bin/sh
# Written by scripts/setup: runs $(basename "$program") with the libraries unpacked beside it.
$prelude
exec "$lib/ld-linux-x86-64.so.2" --library-path "$unpacked/usr/lib/x86_64-linux-gnu:$unpacked/lib/x86_64-linux-gnu" "$program" $arguments"\$@"
EOF
  chmod +x "$wrapper"
}

# Variables for the other scripts, written to .deps/env.sh by write_env.
declare -A env_values=()
set_env() { env_values[$1]=$2; }
write_env() {
  local name
  {
    echo "# Written by scripts/setup."
    for name in $(printf '%s\n' "${!env_values[@]}" | sort); do
      printf '%s=%q\n' "$name" "${env_values[$name]}"
    done
  } >"$deps/env.sh"
}
