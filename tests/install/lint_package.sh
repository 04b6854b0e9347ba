#!/usr/bin/env bash
# Builds the Debian package of the build and has lintian check it: any error fails.
set -euo pipefail
build=${1:?usage: lint_package.sh <build dir>}
rm -f "$build"/package/tobrix_*.deb
cmake --build "$build" --target package >/dev/null
package=$(ls "$build"/package/tobrix_*.deb)
status=0
output=$(lintian --fail-on error "$package" 2>&1) || status=$?
printf '%s\n' "$output" | grep -v 'running with root privileges' || true
echo "lintian: exit status $status for $(basename "$package")"

# The desktop entry starts the program by a path the package holds, not by a PATH lookup.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  if [[ $program != /* || ! -x $unpacked$program ]]; then
    echo "$(basename "$entry"): Exec=$program is not a program of the package"
    status=1
  fi
done
exit "$status"
