#!/usr/bin/env bash
# No game is lost, proved on the real program driven with xdotool (clicks on squares found
# through the game's camera by squarepixel), with its XDG folders in the run's own folder:
#  1. Two people: three moves by clicks, Backspace takes the last back, another move, Quit;
#     the next start brings the game back as it was ("Back To Game" shown, the moves in the
#     log, and a capture only that position allows), then a move and SIGKILL: the start after
#     that has the move too.
#  2. A damaged unfinished.pgn: a message naming it, a fresh game, the file kept aside.
#  3. Against the computer: Backspace takes back its reply and the move before it; a take
#     back while it thinks at "Grandmaster" lets no move of that search in; "Resign" from the
#     main menu asks, and then files the game 0-1 with the heading "White Resigns".
#  4. --fen with a good position (a line "Set up:" in the log) and with bad ones (status 2,
#     a message, no window, no settings or files written); --pgn with the archive's games.
# The archive the runs leave is checked by pgn-extract and chess.js (tests/pgn/CheckPgn.sh).
# Usage: RecordsRun.sh PROGRAM SQUAREPIXEL MOVELOG PGNREPLAY SOURCE_DIR SHOT_DIR
set -u
program=$1 squarepixel=$2 movelog=$3 source=$5 shots=$6
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
newRun
unfinished=$work/state/tarnchess/unfinished.pgn archive=$work/data/tarnchess/games.pgn

