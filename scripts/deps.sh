#!/bin/sh
# Installs the Debian packages one job of the suite needs, when missing:
#   deps.sh build    the programs (a C++ compiler, CMake, ncurses)
#   deps.sh test     the programs, their tests, the sanitizer build, tmux and
#                    the formatter
#   deps.sh package  the programs and the Debian package with its checks
# As root the missing packages are installed; otherwise the script names
# the command that installs them and stops.
set -e
build="cmake g++ make pkgconf libncurses-dev"
case "${1:-}" in
  build) packages=$build ;;
  test) packages="$build googletest libgtest-dev libgmock-dev tmux locales bash-completion clang-19 libclang-rt-19-dev clang-format-19 mandoc" ;;
  package) packages="$build debhelper dpkg-dev lintian mandoc" ;;
  *) echo "usage: $0 build|test|package" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  apt-get install$missing" >&2
  exit 1
fi
echo "Installing:$missing"
apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
