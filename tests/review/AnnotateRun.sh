#!/usr/bin/env bash
# AnnotateRun.sh TARNCHESS PGNREPLAY SOURCE_DIR: `tarnchess --annotate` as a script uses it.
# A missing or bad file: status 2 and one line saying why. Famous games annotated by Stockfish:
# read without complaint by pgn-extract and chess.js (tests/pgn/CheckPgn.sh). The annotated
# file annotated again: written the same, without asking the engine anything (the engine given
# dies at its first search, which would cost a line on standard error). With no engine, the
# built-in search annotates, and finds the blunder of Legall's mate. Progress is shown on a
# terminal only.
set -euo pipefail
tarnchess=$1 replay=$2 source=$3
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tarn-annotate-XXXXXX")
trap 'rm -rf "$work"' EXIT
famous=$source/tests/review/famous.pgn

# 1. A file that is missing, and one that holds no legal game.
status=0; "$tarnchess" --annotate "$work/none.pgn" > "$work/out" 2> "$work/err" || status=$?
[ "$status" = 2 ] || fail "a missing file gave status $status"
[ "$(wc -l < "$work/err")" = 1 ] && grep -q "no such file" "$work/err" || fail "a missing file said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a missing file wrote: $(cat "$work/out")"
printf '[Event "x"]\n\n1. e4 Ke7 *\n' > "$work/bad.pgn"
status=0; "$tarnchess" --annotate "$work/bad.pgn" > "$work/out" 2> "$work/err" || status=$?
[ "$status" = 2 ] || fail "a bad file gave status $status"
[ "$(wc -l < "$work/err")" = 1 ] && grep -q "line 3: no legal move Ke7" "$work/err" || fail "a bad file said: $(cat "$work/err")"

if [ -x /usr/games/stockfish ]; then
  # 2. Annotated by Stockfish, and read by the outside readers.
  "$tarnchess" --annotate "$famous" --engine /usr/games/stockfish --nodes 20000 > "$work/famous.pgn" 2> "$work/err" ||
    fail "--annotate failed: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "standard error, not a terminal, got: $(cat "$work/err")"
  grep -q '5\.\.\. Bxd1 \$4 { \[%eval #' "$work/famous.pgn" || fail "5... Bxd1 is not a blunder: $(cat "$work/famous.pgn")"
  bash "$source/tests/pgn/CheckPgn.sh" "$replay" "$work/famous.pgn" || fail "the annotated games do not read"

  # 3. Read back with its evaluations: nothing analysed, the same text.
  "$tarnchess" --annotate "$work/famous.pgn" --engine "$source/tests/players/engines/dies.sh" > "$work/again.pgn" 2> "$work/err" ||
    fail "--annotate of an annotated file failed: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "an annotated file was analysed again: $(cat "$work/err")"
  cmp -s "$work/famous.pgn" "$work/again.pgn" || fail "annotated again, it changed: $(diff "$work/famous.pgn" "$work/again.pgn" | head)"
fi

# 4. The built-in search, where there is no engine.
sed -n '/Legall/,$p' "$famous" | sed '1i [Event "Paris"]' > "$work/legall.pgn"
"$tarnchess" --annotate "$work/legall.pgn" --engine none > "$work/legall-out.pgn" 2> "$work/err" || fail "--engine none failed: $(cat "$work/err")"
[ "$(grep -o '\[%eval' "$work/legall-out.pgn" | wc -l)" = 13 ] || fail "not every position evaluated: $(cat "$work/legall-out.pgn")"
tr '\n' ' ' < "$work/legall-out.pgn" | grep -q '5\.\.\. Bxd1 \$4 ' || fail "the built-in search misses 5... Bxd1: $(cat "$work/legall-out.pgn")"

# 5. On a terminal, progress on standard error.
script -qec "'$tarnchess' --annotate '$work/legall.pgn' --engine none > '$work/tty.pgn'" "$work/typescript" > /dev/null
grep -q "Game 1 of 1: position 13 of 13" "$work/typescript" || fail "no progress on a terminal: $(cat -v "$work/typescript")"
cmp -s "$work/tty.pgn" "$work/legall-out.pgn" || fail "the games written differ with a terminal"
echo "ok: refusals, outside readers, a read-back without analysis, the built-in search, progress"
