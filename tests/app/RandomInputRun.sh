#!/usr/bin/env bash
# A storm of random input against the real program: for the given number of seconds xdotool
# sends left clicks, right-button drags, pointer moves, keys (Escape, arrows, Return, letters),
# clicks on menu rows and now and then a change of video mode through "Graphics" (a number of
# steps of "Resolution", perhaps "Fullscreen", then "Apply resolution"; fullscreen sizes larger
# than the screen fail and fall back). Afterwards the program must still run, draw a frame that
# is not blank, open its menu on Escape and quit through "Quit" with status 0, with no line on
# stderr.txt but those it is meant to write, and every line of stdout.txt a legal move.
# "Quit" is one of the rows a random click can hit: the program must then end with status 0,
# and it is started again in the same folders (its settings carry over).
# The seed is printed first; giving it again replays the same sequence of actions.
# Usage: RandomInputRun.sh PROGRAM MOVELOG SOURCE_DIR SHOT_DIR SECONDS [SEED]
set -u
program=$1 movelog=$2 source=$3 shots=$4 seconds=$5
seed=${6:-$(( $(date +%s%N) / 1000 % 32768 ))}
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
echo "seed $seed (replay: RandomInputRun.sh ... $seconds $seed)"
RANDOM=$seed

# A random Quit can leave a size stored that this screen cannot set (chosen without "Apply
# resolution"): the next start says so and opens the default window, or the largest size that
# fits.
allowed=('^Game over: ' '^Could not get a surface after resize: ' '^Using last known good resolution$'
         '^Video mode set failed: ' '^Using 800x600 in a window$'
         '^[0-9]+x[0-9]+ does not fit this [0-9]+x[0-9]+ screen: using [0-9]+x[0-9]+( fullscreen| in a window)$')
newRun

# What one run of the program left behind must be sound before the next run empties it.
checkRunOutput() {
  stderrOnly "${allowed[@]}"
  cat "$work/cwd/stderr.txt" >> "$work/stderr-all.txt"
  local replay
  replay=$("$movelog" "$work/cwd/stdout.txt") || fail "stdout.txt: $replay"
  moves=$((moves + $(wc -l < "$work/cwd/stdout.txt")))
}

startGame
findWindow
waitPanel open
shot start

keys=(Escape Escape Up Down Left Right Return Return a e n q r s x z space Tab)
actions=0 modeChanges=0 restarts=0 moves=0 sinceMode=0
# Only "Quit" may end it: status 0 and a clean stderr.txt, then a fresh start.
startAgainAfterQuit() {
  alive && return 0
  status=0; wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the program ended with status $status after $actions actions (seed $seed)"
  checkRunOutput
  restarts=$((restarts + 1))
  echo "  the program quit after action $actions (a random Quit); started again"
  startGame
  findWindow
  waitPanel open
}
# Up to 5 s for a window to show, or for a program without one to end.
awaitEndOrWindow() {
  local try
  for ((try = 0; try < 20; try++)); do
    alive || return 0
    sleep 0.25
    locate && return 0
  done
}
end=$((EPOCHSECONDS + seconds))
while [ "$EPOCHSECONDS" -lt "$end" ]; do
  startAgainAfterQuit
  # Random menu clicks may apply a new mode too: the window is looked up again now and then.
  # A random Quit under way takes the window before the program ends: that end is awaited.
  [ $((actions % 20)) = 0 ] && { locate || { awaitEndOrWindow; startAgainAfterQuit; locate; } || fail "no window after $actions actions"; }
  visible  # vw, vh
  r=$((RANDOM % 100))
  x=$((RANDOM % vw)) y=$((RANDOM % vh))
  actions=$((actions + 1)) sinceMode=$((sinceMode + 1))
  if [ $r -lt 28 ]; then
    click $x $y
  elif [ $r -lt 40 ]; then
    # A drag with the right button turns the board (and grabs the pointer meanwhile).
    # Its four steps, 0.03 s apart, go in one xdotool run (its own sleep between).
    drag=()
    for i in 1 2 3 4; do drag+=(mousemove_relative -- $((RANDOM % 201 - 100)) $((RANDOM % 121 - 60)) sleep 0.03); done
    pointer $x $y; xdotool mousedown 3 2>/dev/null
    xdotool "${drag[@]}" 2>/dev/null
    xdotool mouseup 3 2>/dev/null
  elif [ $r -lt 65 ]; then
    key "${keys[RANDOM % ${#keys[@]}]}"
  elif [ $r -lt 82 ]; then
    # A click on some row of whatever menu is shown.
    overlay $((205 + RANDOM % 600)) $((300 + RANDOM % 540))
    click "$px" "$py"
  elif [ $r -lt 90 ] || [ $sinceMode -lt 25 ]; then
    pointer $x $y
  else
    # A change of video mode through the Graphics menu.
    steps=$((1 + RANDOM % 8)) full=$((RANDOM % 3))
    toMainMenu
    menuClick $mainGraphics
    for ((i = 0; i < steps; i++)); do menuClick $graphicsResolution; done
    [ $full = 0 ] && menuClick $graphicsFullscreen
    menuClick $graphicsApply
    sleep 1.5
    findWindow
    modeChanges=$((modeChanges + 1)) sinceMode=0
    echo "  mode change $modeChanges: ${ww}x${wh} at +$wx+$wy"
  fi
  sleep 0.05
done
# The last action may have been a random Quit too, still under way: the program looks the same
# until it ends, and on a busy machine ending can take seconds. So the checks begin once the
# program has answered an Escape (its panel, at rest, changed), or once it has ended with status
# 0 and started again. (An Escape may first only clear letters typed into the move line.)
answered=no
for ((try = 0; try < 30; try++)); do
  startAgainAfterQuit
  locate || { awaitEndOrWindow; continue; }
  restingPanel || continue
  before=$resting window=$wid
  key Escape
  for ((i = 0; i < 30; i++)); do
    sleep 0.1
    lookAtPanel
    [ "$panel" != "$before" ] && break
  done
  [ "$panel" != "$before" ] && restingPanel && [ "$resting" != "$before" ] || continue
  # A window that a random Quit took away meanwhile also changes what shows there: only the
  # same window, of a program still running, has answered.
  alive && locate && [ "$wid" = "$window" ] && { answered=yes; break; }
done
[ $answered = yes ] || fail "the program answered no Escape after the storm (panel ${resting:-unseen})"
if ! locate; then
  alive || { status=0; wait "$pid" || status=$?; fail "the program ended with status $status after the storm"; }
  fail "no window after the storm"
fi
shot after-storm
c=$(contrast)
[ -n "$c" ] && [ "$c" -ge 8 ] || fail "the frame after the storm is blank (grey deviation ${c:-none})"

# It answers: Escape closes and opens the menus, then "Quit" ends it.
toMainMenu
shot menu-after-storm
quitByMenu
checkRunOutput
echo "ok: $actions actions in $seconds s (seed $seed), $modeChanges mode changes, $restarts random Quit(s)," \
     "$moves moves logged, all legal; stderr.txt: $(wc -l < "$work/stderr-all.txt") expected line(s); final frame contrast $c"
