#!/usr/bin/env bash
# The table's input-to-frame time in Poker Square with the Ratgeber closed and open: the same
# scripted games (a draw and a placement per card, a short think between clicks) in fresh runs
# of the program, the two cases taking turns, each under an Xvfb of its own. With the Ratgeber
# open its adviser works on every card while the player plays on.
#
# usage: bench/key_frame.sh <build dir>     (ROUNDS=3, GAMES=2 and THINK_MS=200 may be set)
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rounds=${ROUNDS:-3}
games=${GAMES:-2}
think_ms=${THINK_MS:-200}
[ -x "$build/tobrix" ] || { echo "$build/tobrix is missing: build first (cmake --build $build)" >&2; exit 1; }

source "$here/xvfb.sh"
cc -O2 -std=c11 "$here/key_frame.c" -o "$work/key_frame" -lX11 -lXtst
start_xvfb closed
start_xvfb open
mkdir -m 700 "$work/runtime"

# run <closed|open>: one fresh program with its own options folder, its times appended.
run() {
  local display_var="display_$1" flags=()
  [ "$1" = open ] && flags=(-a)
  rm -rf "$work/config"
  (cd "$work" && env -u QT_QPA_PLATFORM DISPLAY="${!display_var}" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" TOBRIX_SEED=5 \
    "$work/key_frame" "${flags[@]}" -g "$games" -t "$think_ms" -- "$build/tobrix" 2>>"$work/programs.log") |
    cut -d' ' -f2 >>"$work/$1.ms"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  run closed
  run open
done

# mean, median and 90th percentile of a file of milliseconds
stats() { sort -n "$1" | awk '{v[NR] = $1; s += $1} END {printf "%d %.2f %.2f %.2f\n", NR, s / NR, v[int((NR + 1) / 2)], v[int(0.9 * NR + 0.999)]}'; }
read -r n_closed mean_closed median_closed p90_closed < <(stats "$work/closed.ms")
read -r n_open mean_open median_open p90_open < <(stats "$work/open.ms")
row() { printf '%-22s %10s %10s %10s %8s\n' "$@"; }
echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the end"
row "Ratgeber" "clicks" "mean ms" "median ms" "90 % ms"
row closed "$n_closed" "$mean_closed" "$median_closed" "$p90_closed"
row open "$n_open" "$mean_open" "$median_open" "$p90_open"
awk -v a="$mean_open" -v b="$mean_closed" -v c="$p90_open" -v d="$p90_closed" \
  'BEGIN {printf "open / closed: mean %+.1f %%, 90th percentile %+.1f %% (target: within 10 %%)\n", 100 * (a / b - 1), 100 * (c / d - 1)}'
