#!/usr/bin/env bash
# tobrix-sim poker from the command line: what it says of bad cells and of endless input; and
# pokersquare's game-by-game totals.
# usage: sim_poker_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"

# A bad cell is quoted in at most 40 bytes, cut before a character that would not fit.
input=
expect "long bad argument" 2 "" "^tobrix-sim: poker: \"${forty_x}…\" is not a cell" -- poker AS 2D 3C 4H "${forty_x}${forty_x}"
expect "long bad argument in UTF-8" 2 "" "^tobrix-sim: poker: \"X$(printf 'Ä%.0s' {1..19})…\" is not a cell" \
  -- poker AS 2D 3C 4H "X$(printf 'Ä%.0s' {1..30})"
input="AS 2D 3C 4H 5S\nAS 2D 3C 4H ${forty_x}Y\n"
expect "long bad cell on a line" 2 "15" "^tobrix-sim: poker: line 2: \"${forty_x}…\" is not a cell" -- poker
input=
expect_bounded_input "endless input" -- poker

# The totals game by game: one a game, in game order whatever --jobs is, the mean as summed up.
one=$("$sim" pokersquare --games 7 --seed 3 --policy greedy --list totals --jobs 1)
three=$("$sim" pokersquare --games 7 --seed 3 --policy greedy --list totals --jobs 3)
[ "$one" = "$three" ] || fail "totals by the number of processes:
$one
against
$three"
listed=$(grep -E '^game [0-9]+ total [0-9]+$' <<<"$one" | awk '{ print $2 }' | tr '\n' ' ')
[ "$listed" = "1 2 3 4 5 6 7 " ] || fail "the games listed: $listed"
mean=$(awk '/^game / { sum += $4 } END { printf "%.2f", sum / NR }' <<<"$(grep '^game [0-9]' <<<"$one")")
grep -q "^score mean $mean " <<<"$one" || fail "the totals' mean $mean is not the summary's:
$one"
expect "unknown list" 2 "" '^tobrix-sim: pokersquare: --list is none or totals, not "all"' \
  -- pokersquare --games 1 --list all

[ "$failures" = 0 ] || exit 1
echo "sim_poker_test: all passed"
