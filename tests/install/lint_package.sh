#!/usr/bin/env bash
# Packs the build into its Debian package and has lintian check it: any error fails. It packs
# what is built, as the staging installs it: building here, inside a running suite, would relink
# programs other tests are running, and one job at a time could outlast the test's limit.
set -euo pipefail
build=$(cd "${1:?usage: lint_package.sh <build dir> [cpack]}" && pwd)
cpack=${2:-cpack}
rm -f "$build"/package/tobrix_*.deb
(cd "$build" && "$cpack" --config CPackConfig.cmake >/dev/null)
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
