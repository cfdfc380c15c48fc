#!/usr/bin/env bash
# Draw offers and two computers' pause, in the real program driven with xdotool:
#  1. A person (White) against the computer ("Beginner") in a dead-equal ending from --fen: a
#     move typed, the computer's reply, then "Offer Draw" (the main menu's last entry, reached
#     with Up): the computer accepts, "Game over: Draw - Agreed", filed 1/2-1/2 with
#     Termination "draw agreed".
#  2. The same where the computer is a queen up: it declines ("Draw offer declined" in
#     stderr.txt), the game goes on and takes the next move.
#  3. Two computers: P pauses their game, and no move is logged for three seconds (the
#     computer's pace is a second a move); P again and the moves come.
# The archive is checked by pgn-extract and chess.js (tests/pgn/CheckPgn.sh).
# Usage: DrawAndPauseRun.sh PROGRAM PGNREPLAY SOURCE_DIR SHOT_DIR
set -u
program=$1 pgnreplay=$2 source=$3 shots=$4
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
newRun
archive=$work/data/tarnchess/games.pgn
moves() { countLines "$work/cwd/stdout.txt"; echo "$lineCount"; }
waitMoves() {  # N: stdout.txt has at least N lines
  local try
  for ((try = 0; try < 200; try++)); do
    [ "$(moves)" -ge "$1" ] && return 0
    alive || break
    sleep 0.1
  done
  shot "moves-not-$1"; fail "stdout.txt has $(moves) lines, awaited $1: $(cat "$work/cwd/stdout.txt")"
}
waitStderr() {  # PATTERN
  local try
  for ((try = 0; try < 200; try++)); do
    grep -Eq "$1" "$work/cwd/stderr.txt" 2>/dev/null && return 0
    sleep 0.1
  done
  shot "no-$2"; fail "stderr.txt has no line '$1': $(cat "$work/cwd/stderr.txt")"
}
startFen() {  # FEN: starts from it with the menus closed
  rm -f "$work/state/tarnchess/unfinished.pgn"
  startAndClose --engine none --fen "$1"
}
offerDraw() {
  key Escape
  waitPanel open
  sleep 0.4
  key Up
  sleep 0.2
  shot "offer-draw-$1"
  key Return
}
allowed=('^Game over: ' '^Draw offer (accepted|declined): ')

# --- 1. Dead equal: accepted.
storeSettings 0 1 2 0 1 1
startFen "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1"
typeText "Kd1"; key Return
waitMoves 3  # "Set up:", White's move, Black's reply
offerDraw equal
waitStderr '^Draw offer accepted: ' accepted
waitStderr '^Game over: Draw - Agreed$' agreed
waitPanel open
shot draw-agreed
for ((try = 0; try < 50; try++)); do grep -q '^\[Result "1/2-1/2"\]$' "$archive" 2>/dev/null && break; sleep 0.1; done
grep -q '^\[Result "1/2-1/2"\]$' "$archive" || fail "the agreed draw is not filed 1/2-1/2: $(cat "$archive" 2>/dev/null)"
grep -q '^\[Termination "draw agreed"\]$' "$archive" || fail "no Termination for the agreed draw: $(cat "$archive")"
kill -TERM "$pid"; wait "$pid" 2>/dev/null
stderrOnly "${allowed[@]}"
echo "ok: a draw offered in a dead-equal ending is accepted and filed 1/2-1/2"

# --- 2. A queen down: declined, and the game goes on.
: > "$work/cwd/stderr.txt"
startFen "qq2k3/8/8/8/8/8/8/4K3 w - - 0 1"
typeText "Ke2"; key Return
waitMoves 3
offerDraw lost
waitStderr '^Draw offer declined: ' declined
waitPanel closed
shot draw-declined
grep -q '^Game over' "$work/cwd/stderr.txt" && fail "the declined offer ended the game: $(cat "$work/cwd/stderr.txt")"
before=$(moves)
reply=$(tail -1 "$work/cwd/stdout.txt")
# The king has a move somewhere: try the squares around it until one is taken.
for m in Kd1 Ke1 Kf1 Kd2 Kf2 Kd3 Ke3 Kf3; do
  typeText "$m"; key Return; sleep 0.3
  [ "$(moves)" -gt "$before" ] && break
  key Escape
done
[ "$(moves)" -gt "$before" ] || fail "no move taken after the declined offer (last: $reply)"
kill -TERM "$pid"; wait "$pid" 2>/dev/null
stderrOnly "${allowed[@]}"
echo "ok: a draw offered a queen down is declined and the game goes on"

# --- 3. Two computers, paused.
rm -f "$work/state/tarnchess/unfinished.pgn"
: > "$work/cwd/stdout.txt"
storeSettings 0 1 0 0 1 1
startGame
findWindow 800 600
waitPanel open
sleep 0.3
key Escape
waitPanel closed
waitMoves 2
key p
sleep 1.2  # a move chosen before the pause may have been on its way
held=$(moves)
shot paused
sleep 3
[ "$(moves)" = "$held" ] || fail "moves were made while paused: $held, then $(moves) lines"
key p
waitMoves $((held + 2))
kill -TERM "$pid"; wait "$pid" 2>/dev/null
stderrOnly "${allowed[@]}"
echo "ok: a paused computers' game makes no move for 3 s and goes on when resumed"

bash "$source/tests/pgn/CheckPgn.sh" "$pgnreplay" "$archive" || fail "the archive does not read in pgn-extract and chess.js"
echo "ok: the archive reads in pgn-extract and chess.js"
