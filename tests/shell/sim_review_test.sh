#!/usr/bin/env bash
# tobrix-sim review: the sanity anchors on a few seeded games (the strong computer's pegging and
# a solver's redeals lose nothing, the standard computer's discards about half a point a deal,
# the strong one's far less: it gives up a little of the show for what its four peg, and near
# the end of a game for the chance to win),
# the same figures on any number of jobs, and bad input.
# usage: sim_review_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"

# The figures of a run: everything but the processor time, which no seed fixes.
figures() { "$sim" review "$@" | grep -v '^judging time'; }

# within NAME LABEL LOW HIGH: the mean after LABEL in $out lies in [LOW, HIGH].
within() {
  local mean
  mean=$(grep -F "$2" <<<"$out" | sed -E 's/.*: *([0-9.]+) .*/\1/')
  awk -v m="$mean" -v lo="$3" -v hi="$4" 'BEGIN { exit !(m != "" && m >= lo && m <= hi) }' ||
    fail "$1: '$2' is ${mean:-missing}, not within $3 to $4:
$out"
}

out=$(figures cribbage --games 30 --seed 1 --player strong)
grep -qE '^pegging loss per card laid: +0\.000 ± 0\.000 \(.* 0 mistakes\)$' <<<"$out" ||
  fail "the strong computer's pegging loses nothing against its own look-ahead:
$out"
within "strong discards" "as non-dealer:" 0 0.15
within "strong discards" "as dealer:" 0 0.35

out=$(figures cribbage --games 60 --seed 1 --player normal)
within "standard discards" "as non-dealer:" 0.30 0.65
within "standard discards" "as dealer:" 0.40 0.75
within "standard pegging" "per card laid:" 0.05 0.25

one=$(figures cribbage --games 20 --seed 2)
two=$(figures cribbage --games 20 --seed 2 --jobs 2)
[ "$one" = "$two" ] || fail "the same figures on two jobs:
$one
----
$two"

out=$(figures solitaire --games 12 --seed 1 --policy solver --samples 100)
for kind in click redeal; do
  grep -qE "^chance lost per $kind: +0\.000 % ± 0\.000 \(.* 0 mistakes\)$" <<<"$out" ||
    fail "the solver's ${kind}s lose nothing by its own estimates:
$out"
done

out=$(figures pokersquare --games 2 --seed 1 --policy greedy --review-ms-per-card 2)
within "greedy placements" "per game:" 20 150
grep -qE '^loss per card placed: .* [1-9][0-9]* mistakes\)$' <<<"$out" || fail "the greedy player's mistakes:
$out"

input=
expect "no game" 2 "" "^tobrix-sim: review: the game is cribbage, pokersquare or solitaire" -- review
expect "unknown game" 2 "" "^tobrix-sim: review: the game is" -- review chess --games 1
expect "no games" 2 "" "^tobrix-sim: review cribbage: --games N is required" -- review cribbage
expect "unknown policy" 2 "" "^tobrix-sim: review solitaire: --policy is first or solver" -- review solitaire --games 1 --policy best

[ "$failures" = 0 ] || exit 1
echo "sim_review_test: all passed"
