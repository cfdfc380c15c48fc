#!/usr/bin/env bash
# Runs the real program in a fresh working folder and configuration folder under the X
# display of the test run: once at 800x600 closed with SIGTERM and once at 1280x1024 closed
# with SIGINT (the size chosen through the stored settings); then with a display that does
# not exist and with a video driver that has no OpenGL. ./test runs it on both SDL 1.2
# providers; where the window lands differs between them (classic SDL puts it at the top left
# of a screen without a window manager, sdl12-compat centres it), so it is looked up.
# Usage: WindowRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"
. "$(dirname "$0")/InShell.sh"  # sleep, windowFigures: no process started

work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}}/tarn-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd" "$work/config"
for folder in art fonts models; do
  [ -d "$source/$folder" ] && ln -s "$source/$folder" "$work/cwd/$folder"
done
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"  # games kept by this run alone
settingsFile="$work/config/tarnchess/settings"

# The lines the program may write with the art as it is in the tree.
expected=()
if [ ! -f "$source/fonts/CHAUCER.TTF" ]; then expected+=("Failed to load fonts.")
elif [ ! -f "$source/art/logo.jpg" ]; then expected+=("Failed to load logo")
elif [ ! -f "$source/art/tarn.jpg" ]; then expected+=("Failed to load tarn logo"); fi
if [ ! -f "$source/art/back.jpg" ]; then expected+=("Failed to load background")
elif [ ! -f "$source/art/menu.jpg" ]; then expected+=("Failed to load menu"); fi

# A stored settings value (8-byte header, then the 34 bytes) with resolution index $1.
storeSettings() {
  mkdir -p "$(dirname "$settingsFile")"
  printf 'TRV1\x03\x00\x00\x00\x01\x00\x01\x01\x01\x01\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00'"\\x0$1"'\x00\x00\x00\x02\x00\x00\x00\x02\x00' > "$settingsFile"
}

storedResolution() { od -An -tu1 -j32 -N1 "$settingsFile" | tr -d ' '; }

runAt() {
  local index=$1 width=$2 height=$3 signal=$4
  storeSettings "$index"
  [ "$(storedResolution)" = "$index" ] || fail "could not store index $index"
  (cd "$work/cwd" && exec "$program") &
  local pid=$! info="" w="" h="" x="" y="" try
  # SDL makes the window small and then sizes it: wait for the final size.
  for ((try = 0; try < 200; try++)); do
    # By process as well as by name: window tests running beside this one have the same title.
    local wid=""
    read -r wid < <(xdotool search --pid $pid --name '^Tarn Chess 1.0$' 2>/dev/null)  # the first
    if [ -n "$wid" ] && info=$(xwininfo -id "$wid" 2>/dev/null); then
      windowFigures "$info"; w=$infoW h=$infoH
      [ "$w" = "$width" ] && [ "$h" = "$height" ] && break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$info" ] || { kill -KILL $pid 2>/dev/null; fail "no window 'Tarn Chess 1.0' at index $index"; }
  [ "$w" = "$width" ] && [ "$h" = "$height" ] || { kill -KILL $pid; fail "window is ${w}x${h}, wanted ${width}x${height}"; }
  sleep 1  # let it draw for a while
  kill -0 $pid 2>/dev/null || fail "program ended by itself at ${width}x${height}"
  windowFigures "$info"; x=$infoX y=$infoY
  /usr/bin/import -window root -crop "${width}x${height}+${x}+${y}" "$shots/program-${width}x${height}.png" 2>/dev/null
  kill -"$signal" $pid
  local status=0
  wait $pid || status=$?
  [ "$status" = 0 ] || fail "exit status $status after SIG$signal at ${width}x${height}"
  # Every line of stderr.txt must be one the missing art explains.
  while IFS= read -r line; do
    local known=no
    for e in "${expected[@]}"; do [ "$line" = "$e" ] && known=yes; done
    [ $known = yes ] || fail "unexpected line in stderr.txt: $line"
  done < "$work/cwd/stderr.txt"
  [ -f "$work/cwd/stdout.txt" ] || fail "no stdout.txt"
  [ "$(storedResolution)" = "$index" ] || fail "settings hold index $(storedResolution), wanted $index"
  [ "$(stat -c %s "$settingsFile")" = 42 ] || fail "settings file is not header + 34 bytes"
  echo "ok: ${width}x${height} at ($x, $y), status 0 after SIG$signal, stderr.txt: $(wc -l < "$work/cwd/stderr.txt") expected line(s)"
}

runAt 1 800 600 TERM
runAt 4 1280 1024 INT

# Failure A: no display to talk to (with the X11 driver forced, SDL cannot fall back to
# another video driver and SDL_Init itself fails).
rm -f "$work/cwd/stderr.txt"
status=0
(cd "$work/cwd" && DISPLAY=:4711 SDL_VIDEODRIVER=x11 exec "$program") || status=$?
[ "$status" = 1 ] || fail "status $status without a display, wanted 1"
head -1 "$work/cwd/stderr.txt" | grep -q '^Video initialization failed: ' || fail "stderr.txt: $(cat "$work/cwd/stderr.txt")"
[ "$(wc -l < "$work/cwd/stderr.txt")" = 1 ] || fail "more than one line without a display"
[ "$(storedResolution)" = 4 ] || fail "settings not written back after failure A"
echo "ok: failure A, status 1, '$(cat "$work/cwd/stderr.txt")'"

# Failure C: SDL's dummy video driver starts but has no OpenGL, so the first mode fails.
status=0
(cd "$work/cwd" && SDL_VIDEODRIVER=dummy exec "$program") || status=$?
[ "$status" = 1 ] || fail "status $status with a video driver without OpenGL, wanted 1"
head -1 "$work/cwd/stderr.txt" | grep -q '^Video mode set failed: ' || fail "stderr.txt: $(cat "$work/cwd/stderr.txt")"
[ "$(wc -l < "$work/cwd/stderr.txt")" = 1 ] || fail "more than one line after failure C"
[ "$(storedResolution)" = 4 ] || fail "settings not written back after failure C"
echo "ok: failure C, status 1, '$(cat "$work/cwd/stderr.txt")'"
