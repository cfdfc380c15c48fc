#!/usr/bin/env bash
# A 1+0 game between two "Beginner" computers in the real program (--time 1+0), played at
# the fastest pace (- twice: a move every 0.25 s): it ends on time or by the rules, and the
# game filed carries the TimeControl and a %clk after every move, each within the minute and
# none rising (no increment), which pgn-extract and chess.js read (tests/pgn/CheckPgn.sh).
# Usage: ClockGameRun.sh PROGRAM PGNREPLAY SOURCE_DIR SHOT_DIR
set -u
program=$1 pgnreplay=$2 source=$3 shots=$4
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
newRun
archive=$work/data/tarnchess/games.pgn

storeSettings 0 1 0 0 1 1
startAndClose --engine none --time 1+0
key minus; sleep 0.2; key minus
for ((try = 0; try < 3000; try++)); do
  grep -q '^Game over: ' "$work/cwd/stderr.txt" 2>/dev/null && break
  alive || fail "the program ended: $(cat "$work/cwd/stderr.txt")"
  sleep 0.1
done
grep -q '^Game over: ' "$work/cwd/stderr.txt" || { shot no-end; fail "the game did not end in 300 s"; }
shot ended
for ((try = 0; try < 50; try++)); do [ -s "$archive" ] && break; sleep 0.1; done
kill -TERM "$pid"; wait "$pid" 2>/dev/null
stderrOnly '^Game over: '
grep -q '^\[TimeControl "60"\]$' "$archive" || fail "no TimeControl 60: $(head -20 "$archive")"
# Every move's clock, in order: hours:minutes:seconds, within the minute, each side's falling.
text=$(tr '\n' ' ' < "$archive")
moves=$(grep -c . "$work/cwd/stdout.txt")
clocks=() last=(600 600) side=0  # tenths of a second, White's then Black's
rest=$text
while [[ $rest =~ \[%clk\ ([0-9]+):([0-9]+):([0-9]+)(\.([0-9]))?\] ]]; do
  found=${BASH_REMATCH[0]}
  [ "${BASH_REMATCH[1]}" = 0 ] || fail "clock $found is past the minute"
  tenths=$(( (10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}) * 10 + ${BASH_REMATCH[5]:-0} ))
  [ "$tenths" -le "${last[$side]}" ] || fail "clock $found rose for side $side (from ${last[$side]} tenths)"
  last[$side]=$tenths side=$((1 - side))
  clocks+=("$found")
  rest=${rest#*"$found"}
done
[ "${#clocks[@]}" -ge 10 ] || fail "only ${#clocks[@]} clocks in the record: $text"
[ "${#clocks[@]}" = "$moves" ] || fail "${#clocks[@]} clocks for $moves moves"
bash "$source/tests/pgn/CheckPgn.sh" "$pgnreplay" "$archive" || fail "the game does not read in pgn-extract and chess.js"
echo "ok: $(grep '^Game over: ' "$work/cwd/stderr.txt"), ${#clocks[@]} moves, each with its clock, read by pgn-extract and chess.js"
