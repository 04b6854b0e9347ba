#!/usr/bin/env bash
# tobrix-sim solve and solitaire --policy solver from the command line: output, exit status,
# messages, and the same figures whatever --jobs is.
# usage: sim_solve_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"

# expect_solve NAME STATUS EXPECTED-STDOUT STDERR-PATTERN INPUT
expect_solve() {
  input=$5
  expect "$1" "$2" "$3" "$4" -- solve
}

# The cards not in a layout lie on their foundations.
expect_solve "queen then king" 0 "win 2: QC KC" "" 'KC / QC\n'
expect_solve "all home, blank lines skipped" 0 "win 0:" "" '\n  \n/\n'
expect_solve "blocking king" 0 "no win" "" 'AS KS / QS JS TS 9S / 8S 7S 6S 5S 4S 3S 2S\n'
expect_solve "a build frees the ace" 0 "win 14: 3S AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS" "" \
  'AS 3S / 4S / KS QS JS TS 9S 8S 7S 6S 5S 2S\n'
expect_solve "one answer a line" 0 "no win
win 1: KS" "" 'AS KS / QS JS TS 9S / 8S 7S 6S 5S 4S 3S 2S\nks\n'
expect_solve "a fresh deal" 0 "no win" "" \
  '8H TD AC / 9S 3S 8D / JH AS 6S / TS JS 7C / KS 9C QS / TH 3C AH / 9H 5D 2H / 4S KH 7D / 2S 8C JD / 6D 8S 4C / KC JC QD / QH 3D 5C / 4H KD 5H / 3H 5S 9D / 6H QC 6C / AD TC 4D / 7H 2C 2D / 7S\n'

expect_solve "not a card" 2 "" 'line 1: "XX" is not a card' 'KC XX\n'
expect_solve "a card twice" 2 "" "line 1: 7H stands twice" '7H KD / 7H\n'
expect_solve "a gap under a missing card" 2 "" "line 1: 3C is missing, but 2C lies on the table" 'KC / 2C\n'
expect_solve "too many piles" 2 "" "more than 18 piles" 'KC / / / / / / / / / / / / / / / / / / QC\n'
expect_solve "answers before the bad line" 2 "win 2: QC KC" "line 2:" 'KC / QC\nAS AS\n'
expect_solve "a long bad token" 2 "" "line 1: \"${forty_x}…\" is not a card" "KC ${forty_x}${forty_x}\n"
expect_bounded_input "endless input" -- solve

# The solver's policy gives the same figures on one core and on three.
# (Few samples: the figures are not the point here.)
one=$("$sim" solitaire --policy solver --samples 20 --games 4 --seed 9 --jobs 1) || fail "policy solver exited $?"
three=$("$sim" solitaire --policy solver --samples 20 --games 4 --seed 9 --jobs 3) || fail "policy solver --jobs 3 exited $?"
[ "$one" = "$three" ] || fail "--jobs changes the figures:
$one
$three"
echo "$one" | grep -q "^winnable without any redeal " || fail "no share of winnable deals: $one"

[ "$failures" = 0 ] || exit 1
echo "sim_solve_test: all passed"
