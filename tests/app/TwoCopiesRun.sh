#!/usr/bin/env bash
# Two copies of the game started with the same folders (as the desktop entry starts every
# copy: the same working folder and the same XDG folders), on the real program driven with
# xdotool. Each copy has its window on an X server of its own, so that keys and looks at the
# screen go to the one meant; the files they share are the point here.
#  1. The first copy plays 1. e4; the second, started meanwhile, does not take that game over:
#     it starts a game of its own, kept in unfinished-2.pgn, writes stdout-2.txt and
#     stderr-2.txt (saying so), and the first's stdout.txt stays whole (no NUL bytes).
#  2. Both games are played to a mate, turn and turn about, and SIGTERM ends both copies:
#     games.pgn holds both games, whole, checked by pgn-extract and chess.js.
#  3. Two new games, then SIGKILL for both; a copy started then resumes the first's game, and
#     a second copy beside it the second's: no lock outlives its process.
# Usage: TwoCopiesRun.sh PROGRAM PGNREPLAY SOURCE_DIR SHOT_DIR
set -u
program=$1 replay=$2 source=$3 shots=$4
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
newRun
unfinished=$work/state/tarnchess/unfinished.pgn second=$work/state/tarnchess/unfinished-2.pgn
archive=$work/data/tarnchess/games.pgn

