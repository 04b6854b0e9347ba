#!/bin/sh
# Runs a fuzz target over its seed corpus and then for a fixed number of further inputs, with a
# fixed seed. New inputs go to a folder of their own, which is dropped afterwards: the seed
# corpus stays as it is checked in.
# Usage: run_fuzz.sh <fuzz target> <seed corpus folder> <inputs> [<dictionary>]
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" -seed=1 -runs="$3" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 ${4:+-dict="$4"} "$out" "$2"
