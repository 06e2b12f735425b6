#!/bin/sh
# Installs the Debian packages the suite builds and tests with, when missing.
set -e
packages="cmake g++ make pkg-config libncurses-dev googletest libgtest-dev libgmock-dev tmux locales clang-19 libclang-rt-19-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=""; else sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q $missing
fi
