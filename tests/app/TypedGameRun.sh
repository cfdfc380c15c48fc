#!/usr/bin/env bash
# A whole game played by typing alone, in the real program driven with xdotool: two people
# ("Human" both sides, from the stored settings) play the fool's mate with moves typed in
# coordinate form, SAN and lower case. Before that, a move that is not legal is typed: the
# line at the bottom of the window shows why (orange text) and no move is made; Escape clears
# the line without opening the menus, and a second Escape opens them. The ? key shows the
# engine's choice as a blue arrow, gone after the next move: a stand-in engine that always
# answers e2e4, since Stockfish's choice there depends on how fast the machine is (and e2e3, one
# of them, draws an arrow that the pawn hides). After the mate the
# "Game Over" menu opens, and Quit ends the program.
# Usage: TypedGameRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

newRun
storeSettings 0 1 2 2 2 2  # windowed 800x600, both sides "Human"

# Pixels of the line's orange message text in the band at the bottom of the window: countOrange
# sets orange to their number, orangeInLine prints it.
countOrange() {
  orange=$("$screenprobe" "$wx" $((wy + wh - wh * 6 / 100)) "$ww" $((wh * 6 / 100)) count 'r>0.8' 'g>0.45' 'g<0.8' 'b<0.45')
}
orangeInLine() { countOrange; echo "$orange"; }
waitOrange() {  # present|absent
  local try
  for ((try = 0; try < 50; try++)); do
    local n; countOrange; n=$orange
    if [ -n "$n" ]; then
      if [ "$1" = present ] && [ "$n" -gt 20 ]; then return 0; fi
      if [ "$1" = absent ] && [ "$n" -eq 0 ]; then return 0; fi
    fi
    sleep 0.1
  done
  shot "line-not-$1"
  fail "the line's message is not $1 ($(orangeInLine) orange pixels)"
}
# Pixels of the hint's blue arrow in the window: countBlue sets blue to their number,
# bluePixels prints it.
countBlue() {
  blue=$("$screenprobe" "$wx" "$wy" "$ww" "$wh" count 'b>0.7' 'b-r>0.3' 'b-g>0.15')
}
bluePixels() { countBlue; echo "$blue"; }
waitBlue() {  # present|absent
  local try
  for ((try = 0; try < 120; try++)); do
    local n; countBlue; n=$blue
    if [ -n "$n" ]; then
      if [ "$1" = present ] && [ "$n" -gt 200 ]; then return 0; fi
      if [ "$1" = absent ] && [ "$n" -lt 20 ]; then return 0; fi
    fi
    sleep 0.5
  done
  shot "hint-not-$1"
  fail "the hint's arrow is not $1 ($(bluePixels) blue pixels)"
}
moves() { countLines "$work/cwd/stdout.txt"; echo "$lineCount"; }
# Types a move and Return, then waits for the move log to show the expected line.
play() {  # TEXT EXPECTED-LOG-LINE
  local before try
  countLines "$work/cwd/stdout.txt"; before=$lineCount
  typeText "$1"
  key Return
  for ((try = 0; try < 100; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -gt "$before" ] && break
    sleep 0.1
  done
  local last; last=$(tail -1 "$work/cwd/stdout.txt")
  countLines "$work/cwd/stdout.txt"
  [ "$lineCount" -gt "$before" ] && [ "$last" = "$2" ] || { shot "after-$1"; fail "typed '$1': the log shows '$last', wanted '$2'"; }
}

startAndClose --engine "$source/tests/players/engines/kingspawn.sh"

# Not legal: the line explains, nothing moves.
typeText e2e5
key Return
waitOrange present
shot refused-move
sleep 0.5
[ "$(moves)" = 0 ] || fail "a refused move was played: $(cat "$work/cwd/stdout.txt")"
key Escape
waitOrange absent
sleep 0.3
panelIs closed || fail "Escape with text in the line opened the menus"
key Escape
waitPanel open
key Escape
waitPanel closed

play f2f3 "1. f2 f3"
play e5 "1. e7 e5"
# The hint: ? shows the engine's choice as a blue arrow, until the next move.
waitBlue absent
typeText "?"
waitBlue present
shot hint
play g4 "2. g2 g4"
waitBlue absent
shot before-mate
play qh4 "2. d8 h4"
for ((try = 0; try < 50; try++)); do hasLine 'Game over: Checkmate - Black Wins' "$work/cwd/stderr.txt" && break; sleep 0.1; done
grep -q 'Game over: Checkmate - Black Wins' "$work/cwd/stderr.txt" || fail "no checkmate reported"
waitPanel open
shot game-over
quitByMenu
stderrOnly '^Game over: '
echo "ok: the fool's mate typed (f2f3, e5, g4, qh4), a refused move explained in the line, Escape clearing it, a hint's arrow until the next move"
