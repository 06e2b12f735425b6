#!/bin/sh
# Builds the Debian package from debian/ into build-deb/ and checks it: the
# package and its debug symbols through lintian (no error or warning, info
# and pedantic tags shown), every manual page through mandoc's lint. The
# build works on a copy of the tree's files, so debhelper's leftovers and
# dpkg-buildpackage's results (written beside the source) stay in build-deb/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" package

# The package's upstream version is the project's.
project_version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
package_version=$(cd "$root" && dpkg-parsechangelog -S Version)
if [ "${package_version%-*}" != "$project_version" ]; then
  echo "debian/changelog is at $package_version, the project at $project_version" >&2
  exit 1
fi

out="$root/build-deb"
source="$out/russian-text-suite-$project_version"
rm -rf "$out"
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf -) | tar -xf - -C "$source"
(cd "$source" && dpkg-buildpackage -b --no-sign)

status=0
# lintian leaves temporary files behind; they stay in build-deb/.
mkdir "$out/tmp"
TMPDIR="$out/tmp" lintian -I -E --pedantic --fail-on error,warning "$out"/*.deb || status=1
lint=$(mandoc -Tlint -W all "$root"/man/*.1 2>&1) || true
if [ -n "$lint" ]; then
  printf '%s\n' "$lint" >&2
  status=1
fi
[ $status -eq 0 ] && echo "Package: $(ls "$out"/*.deb)"
exit $status
