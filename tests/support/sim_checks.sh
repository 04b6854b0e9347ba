# What the tobrix-sim command-line tests share; sourced with $sim set to the simulator.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect NAME STATUS EXPECTED-STDOUT [STDERR-PATTERN] -- ARGS... (stdin from $input)
expect() {
  local name=$1 status=$2 want=$3 pattern=$4
  shift 5
  local out err got
  err=$(mktemp)
  out=$(printf '%b' "${input:-}" | "$sim" "$@" 2>"$err")
  got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status"
  [ "$out" = "$want" ] || fail "$name: output
$out
expected
$want"
  if [ -n "$pattern" ]; then
    grep -q -- "$pattern" "$err" || fail "$name: stderr '$(cat "$err")' lacks '$pattern'"
  fi
  rm -f "$err"
}

# expect_bounded_input NAME -- SUBCOMMAND ARGS...: input with no line break ends with status 2
# and one short line naming line 1, however much follows. Eight megabytes of zero bytes stand
# for endless input, which once was read whole into memory until the simulator died.
expect_bounded_input() {
  local name=$1
  shift 2
  local err got
  err=$(mktemp)
  head -c 8000000 /dev/zero | "$sim" "$@" >/dev/null 2>"$err"
  got=$?
  [ "$got" = 2 ] || fail "$name: exit status $got, expected 2"
  [ "$(head -c 200 "$err" | tr '\0' '0')" = "tobrix-sim: $1: line 1 is longer than 65536 bytes" ] ||
    fail "$name: $(wc -c <"$err") bytes on stderr: '$(head -c 200 "$err" | tr '\0' '0')'"
  rm -f "$err"
}

# Forty X, as many as a message quotes of a bad token.
forty_x=XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
