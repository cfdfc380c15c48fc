#!/usr/bin/env bash
# Stepping through a game in the real program, driven with xdotool at 800x600 (the move list in
# the window's corner). Each position reached by a step is checked against the board drawn when
# that position was the game's own (a box of the board clear of the caption and the list), the
# list's mark against the line it should light, and the caption "Earlier position - press End
# for the game" (light blue) against whether an earlier position shows.
# 1. A person (White) against an engine that answers only when the test lets it: e4, then Left
#    while the engine thinks shows the start; the engine's move brings the game's own position
#    back by itself. The wheel over the list steps back and forward, a click on a move shows its
#    position, End the game's; a quick run of arrows lands where their count says; a click on
#    the board while an earlier position shows brings the game back and picks nothing up.
# 2. A game of 200 plies continued with --pgn, two people: 200 Lefts sent 8 ms apart show the same
#    board as Page Up, 200 Rights the same as the game's own, and 100 Lefts mark a move.
# Usage: StepsRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

# The box of the board that is compared: below the caption, right of the list, above the
# pointer's resting place (key moves it to the middle of the bottom tenth).
boardShot() { "$screenprobe" $((wx + ww * 18 / 100)) $((wy + wh * 28 / 100)) $((ww * 64 / 100)) $((wh * 58 / 100)) save "$1"; }
# The pixels that differ (beyond a little filtering) between two pictures of the box.
differing() { /usr/bin/compare -metric AE -fuzz 4% "$1" "$2" null: 2>&1; }
# Waits until the board's box looks as in picture $1 (a few pixels may differ by a level).
awaitBoard() {  # PICTURE WHAT
  local try n=""
  for ((try = 0; try < 60; try++)); do
    boardShot "$work/now.png"
    n=$(differing "$1" "$work/now.png")
    [ -n "$n" ] && [ "${n%%.*}" -lt 40 ] 2>/dev/null && return 0
    sleep 0.1
  done
  shot "board-not-$2"
  fail "the board does not show $2 ($n pixels differ)"
}
# Waits until the board's box stays the same for half a second, and keeps it as picture $1.
settledBoard() {
  local try n
  boardShot "$1"
  for ((try = 0; try < 60; try++)); do
    sleep 0.5
    boardShot "$work/again.png"
    n=$(differing "$1" "$work/again.png")
    [ "${n%%.*}" = 0 ] && return 0
    cp "$work/again.png" "$1"
  done
  fail "the board never came to rest"
}
# The caption's light blue pixels in the band at the top, right of the list.
captionPixels() { "$screenprobe" $((wx + ww * 18 / 100)) "$wy" $((ww * 82 / 100)) $((wh * 9 / 100)) count 'b>0.85' 'r>0.55' 'r<0.85' 'g>0.7'; }
awaitCaption() {  # present|absent
  local try n=""
  for ((try = 0; try < 60; try++)); do
    n=$(captionPixels)
    if [ -n "$n" ]; then
      [ "$1" = present ] && [ "$n" -gt 150 ] && return 0
      [ "$1" = absent ] && [ "$n" -lt 10 ] && return 0
    fi
    sleep 0.1
  done
  shot "caption-not-$1"
  fail "the caption for an earlier position is not $1 ($n pixels)"
}
# The marked move's golden letters on line $1 of the list (from 0), a move a line in the corner.
markPixels() {
  "$screenprobe" $((wx + ww * 6 / 100)) $((wy + wh * 27 / 1000 + wh * 37 * $1 / 1000)) $((ww * 9 / 100)) $((wh * 35 / 1000)) \
    count 'r>0.85' 'g>0.6' 'g<0.93' 'b<0.65'
}
# Waits until the lines 0 to 5 of the list show the mark on line $1 alone (none: no line).
awaitMark() {
  local try line lit n
  for ((try = 0; try < 60; try++)); do
    lit=""
    for line in 0 1 2 3 4 5; do
      n=$(markPixels "$line")
      [ -n "$n" ] && [ "$n" -gt 15 ] && lit+="$line "
    done
    [ "$lit" = "${1/none/} " ] || [ "$1 $lit" = "none " ] && return 0
    sleep 0.1
  done
  shot "mark-not-$1"
  fail "the list marks lines '${lit}', wanted $1"
}
awaitMoves() {  # COUNT
  local try
  for ((try = 0; try < 100; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "the log shows $lineCount moves, wanted $1"
}
overList() { pointer $((ww * 8 / 100)) $((wh * 12 / 100)); sleep 0.2; }
wheel() { overList; xdotool click "$1" 2>/dev/null; }  # 4 back, 5 forward

# 1. Against the engine.
newRun
storeSettings 0 1 2 1 1 1  # windowed 800x600, White "Human", Black "Engine" at "Beginner"
export TARN_ENGINE_GO="$work/go"
startAndClose --engine "$source/tests/players/engines/awaits.sh"
key shift  # the pointer to its resting place
settledBoard "$work/start.png"
awaitCaption absent

typeText e4
key Return
awaitMoves 1
key Left  # while the engine thinks
awaitBoard "$work/start.png" "the start while the engine thinks"
awaitCaption present
awaitMark none
shot start-while-thinking
touch "$work/go"  # the engine answers
awaitMoves 2
awaitCaption absent
awaitMark 1
settledBoard "$work/live.png"
[ "$(differing "$work/start.png" "$work/live.png")" -gt 500 ] 2>/dev/null || fail "e4 e5 looks like the start"
shot back-to-the-game

# The wheel over the list: up twice to the start, down once to e4 (marked, still earlier), down
# again to the game's own position.
wheel 4
awaitMark 0
awaitCaption present
wheel 4
awaitBoard "$work/start.png" "the start after the wheel"
awaitMark none
wheel 5
awaitMark 0
settledBoard "$work/afterE4.png"
[ "$(differing "$work/start.png" "$work/afterE4.png")" -gt 200 ] 2>/dev/null || fail "the wheel's step to e4 left the start"
shot after-e4
wheel 5
awaitBoard "$work/live.png" "the game after the wheel"
awaitCaption absent
awaitMark 1
# A click on e4 in the list shows its position; End the game's.
overList
click $((ww * 9 / 100)) $((wh * 27 / 1000 + wh * 37 / 2000))
awaitBoard "$work/afterE4.png" "the position after e4 from a click in the list"
awaitMark 0
awaitCaption present
key End
awaitBoard "$work/live.png" "the game after End"
awaitCaption absent
# A quick run of keys: back to 1, 2, 1, 0, 1, 0, 1, 2, 1, 0.
key Left Right Left Left Right Left Right Right Left Left
awaitBoard "$work/start.png" "the start after a run of arrows"
awaitMark none
key Page_Down
awaitBoard "$work/live.png" "the game after Page Down"
# A click on the board while an earlier position shows brings the game back and takes nothing up.
key Page_Up
awaitCaption present
click $((ww / 2)) $((wh * 70 / 100))
awaitCaption absent
key shift
awaitBoard "$work/live.png" "the game after a click on an earlier position"
quitByMenu

# 2. 200 plies continued from a record, two people.
newRun
storeSettings 0 1 2 2 2 2
startAndClose --pgn "$source/tests/app/data/long-game.pgn"
key shift
settledBoard "$work/live.png"
key Page_Up
awaitCaption present
awaitMark none
settledBoard "$work/start.png"
key End
awaitBoard "$work/live.png" "the game's own position after End"
lefts=() rights=()
for ((i = 0; i < 200; i++)); do lefts+=(Left) rights+=(Right); done
xdotool mousemove --window "$wid" $((ww / 2 + ox)) $((wh * 9 / 10 + oy)) key --delay 8 "${lefts[@]}" 2>/dev/null
awaitBoard "$work/start.png" "the start after 200 Lefts"
awaitMark none
shot start-after-200-lefts
xdotool key --delay 8 "${rights[@]}" 2>/dev/null
awaitBoard "$work/live.png" "the game after 200 Rights"
awaitCaption absent
xdotool key --delay 8 "${lefts[@]:0:100}" 2>/dev/null
awaitCaption present
# Ply 100 shown: its move (Black's 50th) heads the list.
awaitMark 0
shot ply-100
quitByMenu
echo "ok: steps by keys, wheel and clicks show the positions drawn when each was the game's own; the engine's move returns to the game; 200 plies stepped at once stay in step"
