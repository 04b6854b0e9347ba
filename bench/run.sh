#!/usr/bin/env bash
# Tobrix side by side with a bare Qt window of the same size and make: time from process start
# to the first painted frame, resident memory after start-up, processor time while idle and
# during a pause. Each program runs under an Xvfb of its own, without a window manager.
#
# usage: bench/run.sh <build dir>     (RUNS=10 and IDLE_S=10 may be set in the environment;
#        TOBRIX=<program> measures that tobrix instead of the build's, an installed one say)
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-10}
idle_s=${IDLE_S:-10}
pause_ms=2000
for f in tobrix tobrix_pause_bench; do
  [ -x "$build/$f" ] || { echo "$build/$f is missing: build first (cmake --build $build)" >&2; exit 1; }
done

source "$here/xvfb.sh"

# The yardstick and the poller are built here, so they never depend on the project's build.
g++ -O2 -std=c++17 -fPIC "$here/bare_window.cpp" -o "$work/bare_window" $(pkg-config --cflags --libs Qt6Widgets)
cc -O2 -std=c11 "$here/first_frame.c" -o "$work/first_frame" -lX11

start_xvfb tobrix
start_xvfb bare
mkdir -m 700 "$work/runtime"
# The programs' own files go to the work folder, never to the user's ~/.config.
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"

# In the client area's first row, x 300: Tobrix's table frame (0xA0A0A0), the bare window's white.
tobrix_cmd=("${TOBRIX:-$build/tobrix}")
bare_cmd=("$work/bare_window")
# first_frame <display> <colour> [-k] -- program: prints "<ms> <pid>".
first_frame() {
  local display=$1 colour=$2
  shift 2
  (cd "$work" && env -u QT_QPA_PLATFORM DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
    "$work/first_frame" -x 300 -y 0 -c "$colour" "$@" 2>>"$work/programs.log")
}
tobrix_frame() { first_frame "$display_tobrix" A0A0A0 "$@" -- "${tobrix_cmd[@]}"; }
bare_frame() { first_frame "$display_bare" FFFFFF "$@" -- "${bare_cmd[@]}"; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "first frame: one warm-up start each, then $runs alternating starts" >&2
tobrix_frame -k >/dev/null
bare_frame -k >/dev/null
tobrix_times=() bare_times=()
for _ in $(seq "$runs"); do
  tobrix_times+=("$(tobrix_frame -k | cut -d' ' -f1)")
  bare_times+=("$(bare_frame -k | cut -d' ' -f1)")
done
echo "  Tobrix ms: ${tobrix_times[*]}" >&2
echo "  bare ms:   ${bare_times[*]}" >&2
tobrix_ms=$(printf '%s\n' "${tobrix_times[@]}" | median)
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)

# Both programs stay running for the memory and idle figures, measured over the same seconds.
read -r _ tobrix_pid < <(tobrix_frame)
read -r _ bare_pid < <(bare_frame)
pids+=("$tobrix_pid" "$bare_pid")
sleep 1
rss_mib() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# utime + stime in clock ticks; the fields after the command name, which ends with ") ".
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
tobrix_rss=$(rss_mib "$tobrix_pid")
bare_rss=$(rss_mib "$bare_pid")
echo "idle: ${idle_s} s" >&2
t0=$(date +%s%N)
tobrix_c0=$(cpu_ticks "$tobrix_pid")
bare_c0=$(cpu_ticks "$bare_pid")
sleep "$idle_s"
tobrix_c1=$(cpu_ticks "$tobrix_pid")
bare_c1=$(cpu_ticks "$bare_pid")
t1=$(date +%s%N)
hz=$(getconf CLK_TCK)
idle_pct() { awk -v d="$1" -v hz="$hz" -v ns="$((t1 - t0))" 'BEGIN {printf "%.2f", 100 * d / hz / (ns / 1e9)}'; }
tobrix_idle=$(idle_pct $((tobrix_c1 - tobrix_c0)))
bare_idle=$(idle_pct $((bare_c1 - bare_c0)))
kill "$tobrix_pid" "$bare_pid"

echo "pause: ${pause_ms} ms" >&2
pause_pct=$(cd "$work" && env -u QT_QPA_PLATFORM DISPLAY="$display_tobrix" XDG_RUNTIME_DIR="$work/runtime" \
  "$build/tobrix_pause_bench" "$pause_ms" 2>>"$work/programs.log" | cut -d' ' -f1)

verdict() { awk "BEGIN {print ($1) ? \"ok\" : \"MISSED\"}"; }
frame_limit=$(awk -v b="$bare_ms" 'BEGIN {printf "%.1f", 1.25 * b}')
rss_limit=$(awk -v b="$bare_rss" 'BEGIN {printf "%.1f", b + 10}')

row() { printf '%-30s %12s %12s %14s  %s\n' "$@"; }
echo
row "metric" "Tobrix" "bare window" "target" "result"
row "first frame (median of $runs)" "$tobrix_ms ms" "$bare_ms ms" "<= $frame_limit ms" "$(verdict "$tobrix_ms <= $frame_limit")"
row "resident memory after start" "$tobrix_rss MiB" "$bare_rss MiB" "<= $rss_limit MiB" "$(verdict "$tobrix_rss <= $rss_limit")"
row "processor, ${idle_s} s idle" "$tobrix_idle %" "$bare_idle %" "< 1 %" "$(verdict "$tobrix_idle < 1 && $bare_idle >= 0")"
row "processor, $((pause_ms / 1000)) s pause" "$pause_pct %" "-" "< 1 %" "$(verdict "$pause_pct < 1")"
