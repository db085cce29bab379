# Sourced by the other scripts, which then run in the repository's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# What a script needs is written as PACKAGE=PROOF: a Debian package, and by what it is recognised
# on other systems: a command, a <header> or a /path.
build_needs=(g++=c++ cmake=cmake ninja-build=ninja python3=python3)
release_needs=('libgtest-dev=<gtest/gtest.h>' 'libbenchmark-dev=<benchmark/benchmark.h>'
  valgrind=valgrind)

step() { printf '\n==> %s\n' "$*" >&2; }

fail() {
  echo "$*" >&2
  exit 1
}

is_debian() { command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; }

is_present() {
  local package=${1%%=*} proof=${1#*=}
  if is_debian; then
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]]
  else
    case $proof in
      '<'*) echo "#include $proof" | c++ -E -xc++ - >/dev/null 2>&1 ;;
      /*) [[ -e $proof ]] ;;
      *) command -v "$proof" >/dev/null ;;
    esac
  fi
}

# Installs what is missing on Debian and its relatives; elsewhere, names it and stops.
need() {
  local entry missing=() as_root=()
  for entry in "$@"; do is_present "$entry" || missing+=("$entry"); done
  ((${#missing[@]})) || return 0
  is_debian || fail "Please install what provides: ${missing[*]#*=}"

  step "Installing ${missing[*]%%=*}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]%%=*}" >&2
}

# Shows a command's output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || fail "$output"
}

build_preset() {
  step "Building: $1"
  quietly cmake --preset "$1"
  quietly cmake --build "build/$1"
}
