#!/usr/bin/env bash
# How tobrix-sim solitaire --policy solver scales with --jobs: the same games on one process
# and on JOBS processes side by side, with the wall time and the processor time of all the
# processes together. The processes share the redeal estimates, so the processor time should
# stay that of one process while the wall time falls. On a busy machine the wall times mean
# little; the processor times still tell whether any work is done twice.
#
# usage: bench/solitaire_jobs.sh <build dir>     (GAMES=400, JOBS=8 and SEED=3 may be set)
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
games=${GAMES:-400}
jobs=${JOBS:-8}
seed=${SEED:-3}
sim="$build/tobrix-sim"
[ -x "$sim" ] || { echo "$sim is missing: build first" >&2; exit 1; }
account=$(mktemp)
trap 'rm -f "$account"' EXIT

# Prints "<wall s> <processor s>" of one run: its processes' user and system time, read from the
# shell's account of the children it has waited for.
measure() {
  (
    start=$(date +%s%N)
    "$sim" solitaire --policy solver --games "$games" --seed "$seed" --jobs "$1" >/dev/null
    stop=$(date +%s%N)
    times >"$account"
    tail -n 1 "$account" | sed 's/[ms]/ /g' |
      awk -v ns=$((stop - start)) '{ printf "%.2f %.2f\n", ns / 1e9, 60 * $1 + $2 + 60 * $3 + $4 }'
  )
}

read -r wall_one cpu_one < <(measure 1)
read -r wall_many cpu_many < <(measure "$jobs")
echo "games $games, seed $seed; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the end"
printf '%-10s %10s %14s\n' "jobs" "wall s" "processor s"
printf '%-10s %10s %14s\n' 1 "$wall_one" "$cpu_one" "$jobs" "$wall_many" "$cpu_many"
awk -v a="$wall_one" -v b="$wall_many" -v c="$cpu_one" -v d="$cpu_many" \
  'BEGIN { printf "speed-up %.2f x, processor time x %.2f\n", a / b, d / c }'