# Where the game's picking takes each move's two squares in the position it is played from
# (a piece in front may cover a square's centre), found before the game's window opens.
declare -A clickAt
findClicks() {  # PLAYED FROM TO...: the moves FROM TO, each after PLAYED
  local questions=() keys=() i n square x y rest
  while [ $# -ge 3 ]; do
    questions+=(";$1;$2 $3;") keys+=("$2$3|$1")
    shift 3
  done
  squarepixelAnswers 800 600 "${questions[@]}"
  for i in "${!keys[@]}"; do
    clickAt[${keys[$i]}]="" n=0
    # The pixels of the answer's first two lines ("SQUARE X Y"), as "X1 Y1 X2 Y2 ".
    while [ $n -lt 2 ] && read -r square x y rest; do
      clickAt[${keys[$i]}]+="$x $y " n=$((n + 1))
    done <<<"${answers[$i]}"
  done
}
findClicks "" e2 e4  "" d2 d4  "e2e4" e7 e5  "e2e4 e7e5" g1 f3  "e2e4 e7e5" d2 d4  "e2e4 e7e5 d2d4" e5 d4
lines() { countLines "$work/cwd/stdout.txt"; echo "$lineCount"; }
waitLines() {  # N: stdout.txt has at least N lines
  local try
  for ((try = 0; try < 300; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -ge "$1" ] && return 0
    alive || break
    sleep 0.1
  done
  shot "lines-not-$1"; fail "stdout.txt has $(lines) lines, awaited $1: $(cat "$work/cwd/stdout.txt" 2>/dev/null)"
}
play() {  # FROM TO [MOVES PLAYED BEFORE], then waits for its log line
  local before c
  countLines "$work/cwd/stdout.txt"; before=$lineCount
  read -r -a c <<<"${clickAt["$1$2|${3:-}"]:-}"
  [ "${#c[@]}" = 4 ] || fail "no pixels found for $1$2 after '${3:-}'"
  click "${c[0]}" "${c[1]}"; sleep 0.3
  click "${c[2]}" "${c[3]}"
  waitLines $((before + 1))
}
logIs() {  # the whole of stdout.txt, one line per argument
  local want; want=$(printf '%s\n' "$@")
  [ "$(cat "$work/cwd/stdout.txt")" = "$want" ] || fail "stdout.txt is '$(cat "$work/cwd/stdout.txt")', wanted '$want'"
}
killGame() { kill -KILL "$pid"; wait "$pid" 2>/dev/null; }
allowed=('^Game over: ')

# --- 1. Two people.
storeSettings 0 1 2 2 2 2
startAndClose
play e2 e4; play e7 e5 "e2e4"; play g1 f3 "e2e4 e7e5"
key BackSpace
waitLines 4
play d2 d4 "e2e4 e7e5"
logIs "1. e2 e4" "1. e7 e5" "2. g1 f3" "Taken back: 2. g1 f3" "2. d2 d4"
grep -q '^1\. e4 e5 2\. d4 \*$' "$unfinished" || fail "unfinished.pgn: $(cat "$unfinished")"
grep -q '^\[TarnWhitePlayer "Human"\]$' "$unfinished" || fail "no player kind in unfinished.pgn"
quitByMenu
[ -f "$unfinished" ] || fail "Quit removed the game in progress"
stderrOnly "${allowed[@]}"
echo "ok: three moves, one taken back, another played; unfinished.pgn holds 1. e4 e5 2. d4"

startGame
findWindow 800 600
waitPanel open
shot resumed-menu
logIs "1. e2 e4" "1. e7 e5" "2. d2 d4"
# "Back To Game" is the entry after the gap; it closes the menu.
menuClick 340
waitPanel closed
play e5 d4 "e2e4 e7e5 d2d4"  # only possible after 2. d4
logIs "1. e2 e4" "1. e7 e5" "2. d2 d4" "2. e5 d4"
killGame
startGame
findWindow 800 600
waitPanel open
logIs "1. e2 e4" "1. e7 e5" "2. d2 d4" "2. e5 d4"
"$movelog" "$work/cwd/stdout.txt" >/dev/null || fail "movelog refuses the resumed log"
killGame
stderrOnly "${allowed[@]}"
echo "ok: the game came back after Quit and after SIGKILL, with the move made just before the kill"

# --- 2. A damaged record.
printf '[Event "x"]\n1. e4 e5 2. Ke3 *\n' > "$unfinished"
startAndClose
grep -q "^Unfinished game $unfinished is damaged: line 2: no legal move Ke3 (game 1, move 2); kept as $unfinished.damaged; a new game starts$" \
  "$work/cwd/stderr.txt" || fail "no message for the damaged record: $(cat "$work/cwd/stderr.txt")"
[ -f "$unfinished.damaged" ] || fail "the damaged record was not kept"
[ "$(lines)" = 0 ] || fail "the damaged game was played: $(cat "$work/cwd/stdout.txt")"
play e2 e4
logIs "1. e2 e4"
quitByMenu
echo "ok: a damaged unfinished.pgn is named on stderr.txt, kept as unfinished.pgn.damaged, and a fresh game starts"

# --- 3. Against the computer ("Beginner"): take back its reply and the move before it.
rm -f "$unfinished"
storeSettings 0 1 2 0 1 1
startAndClose
play e2 e4
waitLines 2
key BackSpace
waitLines 3
reply=$(sed -n 2p "$work/cwd/stdout.txt")
[ "$(sed -n 3p "$work/cwd/stdout.txt")" = "Taken back: ${reply#1. }, 1. e2 e4" ] ||
  [ "$(sed -n 3p "$work/cwd/stdout.txt")" = "Taken back: $reply, 1. e2 e4" ] ||
  fail "line 3 is '$(sed -n 3p "$work/cwd/stdout.txt")' after the reply '$reply'"
[ -f "$unfinished" ] && fail "a game taken back to its start is still kept as unfinished"
play d2 d4
waitLines 5
"$movelog" "$work/cwd/stdout.txt" >/dev/null || fail "movelog: $("$movelog" "$work/cwd/stdout.txt")"
# Resign: after the gap come "Back To Game", "Take Back Move", "Resign", "Hint" and "Offer
# Draw"; ten rows stand closer to fit the window (by 0.73 / 0.81), which puts "Resign" at
# 0.83 - 0.65 x 0.73 / 0.81 = 0.244. It asks first, and its question's "Resign" answers.
key Escape
waitPanel open
sleep 0.3
shot main-menu-entries
menuClick 244
hasLine '^Game over: White Resigns$' "$work/cwd/stderr.txt" && fail "Resign did not ask first"
shot resign-question
menuClick $questionConfirm
for ((try = 0; try < 50; try++)); do hasLine '^Game over: White Resigns$' "$work/cwd/stderr.txt" && break; sleep 0.1; done
hasLine '^Game over: White Resigns$' "$work/cwd/stderr.txt" || { shot resign; fail "Resign did not end the game"; }
sleep 0.5
shot resigned
[ -f "$unfinished" ] && fail "the resigned game is still kept as unfinished"
grep -q '^\[Result "0-1"\]$' "$archive" && grep -q '^\[Termination "resigned"\]$' "$archive" ||
  fail "games.pgn: $(cat "$archive")"
quitByMenu
echo "ok: against the computer a take back undoes its reply and the move before it; Resign files 0-1"

# A take back at once after a move, while "Grandmaster" is thinking or just after its reply:
# the game goes back to the start either way, and no move of that search comes later.
# (ChessAppGLTest holds the deterministic proof; here the whole program.)
storeSettings 0 1 2 0 4 4
startAndClose
play e2 e4
key BackSpace
for ((try = 0; try < 100; try++)); do hasLine '^Taken back: ' "$work/cwd/stdout.txt" && break; sleep 0.1; done
after=$(tail -1 "$work/cwd/stdout.txt")
[[ $after == "Taken back: 1. e2 e4" || $after =~ ^"Taken back: 1. "[a-h][1-8]" "[a-h][1-8]", 1. e2 e4"$ ]] ||
  fail "after Backspace: $(cat "$work/cwd/stdout.txt")"
count=$(lines)
sleep 3  # an absence cannot be awaited: the old search had this long to slip its move in
[ "$(lines)" = "$count" ] || fail "a move came after the take back: $(cat "$work/cwd/stdout.txt")"
play e2 e4
waitLines $((count + 2))
"$movelog" "$work/cwd/stdout.txt" >/dev/null || fail "movelog: $("$movelog" "$work/cwd/stdout.txt")"
quitByMenu
stderrOnly "${allowed[@]}"
echo "ok: a take back during or just after the computer's think lets none of its moves in"

# --- 4. --fen and --pgn.
rm -f "$unfinished"
startAndClose --fen "4k3/8/8/8/8/8/4P3/4K3 w - - 3 40"
[ "$(head -1 "$work/cwd/stdout.txt")" = "Set up: 4k3/8/8/8/8/8/4P3/4K3 w - - 3 40" ] ||
  fail "no set-up line: $(cat "$work/cwd/stdout.txt")"
grep -q '^\[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 3 40"\]$' "$unfinished" || fail "no FEN tag in unfinished.pgn"
killGame
echo "ok: --fen starts from the position and keeps it as unfinished"

for bad in "" "8/8/8/8/8/8/8/8 w - - 0 1" "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1" \
           "4k3/8/8/8/8/8/8/4K2R b K - 0 1 extra" "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1"; do
  fresh=$(mktemp -d "$work/bad-XXXXXX")
  status=0
  out=$(cd "$fresh" && XDG_CONFIG_HOME="$fresh/config" XDG_DATA_HOME="$fresh/data" XDG_STATE_HOME="$fresh/state" \
        "$program" --fen "$bad" 2>&1) || status=$?
  [ "$status" = 2 ] || fail "--fen '$bad': status $status"
  [ -n "$out" ] || fail "--fen '$bad': no message"
  [ -z "$(ls -A "$fresh")" ] || fail "--fen '$bad' left files: $(ls -RA "$fresh")"
  echo "  --fen '$bad': $out"
done
echo "ok: bad --fen: status 2, a message, nothing written"

cp "$archive" "$work/archive-copy.pgn"
bash "$source/tests/pgn/CheckPgn.sh" "$4" "$work/archive-copy.pgn" || fail "the archive does not pass the PGN check"
# (The last game may have ended: then "Game Over" shows over it; either way its moves are in the log.)
(cd "$work/cwd" && exec "$program" --pgn "$work/archive-copy.pgn") &
pid=$!
findWindow 800 600
waitPanel open
"$movelog" "$work/cwd/stdout.txt" >/dev/null || fail "movelog after --pgn: $(cat "$work/cwd/stdout.txt")"
[ "$(lines)" -ge 1 ] || fail "--pgn brought no moves"
killGame
status=0
out=$("$program" --pgn "$work/no-such.pgn" 2>&1) || status=$?
[ "$status" = 2 ] && [[ $out == *"no-such.pgn: no such file"* ]] || fail "--pgn missing file: status $status, '$out'"
printf '1. e4 e5 2. Qxf7 *\n' > "$work/bad.pgn"
out=$("$program" --pgn "$work/bad.pgn" 2>&1) || status=$?
[ "$status" = 2 ] && [[ $out == *"bad.pgn: line 1: no legal move Qxf7 (game 1, move 2)"* ]] || fail "--pgn bad game: '$out'"
echo "ok: --pgn continues the archive's last game; a missing or bad file: status 2 and the reader's message"
