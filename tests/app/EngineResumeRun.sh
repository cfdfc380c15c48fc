#!/usr/bin/env bash
# An "Engine" game stays an engine game, in the real program with Debian's Stockfish: a person
# (White, typing) against the engine (Black at "Expert"). The kept game names the engine as it
# names itself; after Quit and after SIGKILL the game comes back with a new engine process, a
# child of the game, which answers the next move (it takes processor time, and stderr.txt never
# says that the built-in computer played). "?" asks an engine process of its own for the hint.
# "Difficulty" changed in the middle of the game is marked where it took effect, and the game
# left for a new one is filed in games.pgn under the strengths it was played at (checked by
# pgn-extract and chess.js). With no engine found at the next start, the computer plays the
# kept game and stderr.txt says so. Skipped (status 77) when Stockfish is not installed.
# Usage: EngineResumeRun.sh PROGRAM PGNREPLAY SOURCE_DIR SHOT_DIR
set -u
program=$1 pgnreplay=$2 source=$3 shots=$4
mkdir -p "$shots"
stockfish=/usr/games/stockfish
[ -x "$stockfish" ] || { echo "SKIP: no $stockfish"; exit 77; }
. "$source/tests/app/GameDriver.sh"

newRun
unfinished=$XDG_STATE_HOME/tarnchess/unfinished.pgn
archive=$XDG_DATA_HOME/tarnchess/games.pgn
storeSettings 0 1 2 1 2 3  # windowed 800x600; White "Human", Black "Engine" at "Expert"

