#!/usr/bin/env bash
# How much of a core the game takes while its picture stands still: two people to play, the
# main menu open as the game starts, then the pointer moving up and down its entries (the bar
# follows it over a scene that stays), then the menu closed with Escape, then the pointer
# moving slowly across the board, then quickly within one square; each measured from the process's own processor time in
# /proc/PID/stat over SECONDS (default 10). Then two
# computers play each other at "Grandmaster" for SECONDS: the processor time of the searches
# (the short-lived think threads) against that of everything else (drawing: the main thread
# and the driver's threads, which live throughout), and the moves played. Prints one line per
# state. Run under xvfb-run; for sdl12-compat set LD_LIBRARY_PATH as for the tests.
# Usage: IdleCpu.sh PROGRAM SOURCE_DIR [SECONDS]
set -u
program=$1 source=$(cd "$2" && pwd) seconds=${3:-10}  # the data links need an absolute path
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

# Where e5's middle shows at 800x600 (the pointer's square in "within one square").
squarepixel=${SQUAREPIXEL:-$(dirname "$program")/../tools/squarepixel/squarepixel}
read -r _ e5x e5y < <("$squarepixel" 800 600 e5 2>/dev/null)
[ -n "${e5y:-}" ] || fail "no squarepixel at $squarepixel (build the target squarepixel)"

newRun
storeSettings 0 1 2 2 4 4  # windowed 800x600, White and Black people, "Grandmaster" strengths
startGame
findWindow 800 600
waitPanel open || fail "the main menu did not open"
sleep 1
measure "still, menu open:"
# Moves the pointer in the background for the length of a measurement, about 18 motions a
# second, to and fro along a line: STEPS steps of (DX, DY) pixels from (X, Y). Sets `mover`.
movePointer() {  # X Y DX DY STEPS
  (
    end=$((SECONDS + seconds + 1))
    while [ "$SECONDS" -lt "$end" ]; do
      for step in $(seq 0 "$5") $(seq $(($5 - 1)) -1 1); do
        xdotool mousemove "$(($1 + step * $3))" "$(($2 + step * $4))" 2>/dev/null
        sleep 0.05
      done
    done
  ) &
  mover=$!
}
# Down the entries and back: each entry reached starts the bar's fade.
movePointer "$((wx + ww * 35 / 100))" "$((wy + wh * 25 / 100))" 0 "$((wh * 2 / 100))" 20
measure "pointer over the open menu:"
kill "$mover" 2>/dev/null
wait "$mover" 2>/dev/null
xdotool mousemove "$((wx + ww / 2))" "$((wy + wh * 95 / 100))" 2>/dev/null
sleep 0.5
xdotool key Escape 2>/dev/null
waitPanel closed || fail "Escape did not close the menu"
sleep 1
measure "still, menu closed:"
# Slowly across the board's middle, 2 pixels a motion: most motions stay within a square,
# and each square reached is lit.
movePointer "$((wx + ww * 30 / 100))" "$((wy + wh * 55 / 100))" 2 0 "$((ww * 40 / 200))"
measure "pointer over the board:"
kill "$mover" 2>/dev/null
wait "$mover" 2>/dev/null
# Within e5 at about 95 motions a second, to and fro over 16 pixels around its middle (the
# square is about 50 pixels wide at 800x600): no motion changes what the pointer is on. One
# xdotool run sends them all; the rate is what it achieved, timed by the shell.
xdotool mousemove "$((wx + e5x))" "$((wy + e5y))" 2>/dev/null
sleep 1
motions=$(((seconds + 2) * 95))
within=()
for ((i = 0; i < motions; i++)); do
  d=$((i % 16 < 8 ? i % 16 - 4 : 12 - i % 16))
  within+=(mousemove "$((wx + e5x + 2 * d))" "$((wy + e5y + d / 2))" sleep 0.0105)
done
startedAt=$EPOCHREALTIME
xdotool "${within[@]}" 2>/dev/null &
mover=$!
sleep 0.5
measure "pointer within one square:"
wait "$mover" 2>/dev/null
awk -v n="$motions" -v t0="$startedAt" -v t1="$EPOCHREALTIME" \
  'BEGIN { printf "%-28s %5.1f motions a second\n", "  (sent:", n / (t1 - t0) }'
kill -TERM "$pid"
wait "$pid" 2>/dev/null

# Processor ticks of the threads alive now, as "TID TICKS" lines.
threadTicks() { for t in /proc/$pid/task/*; do awk -v t="${t##*/}" '{print t, $14 + $15}' "$t/stat" 2>/dev/null; done; }

rm -f "$work/cwd/stdout.txt"
storeSettings 0 1 0 0 4 4  # two computers at "Grandmaster"
startGame
findWindow 800 600
waitPanel open || fail "the main menu did not open"
sleep 1
xdotool mousemove "$((wx + ww / 2))" "$((wy + wh * 95 / 100))" 2>/dev/null
sleep 0.3
xdotool key Escape 2>/dev/null
waitPanel closed || fail "Escape did not close the menu"
movesBefore=$(wc -l < "$work/cwd/stdout.txt")
before=$(ticks)
threadTicks > "$work/threads.before"
sleep "$seconds"
after=$(ticks)
threadTicks > "$work/threads.after"
movesAfter=$(wc -l < "$work/cwd/stdout.txt")
# Threads alive at both ends: the main thread, the driver's and the sound's; the searches come
# and go with each move.
lasting=$(join <(sort "$work/threads.before") <(sort "$work/threads.after") | awk '{s += $3 - $2} END {print s + 0}')
awk -v all=$((after - before)) -v lasting="$lasting" -v s="$seconds" -v hz="$(getconf CLK_TCK)" -v moves=$((movesAfter - movesBefore)) \
  'BEGIN { printf "two computers at Grandmaster: searches %5.1f %% of a core, drawing and the rest %5.1f %%, %d moves in %d s\n", 100 * (all - lasting) / hz / s, 100 * lasting / hz / s, moves, s }'
kill -TERM "$pid"
wait "$pid" 2>/dev/null
