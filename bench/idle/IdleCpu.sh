#!/usr/bin/env bash
# How much of a core the game takes while its picture stands still: two people to play, the
# main menu open as the game starts, then closed with Escape; each measured from the
# process's own processor time in /proc/PID/stat over SECONDS (default 10). Prints one line per
# state. Run under xvfb-run; for sdl12-compat set LD_LIBRARY_PATH as for the tests.
# Usage: IdleCpu.sh PROGRAM SOURCE_DIR [SECONDS]
set -u
program=$1 source=$2 seconds=${3:-10}
. "$source/tests/app/GameDriver.sh"

# Processor time of the process so far, in clock ticks (user + system).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

measure() {  # LABEL
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v l="$1" -v t=$((after - before)) -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%-28s %5.1f %% of a core over %d s\n", l, 100 * t / hz / s, s }'
}

newRun
storeSettings 0 1 2 2 4 4  # windowed 800x600, White and Black people, "Grandmaster" strengths
startGame
findWindow 800 600
waitPanel open || fail "the main menu did not open"
sleep 1
measure "still, menu open:"
xdotool mousemove "$((wx + ww / 2))" "$((wy + wh * 95 / 100))" 2>/dev/null
sleep 0.5
xdotool key Escape 2>/dev/null
waitPanel closed || fail "Escape did not close the menu"
sleep 1
measure "still, menu closed:"
kill -TERM "$pid"
wait "$pid" 2>/dev/null
