#!/usr/bin/env bash
# The game started from a folder that holds none of its art:
#   1. The program of the build tree (what ./play starts), run in an empty folder, finds the
#      art of the repository it was built from: the menus show over the board, and neither
#      stderr.txt nor the terminal has anything to say.
#   2. A copy of the program alone in a folder of its own, run in an empty folder, finds no art:
#      the terminal it was started from, and stderr.txt, name each missing file with the folders
#      looked in; it still runs, and ends with status 0 on SIGTERM.
# Usage: StartFolderRun.sh PROGRAM SHOT_DIR
set -u
program=$1 shots=$2
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

work=$(mktemp -d /tmp/tarn-start-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
terminal=$work/terminal.txt
startHere() {  # $1 the program; its standard error goes to $terminal
  (cd "$work/cwd" && exec "$1" 2>"$terminal") &
  pid=$!
}

# 1. The build tree's program.
startHere "$program"
findWindow 800 600
waitPanel open
shot build-program
quitByMenu
stderrOnly '^Game over: '
grep -q 'Cannot find' "$terminal" && fail "the build's program says on the terminal: $(grep 'Cannot find' "$terminal")"
echo "ok: the build tree's program, started in an empty folder, found its art: the menus show, nothing said"

# 2. A lone copy.
# Laid out as an installed tree would be (PREFIX/lib/tarnchess/tarnchess), with no data in it.
mkdir -p "$work/lone/lib/tarnchess" "$work/lone/cwd"
cp "$program" "$work/lone/lib/tarnchess/tarnchess"
base=$work
trap 'rm -rf "$base"' EXIT
work=$base/lone
startHere "$work/lib/tarnchess/tarnchess"
findWindow 800 600
where="in $work, $work/cwd, $work/share/tarnchess"
expected=("Cannot find fonts/CHAUCER.TTF $where" "Cannot find models/pawn.obj $where" "Cannot find art/back.jpg $where")
for line in "${expected[@]}"; do
  for ((try = 0; try < 100; try++)); do hasLine "^${line//./\\.}\$" "$terminal" && break; sleep 0.1; done
  hasLine "^${line//./\\.}\$" "$terminal" || fail "the terminal does not say '$line': $(cat "$terminal")"
  hasLine "^${line//./\\.}\$" "$work/cwd/stderr.txt" || fail "stderr.txt does not say '$line'"
done
shot lone-program
alive || fail "the program without its art ended by itself"
kill -TERM "$pid"
status=0; wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
echo "ok: a lone copy named what it could not find, on the terminal and in stderr.txt:"
grep 'Cannot find' "$terminal" | sed 's/^/  /'
