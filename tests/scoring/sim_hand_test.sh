#!/usr/bin/env bash
# tobrix-sim hand and distribution from the command line: output, exit status, messages.
# usage: sim_hand_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"

input=
expect "29 hand" 0 "15 = 2
15 = 2
15 = 2
15 = 2
15 = 2
15 = 2
15 = 2
15 = 2
DoublePairRoyale = 12
His Nobs = 1
total 29" "" -- hand 5C 5D 5H JS 5S
expect "show order" 0 "15 = 2
15 = 2
15 = 2
Pair = 2
Run = 4
Run = 4
total 16" "" -- hand 3c 4d 5h 6s 6c
expect "nothing" 0 "Keine Punkte
total 0" "" -- hand 2C 4D 6H 8S KC
expect "nibs allowed" 0 "15 = 2
15 = 2
Run = 4
Flush = 5
His Nibs = 2
total 15" "" -- hand --nibs 2C 3C 4C 5C JC
expect "nibs not allowed" 0 "15 = 2
15 = 2
Run = 3
Flush = 5
total 12" "" -- hand 2C 3C 4C 10C JC
expect "repeated card" 2 "" "'2C' given twice" -- hand 2C 2C 4C 5C JC
expect "malformed card" 2 "" "'1X' is no card" -- hand 2C 1X 4C 5C JC
expect "too few cards" 2 "" "expected 5 cards" -- hand 2C 3C 4C 5C

input='5C 5D 5H JS 5S\n\n2c 4d 6h 8s kc\r\nAC 2D 3H 4S 5C'
expect "lines from stdin" 0 "29
0
7" "" -- hand
input='JC 2D 3H 4S 5C\n'
expect "nibs from stdin" 0 "9" "" -- hand --nibs
input='5C 5D 5H JS 5S\n5C 5D 5H JS JS\n'
expect "bad line from stdin" 2 "29" "line 2: card 'JS' given twice" -- hand
# A line may take 65536 bytes, not one more; the lines before a longer one are answered.
pad=$(printf '%65522s' '')
input="${pad}5C 5D 5H JS 5S\n"
expect "longest line" 0 "29" "" -- hand
input="5C 5D 5H JS 5S\n ${pad}5C 5D 5H JS 5S\n"
expect "line too long" 2 "29" "^tobrix-sim: hand: line 2 is longer than 65536 bytes$" -- hand
input="2C ${forty_x}Y 4C 5C JC\n"
expect "long bad card" 2 "" "^tobrix-sim: hand: line 1: '${forty_x}…' is no card$" -- hand
input=
expect_bounded_input "endless input" -- hand

out=$("$sim" distribution) || fail "distribution: exit status $?"
# The items hash was taken from the scorer before its arithmetic became a function of the cards
# alone: the refactoring changed no item of any hand.
for line in "0 1009008" "2 2813796" "19 0" "24 3680" "28 76" "29 4" "hands 12994800" "mean 4.769152" \
  "items 1b530d5b7da48e36"; do
  grep -qx "$line" <<<"$out" || fail "distribution lacks '$line'"
done
sum=$(awk 'NF == 2 && $1 ~ /^[0-9]+$/ { s += $2 } END { print s }' <<<"$out")
[ "$sum" = 12994800 ] || fail "distribution counts add up to $sum"

[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
