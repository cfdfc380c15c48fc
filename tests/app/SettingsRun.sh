#!/usr/bin/env bash
# The choices made in the menus survive SIGKILL, and an earlier version's settings are taken
# over, on the real program driven with xdotool:
#   1. Only the settings file of an earlier version exists (SOFTWARE/Fellbrook Software/Chess
#      under XDG_CONFIG_HOME): at start it is copied whole to tarnchess/settings, and left as it was.
#   2. Reflections off in "Graphics", Move List off in "Game Options" (a display option, kept
#      beside the settings), Black's Difficulty and then Black Player in "New Game": each is in
#      the file as soon as it is chosen, with the program still running.
#   3. SIGKILL; the next start reads the choices back (its own write at Quit holds them), and
#      the earlier version's file is still as it was.
# Usage: SettingsRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

newRun
oldFile="$work/config/SOFTWARE/Fellbrook Software/Chess/settings"
settingsFile=$oldFile
storeSettings 0 1 2 0 4 2  # White a person, Black the computer at "Advanced"; White's strength 4
cp "$oldFile" "$work/old-settings"
settingsFile="$work/config/tarnchess/settings"
optionsFile="$work/config/tarnchess/options"

# byteOf FILE OFFSET: the byte at OFFSET (after the 8-byte header, so the record's offset + 8).
byteOf() { od -An -tu1 -j"$2" -N1 "$1" 2>/dev/null | tr -d ' '; }
# Waits until FILE holds VALUE at OFFSET; $4 names the choice in the message.
awaitStored() {
  local try
  for ((try = 0; try < 100; try++)); do
    [ "$(byteOf "$1" "$2")" = "$3" ] && return 0
    alive || fail "the program ended before $4 was stored"
    sleep 0.1
  done
  shot "not-stored-$4"
  fail "$4 is not in ${1##*/} while the program runs: byte $2 is '$(byteOf "$1" "$2")', wanted $3"
}
# Chooses the entry at $1 once the menu takes the pointer: $2, another entry of the same menu, is
# made current first, so that the menu is known to be at rest (its first entry is current from
# the moment it opens, sliding or not).
chooseAtRest() {
  hoverUntilCurrent "$2" || fail "$why"
  hoverUntilCurrent "$1" || fail "$why"
  xdotool click 1 2>/dev/null
  sleep 0.3
}

# 1. The earlier version's file, taken over at start.
startGame
findWindow 800 600
waitPanel open
for ((try = 0; try < 50; try++)); do [ -f "$settingsFile" ] && break; sleep 0.1; done
cmp -s "$settingsFile" "$work/old-settings" || fail "the earlier version's settings were not copied to tarnchess/settings"
echo "ok: the earlier version's settings copied whole to tarnchess/settings at start"

# 2. Choices, each stored at once. Record offsets: 3 reflections, 20 blackPlayer, 32
# blackStrength; options: 2 moveList.
chooseAtRest $mainGraphics 510
awaitSubmenu || fail "$why"
chooseAtRest 750 670                  # Reflections: on -> off
awaitStored "$settingsFile" 11 0 Reflections
toMainMenu
chooseAtRest 670 510                  # Game Options
awaitSubmenu || fail "$why"
chooseAtRest 510 590                  # Move List: on -> off
awaitStored "$optionsFile" 10 0 "Move List"
toMainMenu
chooseAtRest 750 510                  # New Game
awaitSubmenu || fail "$why"
chooseAtRest 590 750                  # Black's Difficulty: Advanced -> Expert
awaitStored "$settingsFile" 40 3 "Black's Difficulty"
chooseAtRest 670 750                  # Black Player: Computer -> Human
awaitStored "$settingsFile" 28 2 "Black Player"
shot chosen
echo "ok: Reflections, Move List, Black's Difficulty and Black Player each stored as soon as chosen"

# 3. SIGKILL, then the next start.
kill -KILL "$pid"
wait "$pid" 2>/dev/null
checkKept() {  # $1: when
  [ "$(stat -c %s "$settingsFile")" = 42 ] || fail "$1: the settings file is not header + 34 bytes"
  [ "$(byteOf "$settingsFile" 11)" = 0 ] || fail "$1: Reflections stored as $(byteOf "$settingsFile" 11)"
  [ "$(byteOf "$settingsFile" 28)" = 2 ] || fail "$1: Black Player stored as $(byteOf "$settingsFile" 28)"
  [ "$(byteOf "$settingsFile" 40)" = 3 ] || fail "$1: Black's strength stored as $(byteOf "$settingsFile" 40)"
  [ "$(byteOf "$settingsFile" 36)" = 4 ] || fail "$1: White's strength stored as $(byteOf "$settingsFile" 36)"
  [ "$(byteOf "$optionsFile" 10)" = 0 ] || fail "$1: Move List stored as $(byteOf "$optionsFile" 10)"
  ls "$work/config/tarnchess" | grep -q tmp && fail "$1: a temporary file was left"
  return 0
}
checkKept "after SIGKILL"
startGame
findWindow 800 600
waitPanel open
shot second-start
quitByMenu
checkKept "after the next start and Quit"
cmp -s "$oldFile" "$work/old-settings" || fail "the earlier version's settings file was changed"
stderrOnly '^Game over: '
echo "ok: after SIGKILL the next start read every choice back; the earlier version's file is as it was"
