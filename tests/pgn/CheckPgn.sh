#!/usr/bin/env bash
# CheckPgn.sh PGNREPLAY FILE: the games of a PGN file that Tarn Chess wrote, checked by two
# outside readers: Debian's pgn-extract must read them without a single complaint, and
# chess.js (npm, installed here on first use into build/pgn-check from tests/pgn/package.json)
# must read each to the same moves and final position as the game's own reader.
set -euo pipefail
replay=$1 file=$2
here=$(cd "$(dirname "$0")" && pwd)
node_dir=$(dirname "$replay")/../../pgn-check
fail() { echo "FAIL: $*"; exit 1; }

# 1. pgn-extract: every game out, nothing in its log.
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$extract" ] || fail "pgn-extract is not installed (scripts/setup installs it)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarn-pgncheck-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$extract" -s -l "$work/log" -o "$work/out.pgn" "$file" || fail "pgn-extract failed on $file"
[ ! -s "$work/log" ] || fail "pgn-extract complains: $(cat "$work/log")"
games=$(grep -c '^\[Event ' "$file" || true)
[ "$(grep -c '^\[Event ' "$work/out.pgn")" = "$games" ] || fail "pgn-extract passed on $(grep -c '^\[Event ' "$work/out.pgn") of $games games"

# 2. chess.js, installed through npm into a folder of the build.
if [ ! -f "$node_dir/node_modules/chess.js/package.json" ]; then
  mkdir -p "$node_dir"
  cp "$here/package.json" "$node_dir/"
  (cd "$node_dir" && npm install --no-audit --no-fund --loglevel=error >/dev/null) || fail "npm could not install chess.js"
fi
cp "$here/ChessJsReplay.mjs" "$node_dir/"
"$replay" "$file" > "$work/ours" || fail "the game's own reader refuses $file: $(cat "$work/ours")"
node "$node_dir/ChessJsReplay.mjs" "$file" > "$work/theirs" || fail "$(cat "$work/theirs")"
diff "$work/ours" "$work/theirs" > "$work/diff" || fail "chess.js reads other moves or positions: $(head -20 "$work/diff")"
echo "ok: $games games read by pgn-extract without a complaint and by chess.js to the same moves and positions"
