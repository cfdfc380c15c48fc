#!/usr/bin/env bash
# The real program with damaged or missing data files, one case per run, each made in the
# run's own folder from the repository's good files: a truncated piece model, a board picture
# whose sides are not powers of two, an empty logo picture, no background picture, no font,
# damaged and missing sound cues (the program is copied beside a "sounds" folder of its own),
# settings values of the wrong size and type, and a settings folder that cannot be written. In
# every case the message the program is meant to write is on stderr.txt and nothing else, the
# window draws, the main menu opens by itself, Escape closes and opens the menus, "Quit" ends
# it with status 0, and the settings stored by the last good run are never lost. The cases
# come in groups (models, art, cues, settings), so that the test run can run the groups side
# by side; without a group named, all of them run.
# Usage: DamagedDataRun.sh PROGRAM SQUAREPIXEL SOURCE_DIR SHOT_DIR [GROUP...]
set -u
program=$1 squarepixel=$2 source=$3 shots=$4
shift 4
groups=("$@")
wanted() { [ ${#groups[@]} = 0 ] || [[ " ${groups[*]} " = *" $1 "* ]]; }
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

# A run folder with copies of the data (so they can be damaged) and of the program with its cues.
newCase() {
  case_=$1
  [ -n "${work:-}" ] && rm -rf "$work"
  work=$(mktemp -d /tmp/tarn-damage-XXXXXX)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/cwd" "$work/config" "$work/bin"
  for folder in art fonts models; do cp -r "$source/$folder" "$work/$folder"; done
  cp "$(dirname "$program")/tarnchess" "$work/bin/"
  cp -r "$(dirname "$program")/sounds" "$work/bin/sounds"
  export XDG_CONFIG_HOME="$work/config"
  export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"  # games kept by this run alone
  settingsFile="$work/config/tarnchess/settings"
}

# Play goes on: the window draws, Escape answers, a move by clicks is played and answered,
# "Quit" ends it with status 0; then stderr.txt holds exactly the given lines.
# The squares' pixels are found before any game starts: squarepixel's own window closing
# would leave the X focus to no window on sdl12-compat, and the game would get no keys.
{ read -r _ e2x e2y; read -r _ e4x e4y; } < <("$squarepixel" 800 600 --source "$source" e2 e4)
[ -n "${e4y:-}" ] || { echo "FAIL: squarepixel e2 e4"; exit 1; }

playGoesOn() {
  startGame "$work/bin/tarnchess"
  findWindow 800 600
  local try
  # The main menu opens by itself once loading ends, whatever failed to load.
  for ((try = 0; try < 150; try++)); do panelIs open && break; sleep 0.1; done
  panelIs open || { shot "$case_-no-menus"; fail "$case_: the menus did not open at the start"; }
  local c; c=$(contrast)
  [ -n "$c" ] && [ "$c" -ge 8 ] || fail "$case_: the frame is blank (grey deviation ${c:-none})"
  shots=$shotDir; shot "$case_"
  toMainMenu              # Escape closes the menus and opens them again
  key Escape; waitPanel closed
  # e2-e4 by two clicks plays the click and the move cue; the computer answers.
  click "$e2x" "$e2y"; sleep 0.3; click "$e4x" "$e4y"
  for ((try = 0; try < 300; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(wc -l < "$work/cwd/stdout.txt")" -ge 2 ] || fail "$case_: no move and reply: '$(cat "$work/cwd/stdout.txt")'"
  quitByMenu
  local expected line i=0
  for expected in "$@"; do
    i=$((i + 1))
    line=$(sed -n "${i}p" "$work/cwd/stderr.txt")
    [ "$line" = "$expected" ] || fail "$case_: stderr.txt line $i is '$line', wanted '$expected'"
  done
  [ "$(wc -l < "$work/cwd/stderr.txt")" = "$#" ] || fail "$case_: stderr.txt has more than the $# expected line(s)"
  echo "ok: $case_: status 0, moves '$(paste -sd' ' "$work/cwd/stdout.txt")', stderr.txt: ${*:-nothing}"
}
shotDir=$shots

if wanted models; then
  newCase truncated-model
  head -c $(( $(stat -c %s "$source/models/knight.obj") / 2 )) "$source/models/knight.obj" > "$work/models/knight.obj"
  modelLine="Failed to load model ../models/knight.obj: a vertex has a coordinate that cannot be read; drawn as a plain shape"
  playGoesOn "$modelLine"

  # With the knights drawn as stand-ins, two computers at "Beginner" play a whole game to its end.
  newCase truncated-model-whole-game
  head -c $(( $(stat -c %s "$source/models/knight.obj") / 2 )) "$source/models/knight.obj" > "$work/models/knight.obj"
  storeSettings 0 1 0 0 1 1
  startGame "$work/bin/tarnchess"
  findWindow 800 600
  for ((try = 0; try < 1200; try++)); do
    hasLine '^Game over: ' "$work/cwd/stderr.txt" && break
    alive || fail "truncated-model-whole-game: the program ended during the game"
    sleep 0.25
  done
  grep -q '^Game over: ' "$work/cwd/stderr.txt" || fail "truncated-model-whole-game: no end of the game within 300 s"
  shots=$shotDir; sleep 1.5; shot truncated-model-game-over
  quitByMenu
  [ "$(head -1 "$work/cwd/stderr.txt")" = "$modelLine" ] || fail "truncated-model-whole-game: stderr.txt starts '$(head -1 "$work/cwd/stderr.txt")'"
  stderrOnly "^Failed to load model ../models/knight.obj: " '^Game over: '
  echo "ok: truncated-model-whole-game: $(wc -l < "$work/cwd/stdout.txt") moves to '$(grep '^Game over: ' "$work/cwd/stderr.txt")', status 0"
fi

if wanted art; then
  newCase picture-not-power-of-two
  /usr/bin/convert "$source/art/black.jpg" -resize '300x256!' "$work/art/black.jpg"
  playGoesOn "Failed to load black.jpg texture"

  newCase empty-picture
  : > "$work/art/logo.jpg"
  playGoesOn "Failed to load logo"

  newCase no-background  # the picture behind the scene: the rest loads, the menus are built
  rm "$work/art/back.jpg"
  playGoesOn "Cannot find art/back.jpg in $work, $work/cwd, ${work%/*}/share/tarnchess" "Failed to load background"

  newCase no-font
  rm "$work/fonts/CHAUCER.TTF"
  # Named with the folders looked in: beside and in the working folder, and the data folder an
  # installed program in $work/bin would have (PREFIX/lib/tarnchess -> PREFIX/share/tarnchess).
  playGoesOn "Cannot find fonts/CHAUCER.TTF in $work, $work/cwd, ${work%/*}/share/tarnchess" "Failed to load fonts."
fi

if wanted cues; then
  newCase damaged-cues  # click cue cut inside its header, no move cue
  head -c 30 "$source/sounds/click.wav" > "$work/bin/sounds/click.wav"
  rm "$work/bin/sounds/move.wav"
  playGoesOn

  newCase lying-cues  # move cue whose data chunk claims 2 GB, no click cue
  python3 - "$source/sounds/move.wav" "$work/bin/sounds/move.wav" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(b'data')
data[at + 4:at + 8] = (0x7ffffff0).to_bytes(4, 'little')
open(sys.argv[2], 'wb').write(data)
PY
  rm "$work/bin/sounds/click.wav"
  playGoesOn
fi

if wanted settings; then
  # setByte FILE OFFSET VALUE: the byte of FILE at OFFSET becomes VALUE (0-255), in place.
  setByte() {
    local byte
    printf -v byte '\\x%02x' "$3"
    printf "$byte" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
  }
  # Settings of the wrong size or type are ignored silently and replaced by a whole value.
  reflectionsByte() { od -An -tu1 -j11 -N1 "$settingsFile" | tr -d ' '; }
  for damage in short long dword; do
    newCase "settings-$damage"
    storeSettings 0 1 2 0 2 2
    setByte "$settingsFile" 11 0  # Reflections off: must not be taken from a value that is not whole
    case $damage in
      short) truncate -s -1 "$settingsFile" ;;
      long) printf '\0' >> "$settingsFile" ;;
      dword) setByte "$settingsFile" 4 4 ;;
    esac
    playGoesOn
    [ "$(stat -c %s "$settingsFile")" = 42 ] || fail "settings-$damage: the value written back is not header + 34 bytes"
    [ "$(reflectionsByte)" = 1 ] || fail "settings-$damage: Reflections was read from a damaged value"
  done

  # A settings folder that cannot be written: the value of the last good run stays as it was.
  # chmod does not stop root, so then the folder lies so deep that the settings file can be read
  # but the temporary file beside it has a name longer than a path may be.
  newCase settings-unwritable
  probe=$(mktemp -d "$work/probe-XXXXXX"); chmod 500 "$probe"
  if touch "$probe/x" 2>/dev/null; then
    deep=$work/config
    while [ $(( ${#deep} + 201 + 19 + 2 )) -le 4095 ]; do deep=$deep/$(printf 'd%.0s' $(seq 200)); done
    deep=$deep/$(printf 'e%.0s' $(seq $(( 4095 - 19 - ${#deep} - 1 ))))
    python3 -c 'import os, sys; os.makedirs(sys.argv[1])' "$deep" || fail "cannot make the deep folder"
    export XDG_CONFIG_HOME=$deep
    settingsFile="$deep/tarnchess/settings"
    how="a path too long for the temporary file"
  else
    how="chmod 500"
  fi
  storeSettings 0 1 2 0 3 3
  setByte "$settingsFile" 11 0
  cp "$settingsFile" "$work/good-settings"
  [ "$how" = "chmod 500" ] && chmod 500 "$(dirname "$settingsFile")"
  # Reflections on through the menu, so that the value the program would write differs.
  startGame "$work/bin/tarnchess"
  findWindow 800 600
  waitPanel open
  menuClick $mainGraphics
  menuClick 750  # Reflections
  quitByMenu
  [ "$how" = "chmod 500" ] && chmod 700 "$(dirname "$settingsFile")"
  cmp -s "$settingsFile" "$work/good-settings" || fail "settings-unwritable ($how): the stored value changed"
  # The settings value is given up silently; the display options, kept in a value of their own
  # beside it, are reported once.
  [ "$(cat "$work/cwd/stderr.txt")" = "Unable to save the options" ] ||
    fail "settings-unwritable: stderr.txt: $(cat "$work/cwd/stderr.txt")"
  ls "$(dirname "$settingsFile")" | grep -q tmp && fail "settings-unwritable: a temporary file was left"
  echo "ok: settings-unwritable ($how): status 0, stderr.txt: $(cat "$work/cwd/stderr.txt"), the stored value kept byte for byte"
fi
