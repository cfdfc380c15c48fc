#!/usr/bin/env bash
# The "Engine" player in the real program, with Debian's Stockfish: both sides stored as
# engines (kind code 1) at "Grandmaster", so two engine processes run as children of the game.
# Checks, with the processes' own ids, that a new game ends both and starts two new ones, that
# none is left after "Quit", after SIGTERM and even after SIGKILL of the game, that the kinds
# chosen stay stored, and that a stored engine with no engine found plays as the computer with
# a message. Skipped (status 77) when Stockfish is not installed.
# Usage: EngineRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
stockfish=/usr/games/stockfish
[ -x "$stockfish" ] || { echo "SKIP: no $stockfish"; exit 77; }
. "$source/tests/app/GameDriver.sh"

newRun
# GameDriver.sh's key, then a pause.
key() {
  xdotool mousemove --window "$wid" $((ww / 2 + ox)) $((wh * 9 / 10 + oy)) key "$@" 2>/dev/null ||
    xdotool key "$@" 2>/dev/null
  sleep 0.6
}

# Waits until the game has $1 engine processes and stdout.txt holds at least $2 moves.
awaitEngines() {
  local found="" try ids
  for ((try = 0; try < 300; try++)); do
    findEngines
    read -r -a ids <<<"$engines"
    found=${#ids[@]}
    countLines "$work/cwd/stdout.txt"
    [ "$found" = "$1" ] && [ "$lineCount" -ge "$2" ] && return 0
    alive || fail "the program ended while its engines were awaited"
    sleep 0.1
  done
  fail "$found engine processes and $(wc -l < "$work/cwd/stdout.txt") moves, wanted $1 and $2 or more"
}
# Fails if any of the given process ids still exists after a few seconds.
awaitGone() {
  local p try
  for ((try = 0; try < 50; try++)); do
    local left=""
    for p in "$@"; do [ -d "/proc/$p" ] && left="$left $p"; done
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  fail "engine processes left behind:$left ($*)"
}
storedKinds() { od -An -tu1 -j24 -N1 "$settingsFile" | tr -d ' '; od -An -tu1 -j28 -N1 "$settingsFile" | tr -d ' '; }

# 1. Two engines from the stored kinds; a new game from the menus ends both and starts two new.
storeSettings 0 1 1 1 4 4
startGame
findWindow 800 600
awaitEngines 2 2
findEngines; first=$engines
shot engines-playing
key Return                        # "New Game"
sleep 0.5
shot new-game-menu
for _ in 1 2 3 4; do key Down; done
key Return                        # "Start New Game"
awaitGone $first
awaitEngines 2 1
findEngines; second=$engines
for p in $second; do [[ " $first " == *" $p "* ]] && fail "engine $p survived the new game"; done
echo "ok: new game ended engines $first and started $second"

# 2. Quit from the menus: no engine left, and the kinds stay stored as engines.
quitByMenu
awaitGone $second
[ "$(storedKinds | tr '\n' ' ')" = "1 1 " ] || fail "stored kinds $(storedKinds | tr '\n' ' '), wanted 1 1"
stderrOnly '^Game over: '
echo "ok: Quit left no engine; kinds stored as 1 1"

# 3. SIGTERM, then SIGKILL: no engine outlives the game either way.
for signal in TERM KILL; do
  # A game left unfinished comes back waiting for the menus to close, its engines not yet
  # asked for a move: each start here begins a fresh game, whose engines think at once.
  rm -f "$XDG_STATE_HOME/tarnchess/unfinished.pgn"
  startGame
  findWindow 800 600
  awaitEngines 2 1
  findEngines; running=$engines
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$signal" = KILL ] || [ "$status" = 0 ] || fail "exit status $status after SIG$signal"
  awaitGone $running
  echo "ok: SIG$signal left no engine ($running)"
done

# 4. A stored engine with no engine to run: the built-in computer plays, and stderr.txt says so.
storeSettings 0 1 1 0 1 1
# The game the SIGKILL above left unfinished would come back and wait for the menus to close.
rm -f "$XDG_STATE_HOME/tarnchess/unfinished.pgn"
(cd "$work/cwd" && exec "$program" --engine /nonexistent/engine) &
pid=$!
findWindow 800 600
for ((try = 0; try < 300; try++)); do
  countLines "$work/cwd/stdout.txt"
  [ "$lineCount" -ge 4 ] && break
  alive || break
  sleep 0.1
done
[ "$(wc -l < "$work/cwd/stdout.txt")" -ge 4 ] || fail "no game without an engine"
[ -z "$(pgrep -P "$pid")" ] || fail "a child process without an engine: $(pgrep -P "$pid")"
grep -qx 'Engine not found or not executable: /nonexistent/engine' "$work/cwd/stderr.txt" || fail "no line for the missing engine"
grep -qx 'No chess engine found: the built-in computer plays in its place' "$work/cwd/stderr.txt" || fail "no line for the stand-in"
kill -TERM "$pid"
wait "$pid"
echo "ok: no engine found, the computer played $(wc -l < "$work/cwd/stdout.txt") moves"
