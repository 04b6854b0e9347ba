#!/usr/bin/env bash
# Processor time of the real program through one paced cribbage round (the default pause of
# 320 ms): its utime + stime from /proc/PID/stat against the wall time, under an Xvfb of its own.
# The player's keys come every 0.4 s; keys that arrive during a pause are dropped, as they
# should be. Prints the figures and the share of processor time.
#
# usage: bench/cribbage_pause.sh <build dir>     (ROUND_S=30 and TOBRIX_SEED may be set)
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
round_s=${ROUND_S:-30}
seed=${TOBRIX_SEED:-20261218}
[ -x "$build/tobrix" ] || { echo "$build/tobrix is missing: build first" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 1; }

source "$(dirname "$0")/xvfb.sh"

start_xvfb round
export DISPLAY=$display_round
mkdir -m 700 "$work/runtime"
# The statistics of all runs go to the work folder, never to the user's ~/.config.
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"

# A copy of its own: no configuration file next to the build changes the pause.
for f in tobrix back.gif Tobrix.gif TobrixMB.gif; do
  [ -e "$build/$f" ] && cp "$build/$f" "$work/"
done
(cd "$work" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" TOBRIX_SEED="$seed" ./tobrix \
  2>>"$work/program.log") &
pid=$!
pids+=("$pid")
window=$(xdotool search --sync --onlyvisible --name '^  Tobrix  $' | head -1)

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now_ms() { date +%s%3N; }
hz=$(getconf CLK_TCK)

sleep 1
xdotool key --window "$window" ctrl+g 2>/dev/null
sleep 0.5
xdotool key --window "$window" 1 2 Return 2>/dev/null
sleep 0.2

start_ticks=$(ticks)
start_ms=$(now_ms)
end_ms=$((start_ms + round_s * 1000))
keys=0
while [ "$(now_ms)" -lt "$end_ms" ]; do
  # The player's next card, whichever fits; between rounds Space deals the next one.
  xdotool key --window "$window" $((keys % 4 + 1)) 2>/dev/null
  keys=$((keys + 1))
  [ $((keys % 16)) -eq 0 ] && xdotool key --window "$window" space 1 2 Return 2>/dev/null
  sleep 0.4
done
stop_ticks=$(ticks)
stop_ms=$(now_ms)

awk -v t=$((stop_ticks - start_ticks)) -v hz="$hz" -v ms=$((stop_ms - start_ms)) -v keys="$keys" 'BEGIN {
  cpu = t / hz
  printf "wall %.1f s, processor %.2f s (%d keys sent), %.2f %% of one core\n", ms / 1000, cpu, keys, 100 * cpu / (ms / 1000)
}'
