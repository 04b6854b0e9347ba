#!/usr/bin/env bash
# tobrix-sim coach from the command line: the 15 lines, their order and format, the roles, errors;
# and the bad input of crib-table, peg-table and win-table, which make the coach's and the strong
# computer's tables.
# usage: sim_coach_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"

line='^[2-9TJQKA][CDHS] [2-9TJQKA][CDHS] hand [0-9]+\.[0-9]{4} crib [0-9]+\.[0-9]{4} net -?[0-9]+\.[0-9]{4}$'

# check NAME SIGN ARGS...: 15 well-formed lines, nets never rising, net = hand + crib (dealer) or
# hand - crib; leaves the output in $out for further checks. (Not run in a subshell: its
# failures must count.)
check() {
  local name=$1 sign=$2
  shift 2
  out=$("$sim" coach "$@") || fail "$name: exit status $?"
  [ "$(grep -cE "$line" <<<"$out")" = 15 ] || fail "$name: not 15 lines D1 D2 hand H crib C net N:
$out"
  awk -v sign="$sign" '
    { if (NR > 1 && $8 > last + 1e-9) bad = "nets rise at line " NR
      if (($4 + sign * $6) - $8 > 0.00015 || $8 - ($4 + sign * $6) > 0.00015) bad = "net is not hand " (sign > 0 ? "+" : "-") " crib at line " NR
      last = $8 }
    END { if (bad) { print bad > "/dev/stderr"; exit 1 } }' <<<"$out" || fail "$name:
$out"
}

# The uniform model is the rules' own: every starter and every two unseen cards alike.
check "dealer, uniform" 1 5H 5S JD QC 2C 8D --dealer --crib uniform
[ "$(head -1 <<<"$out")" = "2C 8D hand 12.6739 crib 4.1434 net 16.8173" ] || fail "dealer, uniform: best line
$(head -1 <<<"$out")"
[ "$(tail -1 <<<"$out")" = "5H 5S hand 2.0652 crib 9.0362 net 11.1014" ] || fail "dealer, uniform: worst line"
check "non-dealer, uniform" -1 5h 5s jd qc 2c 8d --crib uniform
[ "$(tail -1 <<<"$out")" = "5H 5S hand 2.0652 crib 9.0362 net -6.9710" ] || fail "non-dealer, uniform: worst line"
check "dealer, weighted" 1 5H 5S JD QC 2C 8D --dealer
check "non-dealer, the default model" -1 AC 2D 3H 4S TC KD

expect "bad card" 2 "" "'1X' is no card" -- coach 5H 5S JD QC 2C 1X
expect "repeated card" 2 "" "card '5h' given twice" -- coach 5H 5S JD QC 2C 5h
expect "five cards" 2 "" "expected 6 cards, got 5" -- coach 5H 5S JD QC 2C
expect "bad model" 2 "" "uniform or weighted" -- coach 5H 5S JD QC 2C 8D --crib even
expect "crib-table, bad jobs" 2 "" 'jobs wants a number from 1 to 256, not "4x"' -- crib-table --jobs 4x
expect "crib-table, no jobs" 2 "" "missing value after --jobs" -- crib-table --jobs
expect "crib-table, other option" 2 "" 'unknown option "--seed"' -- crib-table --seed 3
expect "peg-table, no deals" 2 "" "--games N is required" -- peg-table --seed 3
expect "peg-table, other option" 2 "" 'unknown option "--rounds"' -- peg-table --games 10 --rounds 3
expect "win-table, no games" 2 "" "--games N is required" -- win-table --jobs 2

[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
