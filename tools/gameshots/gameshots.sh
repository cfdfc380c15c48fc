#!/usr/bin/env bash
# Screenshots of the real program for looking at them: every menu with the pointer on one
# entry, the "Game Over" menu after fool's mate (two people, by clicks) and after a draw (two
# computers at "Beginner" repeat within a minute or two), the promotion choice, a game in progress,
# and the main menu with "Back To Game".
# Each scene starts the program afresh in its own working and configuration folder, with the
# player kinds and the window size written into the stored settings.
# Usage, under xvfb-run (screen 1280x1024x24, -noreset; a larger screen for 1400x1050 and up,
# sizes the game does not set on a screen that cannot show them):
#   gameshots.sh PROGRAM SQUAREPIXEL SOURCE_DIR OUT_DIR [WIDTH HEIGHT]   (default 800 600)
# Writes OUT_DIR/<scene>-<W>x<H>.png; prints each program's stderr.txt.
set -u
[ $# -ge 4 ] || { echo "usage: gameshots.sh PROGRAM SQUAREPIXEL SOURCE_DIR OUT_DIR [WIDTH HEIGHT]"; exit 2; }
mkdir -p "$4"
program=$(realpath "$1") squarepixel=$(realpath "$2") source=$(realpath "$3") out=$(realpath "$4")
width=${5:-800} height=${6:-600}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run"; exit 1; }
case "${width}x$height" in
  640x480) index=0 ;; 800x600) index=1 ;; 1024x768) index=2 ;; 1280x800) index=3 ;;
  1280x1024) index=4 ;; 1400x1050) index=5 ;; 1600x1200) index=6 ;; 1920x1080) index=7 ;;
  *) echo "no such resolution in the game: ${width}x$height"; exit 1 ;;
esac
work=$(mktemp -d /tmp/tarn-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
for folder in art fonts models; do ln -s "$source/$folder" "$work/$folder"; done

byte() { printf "\\\\x%02x" "$1"; }
int32() { byte "$1"; printf '\\x00\\x00\\x00'; }
# The stored settings (8-byte header, 34 bytes): reflections, shadows and history arrows on,
# sounds off, the given player kinds (0 computer, 2 human) and strengths (1..4).
storeSettings() {  # WHITE_KIND BLACK_KIND WHITE_STRENGTH BLACK_STRENGTH
  local file="$work/config/tarnchess/settings"
  mkdir -p "$(dirname "$file")"
  printf "TRV1\\x03\\x00\\x00\\x00\\x01\\x00\\x01\\x01\\x01\\x00\\x00\\x00$(int32 2)$(int32 2)$(int32 "$1")$(int32 "$2")$(int32 $index)$(int32 "$3")$(byte "$4")\\x00" > "$file"
}

start() {  # WHITE_KIND BLACK_KIND WHITE_STRENGTH BLACK_STRENGTH
  rm -rf "$work/cwd" "$work/config" "$work/data" "$work/state"  # each start a fresh game
  mkdir -p "$work/cwd"
  storeSettings "$@"
  (cd "$work/cwd" && XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" exec "$program") &
  pid=$!
  wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --name '^Tarn Chess 1.0$' 2>/dev/null | head -1)
    [ -n "$wid" ] && [ "$(xwininfo -id "$wid" 2>/dev/null | awk '/Width:/ {print $2}')" = "$width" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended while starting: $(cat "$work/cwd/stderr.txt")"; exit 1; }
    sleep 0.1
  done
  [ -n "$wid" ] || { kill -KILL "$pid"; echo "no window 'Tarn Chess 1.0' of width $width"; exit 1; }
  sleep 4  # loading, and the main menu fading in
}
stop() {
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  sed "s/^/  $1 stderr: /" "$work/cwd/stderr.txt"
}
# The window's part of the screen: classic SDL puts the window at 0,0, sdl12-compat centres it.
shot() {
  local at
  at=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print "+" x "+" y}')
  /usr/bin/import -window root -crop "${width}x${height}$at" "$out/$1-${width}x$height.png" 2>/dev/null && echo "$out/$1-${width}x$height.png"
}
# Keys go to the window under the pointer: rest it low in the window, below every menu entry.
key() { xdotool mousemove --window "$wid" $((width / 2)) $((height - 10)) key "$@" 2>/dev/null; sleep 0.6; }
# No --sync: xdotool would wait for a motion that never comes when the pointer is there already.
pointAt() { xdotool mousemove --window "$wid" "$1" "$2" 2>/dev/null; sleep 0.6; }
click() { pointAt "$1" "$2"; xdotool click 1 2>/dev/null; sleep 0.4; }
# The clicks of moves, found before the game starts (squarepixel opens a window of its own):
# where the game's picking takes each square in the position the moves before it reach.
declare -A clicks
findClicks() {
  local played="" m fx fy tx ty
  for m in "$@"; do
    { read -r _ fx fy; read -r _ tx ty; } < <("$squarepixel" "$width" "$height" --source "$source" --moves "$played" "${m:0:2}" "${m:2:2}")
    clicks[$played/$m]="$fx $fy $tx $ty"
    played="$played $m"
  done
}
play() {
  local played="" m c
  for m in "$@"; do
    read -r -a c <<<"${clicks[$played/$m]}"
    click "${c[0]}" "${c[1]}"; click "${c[2]}" "${c[3]}"; sleep 0.4
    played="$played $m"
  done
}
findClicks f2f3 e7e5 g2g4 d8h4
findClicks a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8
findClicks e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d4 e5d4 c3d4 c5b4
# The pointer on the menu entry of visible row ROW (0 the first), as a user would place it.
entry() { pointAt $((width * 3 / 10)) "$(awk -v r="$1" -v h="$height" 'BEGIN { print int((1 - (0.83 - 0.08 * (r + 1) + 0.02)) * h) }')"; }

# Every menu, two people playing (so both difficulty entries are hidden in "New Game").
start 2 2 2 2
entry 1; shot menu-main
entry 0; key Return; entry 2; shot menu-new-game; key Escape
entry 1; key Return; entry 0; shot menu-game-options; key Escape
entry 2; key Return; entry 3; shot menu-graphics; key Escape
entry 3; key Return; entry 6; shot menu-help; key Escape
stop menus

# Fool's mate by clicks, then "Repeat Game" and the main menu with "Back To Game".
start 2 2 2 2
key Escape
play f2f3 e7e5 g2g4 d8h4
sleep 2.5  # the game-over pause of one second, and the panel fading in
entry 1; shot game-over-checkmate
xdotool click 1 2>/dev/null; sleep 1.5
key Escape; entry 5; shot menu-back-to-game
stop checkmate

# A pawn of White's on b7 takes on a8: the four pieces to choose from stand beyond rank 8.
start 2 2 2 2
key Escape
play a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6
play_last() { local c; read -r -a c <<<"${clicks[$1]}"; click "${c[0]}" "${c[1]}"; click "${c[2]}" "${c[3]}"; }
play_last " a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6/b7a8"; pointAt 30 30; shot promotion-choice
stop promotion

# Two computers at "Beginner", a move a second, until the game ends (a repetition, as a rule).
start 0 0 1 1
for _ in $(seq 480); do grep -q '^Game over' "$work/cwd/stderr.txt" 2>/dev/null && break; sleep 0.5; done
sleep 2.5
entry 0; shot game-over-draw
stop draw

# Two people in the middle of an opening, no menu: the move list, the coordinates and the
# "White to move" caption (computers move every second, so their games are no steady subject).
start 2 2 2 2
key Escape
play e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d4 e5d4 c3d4 c5b4
pointAt 30 30; sleep 1; shot game-in-progress
stop progress
