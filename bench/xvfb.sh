# Sourced by the benchmark scripts: a work folder removed at exit with every process started
# into `pids`, and Xvfb servers that pick a free display themselves.

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts an Xvfb that picks a free display itself; sets display_<name>.
start_xvfb() {
  local name=$1 file="$work/display.$1"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$file" 2>"$work/xvfb.$name.log" &
  pids+=($!)
  for _ in $(seq 200); do
    [ -s "$file" ] && break
    sleep 0.05
  done
  [ -s "$file" ] || { echo "Xvfb for $name did not start:" >&2; cat "$work/xvfb.$name.log" >&2; exit 1; }
  printf -v "display_$name" ':%s' "$(tr -d '\n' <"$file")"
}
