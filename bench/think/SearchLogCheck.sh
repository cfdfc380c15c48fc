#!/usr/bin/env bash
# The search log as think_alone writes it: one line per search that ran, with the move chosen
# ("none" when mated) and the position as FEN, no line for input that is no position, and a
# second run adding to the lines of the first.
# Usage: SearchLogCheck.sh THINK_ALONE
set -u
alone=$1
dir=$(mktemp -d "${TEST_TMPDIR:-/tmp}/searchlog-XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/log" ] && sed 's/^/  log: /' "$dir/log"; exit 1; }

input='6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -
no position
7k/6Q1/6K1/8/8/8/8/8 b - -'
moves=$(printf '%s\n' "$input" | TARN_SEARCH_LOG=$dir/log "$alone" 2 0 2> "$dir/err") || fail "think_alone failed"
[ "$moves" = "$(printf 'd1d8\nnone')" ] || fail "moves: $moves"
grep -q '^think_alone: no position: ' "$dir/err" || fail "the bad line was not named: $(cat "$dir/err")"
number='[0-9]+\.[0-9]{3}'
[ "$(wc -l < "$dir/log")" = 2 ] || fail "not two lines"
sed -n 1p "$dir/log" | grep -Eq "^$number $number 2 d1d8 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\$" || fail "first line"
sed -n 2p "$dir/log" | grep -Eq "^$number $number 2 none 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1\$" || fail "second line"

printf '%s\n' "$input" | TARN_SEARCH_LOG=$dir/log "$alone" 1 0 > /dev/null 2>&1
[ "$(wc -l < "$dir/log")" = 4 ] || fail "the second run did not add two lines"
sed -n 3p "$dir/log" | grep -Eq "^$number $number 1 d1d8 " || fail "third line"
echo "search log as described"