# Waits until stdout.txt (the move log) holds $1 lines.
awaitMoves() {
  local try
  for ((try = 0; try < 400; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -ge "$1" ] && return 0
    alive || fail "the program ended while move $1 was awaited"
    sleep 0.1
  done
  shot "no-move-$1"
  fail "$lineCount moves in the log, wanted $1"
}
# Sets move to a legal move for White in the game of the move log ("12. e2 e4" a line), in
# coordinate form, as Stockfish finds it at depth 1: the engine's replies differ from run to run.
legalMove() {
  local number from to rest line moves=""
  while read -r number from to rest; do moves+=" $from$to"; done < "$work/cwd/stdout.txt"
  move=""
  while read -r line; do
    [[ $line == bestmove* ]] && { read -r _ move _ <<<"$line"; break; }
  done < <(printf 'uci\nposition startpos moves%s\ngo depth 1\n' "$moves" | timeout 20 "$stockfish")
  [ -n "$move" ] && [ "$move" != "(none)" ] || fail "no legal move after$moves"
}
# Types a move ("any": a legal one) and Return; then the engine's reply: the log has $2 lines.
playAndAwaitReply() {
  move=$1
  [ "$move" = any ] && legalMove
  typeText "$move"
  key Return
  awaitMoves "$2"
}
# Waits until the game has $1 engine processes.
awaitEngineCount() {
  local try ids
  for ((try = 0; try < 300; try++)); do
    findEngines
    read -r -a ids <<<"$engines"
    [ "${#ids[@]}" = "$1" ] && return 0
    alive || fail "the program ended while its engines were awaited"
    sleep 0.1
  done
  fail "${#ids[@]} engine processes ($engines), wanted $1"
}
# The processor time (clock ticks) that process $1 has used.
cpuTicks() {
  local stat rest
  read -r stat < "/proc/$1/stat" || { echo 0; return; }
  rest=${stat##*) }
  read -r -a fields <<<"$rest"
  echo $((fields[11] + fields[12]))  # utime and stime, the 14th and 15th fields of the line
}
awaitGone() {
  local p try left
  for ((try = 0; try < 50; try++)); do
    left=""
    for p in "$@"; do [ -d "/proc/$p" ] && left="$left $p"; done
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  fail "engine processes left behind:$left"
}
noStandIn() {
  ! grep -q 'built-in computer' "$work/cwd/stderr.txt" || fail "the built-in computer played: $(cat "$work/cwd/stderr.txt")"
}
# The kept game names the engine at its strength, as an engine side.
namesTheEngine() {  # FILE
  grep -Eq '^\[Black "Stockfish [^"]+ \(Expert\)"\]$' "$1" || fail "$1 does not name the engine: $(head -12 "$1")"
  grep -qx '\[TarnBlackPlayer "Engine"\]' "$1" || fail "$1: the Black side is not kept as the engine"
  grep -qx '\[TarnBlackStrength "3"\]' "$1" || fail "$1: no strength for the engine side"
}
# Starts the game, which comes back with its kept game: one engine process, a child of the game
# and new; the menus close; sets engine to that process.
resume() {  # PREVIOUS-ENGINE MOVES-IN-THE-LOG
  startGame
  findWindow 800 600
  awaitEngineCount 1
  engine=${engines% }
  [ "$engine" != "$1" ] || fail "the same engine process $engine after a new start"
  awaitMoves "$2"  # the kept moves, logged again
  waitPanel open
  closeMenus
}
# The engine's reply to a typed move comes from the engine process: it spends processor time
# on it, and stays the game's child.
answeredByEngine() {  # MOVE LINES
  local before after
  before=$(cpuTicks "$engine")
  playAndAwaitReply "$1" "$2"
  after=$(cpuTicks "$engine")
  [ "$after" -gt "$before" ] || fail "engine $engine used no processor time for the reply to $1 ($before, $after)"
  findEngines
  [[ " $engines" == *" $engine "* ]] || fail "engine $engine is no longer a child of the game ($engines)"
  noStandIn
}

# 1. A fresh game against the engine, kept with the engine's own name.
startGame
findWindow 800 600
awaitEngineCount 1
engine=${engines% }
waitPanel open
closeMenus
answeredByEngine e4 2
namesTheEngine "$unfinished"
# The hint comes from an engine process of its own, beside the player's.
typeText "?"
awaitEngineCount 2
shot hint
echo "ok: the engine ($engine) answered; the record names it; the hint started its own engine"

# 2. Quit, and the game comes back with a new engine, which answers the next move.
quitByMenu
awaitGone $engines
resume "$engine" 2
answeredByEngine any 4
namesTheEngine "$unfinished"
shot resumed-after-quit
echo "ok: resumed after Quit with engine $engine, which answered"

# 3. SIGKILL, and the same again.
findEngines; running=$engines
kill -KILL "$pid"
wait "$pid" 2>/dev/null
awaitGone $running
resume "$engine" 4
answeredByEngine any 6
namesTheEngine "$unfinished"
echo "ok: resumed after SIGKILL with engine $engine, which answered"

# 4. "Difficulty" for Black set to "Grandmaster" in "New Game", then "Back": the engine plays at
# it from its next move, and the record says so there.
toMainMenu
key Return                   # "New Game"
sleep 0.7
key Down; sleep 0.2; key Down; sleep 0.2  # Black's "Difficulty" (White's is hidden for a person)
key Return                   # "Expert" becomes "Grandmaster"
sleep 0.3
shot grandmaster-chosen
key Escape                   # "Back"
sleep 0.7
closeMenus
answeredByEngine any 8
change='4\. [^ ]+ \{Black plays at "Grandmaster" from here\} 4\.\.\. '
tr '\n' ' ' < "$unfinished" | grep -Eq "$change" ||
  fail "no mark of the change at Black's fourth move: $(cat "$unfinished")"
namesTheEngine "$unfinished"

# 5. "Start New Game": the game left is filed under the strengths it was played at.
toMainMenu
key Return                   # "New Game"
sleep 0.7
for _ in 1 2 3; do key Down; sleep 0.2; done
key Return                   # "Start New Game"
for ((try = 0; try < 100; try++)); do [ -s "$archive" ] && break; sleep 0.1; done
[ -s "$archive" ] || fail "the game left is not in games.pgn"
namesTheEngine "$archive"
[ "$(grep -c '^\[Event ' "$archive")" = 1 ] || fail "games.pgn holds $(grep -c '^\[Event ' "$archive") games, wanted 1"
tr '\n' ' ' < "$archive" | grep -Eq "$change" ||
  fail "games.pgn has no mark of the change: $(cat "$archive")"
bash "$source/tests/pgn/CheckPgn.sh" "$pgnreplay" "$archive" || fail "games.pgn does not pass the PGN check"
sed 's/^/  /' "$archive"
echo "ok: the game left is filed as the engine's at \"Expert\", then \"Grandmaster\" from Black's fourth move"

# 6. A kept engine game with no engine found: the computer plays it, and stderr.txt says so.
playAndAwaitReply e4 2
quitByMenu
(cd "$work/cwd" && exec "$program" --engine /nonexistent/engine) &
pid=$!
findWindow 800 600
awaitMoves 2
waitPanel open
closeMenus
playAndAwaitReply any 4
[ -z "$(pgrep -P "$pid")" ] || fail "a child process without an engine: $(pgrep -P "$pid")"
grep -qx 'No chess engine found: the built-in computer plays in its place' "$work/cwd/stderr.txt" ||
  fail "no line for the stand-in: $(cat "$work/cwd/stderr.txt")"
quitByMenu
echo "ok: with no engine found, the computer played the kept game"
