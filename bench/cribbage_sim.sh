#!/usr/bin/env bash
# Whole cribbage games per second of tobrix-sim on one core: the computer's strategy against
# itself through the window's commands, without pauses and without drawing. Best of RUNS.
# With "strong", the strong computer of "Starker Gegner" plays both sides.
#
# usage: bench/cribbage_sim.sh <build dir> [strong]     (GAMES and RUNS=5 may be set)
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
sides=()
games=${GAMES:-20000}
if [ "${2:-}" = strong ]; then
  sides=(--computer strong --player strong)
  games=${GAMES:-2000}
fi
runs=${RUNS:-5}
sim="$build/tobrix-sim"
[ -x "$sim" ] || { echo "$sim is missing: build first" >&2; exit 1; }
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

best=0
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  "${pin[@]}" "$sim" cribbage --games "$games" --seed "$run" "${sides[@]}" >/dev/null
  stop=$(date +%s%N)
  rate=$(awk -v g="$games" -v ns=$((stop - start)) 'BEGIN { printf "%d", g / (ns / 1e9) }')
  echo "run $run: $rate games/s"
  [ "$rate" -gt "$best" ] && best=$rate
done
echo "best: $best games/s ($games games per run)"
