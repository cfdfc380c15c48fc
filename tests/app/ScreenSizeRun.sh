#!/usr/bin/env bash
# The real program on a screen 1080 pixels high (run under OwnDisplay.sh with
# OWN_DISPLAY_SCREEN=1920x1080x24), where SDL itself is asked for the screen's size and modes:
# a stored 1600x1200 window gives way at start to 1400x1050, saying so in stderr.txt; chosen
# again in "Graphics", 1600x1200 is not applied; 1920x1080, the screen's own size, chosen next
# is applied and stored. ./test runs it on both SDL 1.2 providers.
# Usage: ScreenSizeRun.sh PROGRAM SOURCE_DIR
set -u
program=$1 source=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY"
. "$(dirname "$0")/InShell.sh"  # sleep, windowFigures, hasLine

work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}}/tarn-screen-XXXXXX")
pid=""
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/cwd"
for folder in art fonts models; do ln -s "$source/$folder" "$work/cwd/$folder"; done
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
settingsFile="$work/config/tarnchess/settings"
mkdir -p "$(dirname "$settingsFile")"
# Two people, sounds off, windowed, resolution index 6 (1600x1200).
printf 'TRV1\x03\x00\x00\x00\x01\x00\x01\x01\x01\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x06\x00\x00\x00\x02\x00\x00\x00\x02\x00' > "$settingsFile"
storedResolution() { od -An -tu1 -j32 -N1 "$settingsFile" | tr -d ' '; }

# awaitSize W H: the program's window reaches that size (SDL makes it small and then sizes it).
wid=""
awaitSize() {
  local try info
  for ((try = 0; try < 300; try++)); do
    read -r wid < <(xdotool search --pid $pid --name '^Tarn Chess 1.0$' 2>/dev/null)
    if [ -n "$wid" ] && info=$(xwininfo -id "$wid" 2>/dev/null); then
      windowFigures "$info"
      [ "$infoW" = "$1" ] && [ "$infoH" = "$2" ] && return 0
    fi
    kill -0 $pid 2>/dev/null || fail "the program ended: $(cat "$work/cwd/stderr.txt")"
    sleep 0.05
  done
  fail "window is ${infoW}x$infoH, wanted $1x$2"
}
key() { xdotool mousemove --window "$wid" 20 $((infoH - 10)) key "$1" 2>/dev/null; sleep 0.4; }

(cd "$work/cwd" && exec "$program") &
pid=$!
awaitSize 1400 1050
for ((try = 0; try < 100; try++)); do  # written just after the window is made
  hasLine '^1600x1200 does not fit this 1920x1080 screen: using 1400x1050 in a window$' "$work/cwd/stderr.txt" && break
  sleep 0.05
done
[ "$try" -lt 100 ] || fail "stderr.txt: $(cat "$work/cwd/stderr.txt")"
echo "ok: stored 1600x1200 opened at 1400x1050: $(cat "$work/cwd/stderr.txt")"
sleep 3  # loading, and the main menu fading in

# "Graphics", then "Resolution" once (1400x1050 to 1600x1200), then "Apply resolution".
key Down; key Down; key Return; sleep 0.5
key Down; key Down; key Return
key Down; key Down; key Return; sleep 2
windowFigures "$(xwininfo -id "$wid")"
[ "${infoW}x$infoH" = 1400x1050 ] || fail "1600x1200 was applied: the window is ${infoW}x$infoH"
echo "ok: 1600x1200 chosen and not applied"

# "Resolution" once more (1920x1080), then "Apply resolution": the screen's own size is taken.
key Up; key Up; key Return
key Down; key Down; key Return
awaitSize 1920 1080
echo "ok: 1920x1080 applied"
kill -TERM $pid
status=0
wait $pid || status=$?
pid=""
[ "$status" = 0 ] || fail "exit status $status"
[ "$(storedResolution)" = 7 ] || fail "settings hold index $(storedResolution), wanted 7"
echo "ok: status 0, index 7 stored"
