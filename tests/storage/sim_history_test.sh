#!/usr/bin/env bash
# tobrix-sim history and --record from the command line: the games land in the file, and what
# is no history file is refused with exit status 2.
# usage: sim_history_test.sh PATH-TO-TOBRIX-SIM
set -u
sim=${1:?usage: $0 tobrix-sim}
. "$(dirname "$0")/../support/sim_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect "a year of games" 0 "30 games into $work/verlauf.sqlite: Cribbage 10, Poker Square 10, Solitare 10" "" \
  -- history --games 30 --into "$work/verlauf.sqlite" --seed 5
for game in cribbage pokersquare solitaire; do
  "$sim" "$game" --games 3 --seed 1 --jobs 2 --record "$work/verlauf.sqlite" >/dev/null ||
    fail "$game --record: exit status $?"
done
[ -s "$work/verlauf.sqlite" ] || fail "the history file is empty"

expect "no file" 2 "" "--into FILE is required" -- history --games 3
echo "kein Verlauf" >"$work/text"
expect "not a history" 2 "" "is no history of Tobrix" -- history --games 3 --into "$work/text"
expect "record into a folder that cannot be made" 2 "" "cannot write" \
  -- pokersquare --games 1 --record "$work/text/verlauf.sqlite"
expect "record elsewhere refused" 2 "" "unknown option" -- pokersquare-learn --games 1 --record "$work/x"

[ "$failures" = 0 ] || exit 1
echo "sim_history_test: all passed"
