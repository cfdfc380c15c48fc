#!/usr/bin/env bash
# Moves and a promotion played with the keyboard cursor alone, in the real program driven with
# xdotool: two people ("Human" both sides) move pieces with the arrow keys, Return and space,
# from White's view, from Black's (the board turned half a turn with the right button) and
# with the board turned a quarter, so that "up" is always away from the viewer. The last White
# pawn promotes: the choice opens on the queen, an arrow moves to the knight, Return takes it,
# and the knight's jump from the promotion square proves what it became. Each move is checked
# in the move log.
# Usage: CursorGameRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

newRun
storeSettings 0 1 2 2 2 2  # windowed 800x600, both sides "Human"

yaw=0        # the board's turn as this script made it: 0, 90, 180 or 270
cursor=""    # the cursor's square, once shown

# Keys go to the window under the pointer; the pointer rests in the window's top left corner,
# above the board's horizon, so it hovers no square and its motion does not move the cursor.
press() { xdotool key --delay 80 "$@" 2>/dev/null; sleep 0.15; }

# Turns the board by a quarter turn per 200 pixels of drag to the right (a full turn is the
# window's width), then rests the pointer again.
# Each 20-pixel step of the drag is an xdotool run of its own, followed by the sleep program:
# the game warps the pointer back after every motion, and steps sent closer together (in one
# xdotool run, 0.02 s apart) turned the board short on a busy machine.
turn() {  # QUARTERS (1 to 3)
  local i
  pointer 400 300; sleep 0.2
  xdotool mousedown 3 2>/dev/null; sleep 0.2
  for ((i = 0; i < 10 * $1; i++)); do xdotool mousemove_relative -- 20 0 2>/dev/null; command sleep 0.02; done
  sleep 0.2; xdotool mouseup 3 2>/dev/null; sleep 0.3
  yaw=$(((yaw + 90 * $1) % 360))
  restPointer
}
restPointer() { pointer 6 6; sleep 0.1; pointer 5 5; sleep 0.2; cursor=""; }

# Sets arrow to the arrow that moves one file or rank on the board as seen at the current turn.
arrowFor() {  # df dr
  arrow=""
  case "$yaw:$1:$2" in
    0:1:0|90:0:-1|180:-1:0|270:0:1) arrow=Right ;;
    0:-1:0|90:0:1|180:1:0|270:0:-1) arrow=Left ;;
    0:0:1|90:1:0|180:0:-1|270:-1:0) arrow=Up ;;
    0:0:-1|90:-1:0|180:0:1|270:1:0) arrow=Down ;;
  esac
}
# Moves the cursor from where it is to the square; the first arrow after the pointer moved
# only shows it, on the king of the side to move.
goTo() {  # SQUARE
  if [ -z "$cursor" ]; then press Up; cursor=$king; fi
  local from to
  printf -v from %d "'${cursor:0:1}"
  printf -v to %d "'${1:0:1}"
  local f=$((from - to)) r=$((${cursor:1:1} - ${1:1:1}))
  local keys=()
  while [ $f -lt 0 ]; do arrowFor 1 0; keys+=("$arrow"); f=$((f + 1)); done
  while [ $f -gt 0 ]; do arrowFor -1 0; keys+=("$arrow"); f=$((f - 1)); done
  while [ $r -lt 0 ]; do arrowFor 0 1; keys+=("$arrow"); r=$((r + 1)); done
  while [ $r -gt 0 ]; do arrowFor 0 -1; keys+=("$arrow"); r=$((r - 1)); done
  [ ${#keys[@]} -gt 0 ] && press "${keys[@]}"
  cursor=$1
}
moves() { [ -f "$work/cwd/stdout.txt" ] && wc -l < "$work/cwd/stdout.txt" || echo 0; }
waitLog() {  # EXPECTED-LAST-LINE
  local try log
  for ((try = 0; try < 60; try++)); do
    log=()
    [ -f "$work/cwd/stdout.txt" ] && mapfile -t log < "$work/cwd/stdout.txt"
    [ ${#log[@]} -gt 0 ] && [ "${log[${#log[@]} - 1]}" = "$1" ] && return 0  # its last line
    sleep 0.1
  done
  shot "not-$(echo "$1" | tr -d ' .')"
  fail "the move log ends '$(tail -1 "$work/cwd/stdout.txt" 2>/dev/null)', wanted '$1'"
}
# Picks up with Return or space (alternately) and puts down with the other key.
n=0
move() {  # FROM TO KING EXPECTED-LOG-LINE
  king=$3
  local pick=Return put=space
  [ $((n % 2)) = 1 ] && pick=space put=Return
  n=$((n + 1))
  goTo "$1"; press $pick
  goTo "$2"; shot "ply$n-before-$2"; press $put
  waitLog "$4"
}

startGame
findWindow 800 600
waitPanel open
key Escape
waitPanel closed
restPointer

move a2 a4 e1 "1. a2 a4"              # White from White's view
turn 2
move b7 b5 e8 "1. b7 b5"              # Black from Black's view
move a4 b5 e1 "2. a4 b5"              # White from Black's view
turn 3                                 # a quarter turn past White's view (yaw 90)
move a7 a6 e8 "2. a7 a6"
move b5 a6 e1 "3. b5 a6"
turn 3                                 # back to White's view (yaw 0)
move c8 b7 e8 "3. c8 b7"
move a6 b7 e1 "4. a6 b7"
turn 2                                 # Black's view
move b8 c6 e8 "4. b8 c6"

# The promotion: b7 to a8 opens the choice lit on the queen, the first of the row of four
# (queen, rook, bishop, knight); three steps to the right reach the knight and Return takes it.
king=e1
goTo b7; press Return
goTo a8; press space
sleep 0.5
[ "$(moves)" = 8 ] || fail "the promotion move was made before its piece was chosen"
shot promotion-choice
press Right; press Right; press Right
shot promotion-knight
press Return
waitLog "5. b7 a8"
cursor=""  # the choice made, the cursor went; the next arrow shows it by the king
move e7 e6 e8 "5. e7 e6"
move a8 b6 e1 "6. a8 b6"               # a knight's jump: a queen could not go there
shot knight-jumped
quitByMenu
stderrOnly
echo "ok: nine moves and a promotion to a knight by the keyboard cursor, from both sides' views and turned a quarter"
