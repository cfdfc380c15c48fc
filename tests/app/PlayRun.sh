#!/usr/bin/env bash
# Plays the real program as a person would, with xdotool under the X display of the test run:
# waits for the main menu, closes it with Escape, plays e2-e4 by clicking the two squares
# (their pixels come from the game's own camera through squarepixel), waits for the move
# log to show the move and the computer's reply, opens the menu again, turns Reflections off
# in "Graphics" with the keyboard and quits from the main menu; then starts the program again
# and checks that Reflections stayed off.
# Usage: PlayRun.sh PROGRAM SQUAREPIXEL SOURCE_DIR SHOT_DIR
set -u
program=$1 squarepixel=$2 source=$3 shots=$4
mkdir -p "$shots"
fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"
screenprobe=${SCREENPROBE:-$(dirname "$program")/../tools/screenprobe/screenprobe}  # as in GameDriver.sh
[ -x "$screenprobe" ] || fail "no screenprobe at $screenprobe (build the target screenprobe)"
. "$(dirname "$0")/InShell.sh"  # sleep, countLines, windowFigures: no process started

work=$(mktemp -d /tmp/tarn-play-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd" "$work/config"
for folder in art fonts models; do ln -s "$source/$folder" "$work/$folder"; done
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"  # games kept by this run alone
settingsFile="$work/config/tarnchess/settings"
width=800 height=600

# The window's id and its top left corner on the screen (the providers place it differently).
findWindow() {
  local try
  wid=""
  for ((try = 0; try < 200; try++)); do
    wid=""
    read -r wid < <(xdotool search --pid "$pid" --name '^Tarn Chess 1.0$' 2>/dev/null)  # the first
    if [ -n "$wid" ]; then
      local info; info=$(xwininfo -id "$wid" 2>/dev/null)
      windowFigures "$info"
      if [ "$infoW" = $width ]; then
        wx=$infoX
        wy=$infoY
        return 0
      fi
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended while starting"
    sleep 0.05
  done
  fail "no window 'Tarn Chess 1.0' of width $width"
}

started=${EPOCHREALTIME//[!0-9]/}  # microseconds
phase() {
  local tenths=$(( (${EPOCHREALTIME//[!0-9]/} - started + 50000) / 100000 ))
  printf '  %6s s: %s\n' "$((tenths / 10)).$((tenths % 10))" "$*"
}
shot() { "$screenprobe" "$wx" "$wy" "$width" "$height" save "$shots/$1.png"; }

# The darkest grey level (0-255, on a quarter-scale copy) of a strip of the window in the
# menu panel's left margin, between its painted frame and the column where the heading begins
# and below the heading, where no heading, label or bar is drawn (as in GameDriver.sh). Open,
# the parchment covers the board and the dark backdrop; closed, the strip crosses the backdrop.
# readPanel sets brightness to it, panelBrightness prints it.
readPanel() {
  local x=$((wx + width * 1215 / 10000)) y=$((wy + height * 21 / 100)) w=$((width * 7 / 1000)) h=$((height * 55 / 100))
  brightness=$("$screenprobe" "$x" "$y" "$w" "$h" grey-min-quarter)
}
panelBrightness() { readPanel; echo "$brightness"; }
waitPanel() {  # open|closed
  local try
  for ((try = 0; try < 100; try++)); do
    local b; readPanel; b=$brightness
    if [ -n "$b" ]; then
      if [ "$1" = open ] && [ "$b" -ge 85 ]; then return 0; fi
      if [ "$1" = closed ] && [ "$b" -lt 60 ]; then return 0; fi
    fi
    sleep 0.1
  done
  shot "panel-not-$1"
  fail "the menu panel did not become $1 (brightness $(panelBrightness))"
}
# Keys go to the window under the pointer. No --sync on the moves: xdotool then waits for a
# motion that never comes when the pointer is already there.
key() { xdotool mousemove --window "$wid" 400 560 key "$@" 2>/dev/null; sleep 0.8; }
click() { xdotool mousemove --window "$wid" "$1" "$2" 2>/dev/null; sleep 0.3; xdotool click 1 2>/dev/null; sleep 0.3; }

# The squares' pixels first: squarepixel opens a window of its own, and on sdl12-compat (SDL 2)
# a window takes the X input focus when it is shown and leaves it to no one when it closes,
# which without a window manager would keep every later key from the game.
{ read -r _ e2x e2y; read -r _ e4x e4y; } < <("$squarepixel" $width $height --source "$source" e2 e4) || fail "squarepixel e2 e4"
[ -n "${e4y:-}" ] || fail "squarepixel gave no pixels for e2 and e4"

# --- First run: the defaults (White a person, Black the computer at "Advanced"), 800x600.
(cd "$work/cwd" && exec "$program") &
pid=$!
findWindow
phase window
waitPanel open
phase menu open
shot main-menu
key Escape
waitPanel closed
phase menu closed

click "$e2x" "$e2y"
click "$e4x" "$e4y"
phase clicked
for ((try = 0; try < 300; try++)); do
  countLines "$work/cwd/stdout.txt"
  [ "$lineCount" -ge 2 ] && break
  sleep 0.1
done
phase reply
shot after-reply
[ "$(head -1 "$work/cwd/stdout.txt")" = "1. e2 e4" ] || fail "stdout.txt starts '$(head -1 "$work/cwd/stdout.txt")', wanted '1. e2 e4'"
grep -Eq '^1\. [a-h][78] [a-h][5-8]$' <(sed -n 2p "$work/cwd/stdout.txt") ||
  fail "no reply from the computer: stdout.txt is '$(cat "$work/cwd/stdout.txt")'"

# Escape opens the main menu; Graphics is its third entry, Reflections the first of Graphics.
key Escape
waitPanel open
key Down
key Down
key Return
shot graphics-menu
key Return           # Reflections: on -> off
shot reflections-off
key Escape           # back to the main menu, whose first entry is current again
for _ in 1 2 3 4; do key Down; done
key Return           # Quit, which asks first: a move has been made
# The question's "Quit" is current as it opens; keys wait for its slide to end, so Return is
# sent again until the program has gone.
for ((try = 0; try < 10; try++)); do sleep 0.5; kill -0 "$pid" 2>/dev/null || break; key Return; done
phase quit chosen
for ((try = 0; try < 100; try++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Quit did not end the program"
status=0; wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status after Quit"
reflections() { od -An -tu1 -j11 -N1 "$settingsFile" | tr -d ' '; }
[ "$(reflections)" = 0 ] || fail "Reflections stored as $(reflections) after turning it off"
grep -v '^Game over: ' "$work/cwd/stderr.txt" | grep -q . && fail "stderr.txt: $(cat "$work/cwd/stderr.txt")"
echo "ok: e2-e4 played by clicks, the reply '$(sed -n 2p "$work/cwd/stdout.txt")', Reflections off, Quit with status 0"

# --- Second run: the setting is read back and kept.
(cd "$work/cwd" && exec "$program") &
pid=$!
findWindow
waitPanel open
shot second-start
kill -TERM "$pid"
status=0; wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ "$(reflections)" = 0 ] || fail "Reflections came back as $(reflections) at the next start"
echo "ok: Reflections stayed off at the next start"