# 0. The second copy's X server, started as tests/OwnDisplay.sh starts the first's.
firstDisplay=$DISPLAY
xvfbDir=$(mktemp -d "${TMPDIR:-/tmp}/tarn-display-XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$xvfbDir/display" 2>"$xvfbDir/log" &
xvfb=$!
pidA="" pidB=""
trap 'kill -KILL $pidA $pidB 2>/dev/null; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work" "$xvfbDir"' EXIT
for ((try = 0; try < 600; try++)); do
  { read -r number < "$xvfbDir/display"; } 2>/dev/null && [[ $number =~ ^[0-9]+$ ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[[ ${number:-} =~ ^[0-9]+$ ]] || fail "the second X server did not start: $(cat "$xvfbDir/log")"
secondDisplay=:$number

# `on A` or `on B`: the copy that the next steps drive, its display, process and move log.
on() {
  if [ "$1" = A ]; then DISPLAY=$firstDisplay pid=$pidA log=$work/cwd/stdout.txt
  else DISPLAY=$secondDisplay pid=$pidB log=$work/cwd/stdout-2.txt; fi
  export DISPLAY
  locate || fail "no window of copy $1"
}
start() {  # A|B: starts that copy and closes the menu it opens with
  if [ "$1" = A ]; then DISPLAY=$firstDisplay; else DISPLAY=$secondDisplay; fi
  export DISPLAY
  (cd "$work/cwd" && exec "$program") &
  pid=$!
  if [ "$1" = A ]; then pidA=$pid; else pidB=$pid; fi
  findWindow 800 600
  waitPanel open
  sleep 0.3
  key Escape
  waitPanel closed
}
play() {  # TEXT LINE: types a move of the copy on, and awaits LINE at the end of its log
  local try last
  typeText "$1"
  key Return
  for ((try = 0; try < 100; try++)); do
    last=""
    [ -f "$log" ] && { mapfile -t content < "$log"; [ "${#content[@]}" -gt 0 ] && last=${content[-1]}; }
    [ "$last" = "$2" ] && return 0
    sleep 0.1
  done
  shot "after-$1"
  fail "typed '$1': ${log##*/} ends with '$last', wanted '$2'"
}
wholeLog() {  # FILE LINE...: the file is exactly these lines (a NUL byte anywhere fails too)
  local file=$1
  shift
  local want=""
  [ $# = 0 ] || want=$(printf '%s\n' "$@")
  cmp -s "$file" <(printf '%s' "$want${want:+$'\n'}") || fail "${file##*/} is not the lines '$*': $(od -c "$file" | head -20)"
}
terminate() {  # A|B: SIGTERM, which the program takes as closing its window
  on "$1"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "copy $1 ended with status $status after SIGTERM"
}

# --- 1. Two copies, one game each.
storeSettings 0 1 2 2 2 2  # windowed 800x600, two people
start A
on A; play e4 "1. e2 e4"
start B
on B
wholeLog "$work/cwd/stdout-2.txt"  # nothing resumed: the first's game is the first's
hasLine "^Another copy of the game keeps its game in $unfinished; this one keeps its own in $second\$" \
  "$work/cwd/stderr-2.txt" || fail "stderr-2.txt: $(cat "$work/cwd/stderr-2.txt")"
hasLine '^Another copy of the game runs in this folder' "$work/cwd/stderr.txt" &&
  fail "the second copy wrote into the first's stderr.txt"
play f3 "1. f2 f3"
on A; play e5 "1. e7 e5"
on B; play e5 "1. e7 e5"
wholeLog "$work/cwd/stdout.txt" "1. e2 e4" "1. e7 e5"
wholeLog "$work/cwd/stdout-2.txt" "1. f2 f3" "1. e7 e5"
grep -q '^1\. e4 e5 \*$' "$unfinished" || fail "unfinished.pgn: $(cat "$unfinished")"
grep -q '^1\. f3 e5 \*$' "$second" || fail "unfinished-2.pgn: $(cat "$second")"
shot two-copies
echo "ok: the second copy started a game of its own in unfinished-2.pgn and stdout-2.txt; the first's files are whole"

# --- 2. Both games to a mate, turn and turn about, into one games.pgn.
on A; play Qh5 "2. d1 h5"
on B; play g4 "2. g2 g4"
on A; play Nc6 "2. b8 c6"
on A; play Bc4 "3. f1 c4"
on A; play Nf6 "3. g8 f6"
on B; play Qh4 "2. d8 h4"
on A; play Qxf7 "4. h5 f7"
for copy in A B; do
  on $copy
  for ((try = 0; try < 50; try++)); do hasLine '^Game over: ' "${log/stdout/stderr}" && break; sleep 0.1; done
  hasLine '^Game over: ' "${log/stdout/stderr}" || fail "copy $copy: no game over"
done
terminate A
terminate B
[ -f "$unfinished" ] || [ -f "$second" ] && fail "a mated game is still kept as unfinished"
[ "$(grep -c '^\[Event ' "$archive")" = 2 ] || fail "games.pgn: $(cat "$archive")"
grep -q '^1\. e4 e5 2\. Qh5 Nc6 3\. Bc4 Nf6 4\. Qxf7# {checkmate} 1-0$' "$archive" || fail "the first's game: $(cat "$archive")"
grep -q '^1\. f3 e5 2\. g4 Qh4# {checkmate} 0-1$' "$archive" || fail "the second's game: $(cat "$archive")"
bash "$source/tests/pgn/CheckPgn.sh" "$replay" "$archive" || fail "games.pgn does not pass the PGN check"
echo "ok: games.pgn holds both copies' games, whole"

# --- 3. SIGKILL for both; later copies resume each game.
start A
on A; play d4 "1. d2 d4"
start B
on B; play c4 "1. c2 c4"
# The log line of a move comes just before its record is saved: the kill waits for the records.
awaitLine() {  # REGEX FILE
  for ((try = 0; try < 100; try++)); do hasLine "$1" "$2" && return 0; sleep 0.05; done
  fail "${2##*/} has no line '$1': $(cat "$2" 2>/dev/null)"
}
awaitLine '^1\. d4 \*$' "$unfinished"
awaitLine '^1\. c4 \*$' "$second"
kill -KILL "$pidA" "$pidB"
wait "$pidA" "$pidB" 2>/dev/null
start A
on A
wholeLog "$work/cwd/stdout.txt" "1. d2 d4"
start B
on B
wholeLog "$work/cwd/stdout-2.txt" "1. c2 c4"
play Nf6 "1. g8 f6"
terminate A
terminate B
grep -q '^1\. c4 Nf6 \*$' "$second" || fail "unfinished-2.pgn: $(cat "$second")"
echo "ok: after SIGKILL a copy resumed the first's game and a second copy beside it the second's"
