#!/usr/bin/env bash
# ReviewReference.sh TARNCHESS PGNREPLAY FILE NODES: the review that `tarnchess --annotate`
# writes for every game of FILE, checked against Debian's Stockfish driven directly from here.
# Each position is analysed afresh (ucinewgame, the moves from the start, go nodes NODES,
# one thread), which Stockfish answers the same on every run; its score is turned into Win%
# and each move classed by the published formulas (in awk below, not the game's code). The
# evaluation written after every move must be the engine's own, and the moves marked ?!, ?
# and ?? must be exactly those the formulas mark. The games must start from the initial
# position; a game drawn by the rules ends on an evaluation of 0, which the rules give. The
# annotated file must also read in pgn-extract and chess.js (tests/pgn/CheckPgn.sh).
set -euo pipefail
tarnchess=$1 replay=$2 file=$3 nodes=$4
engine=/usr/games/stockfish
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$engine" ] || { echo "skipped: no $engine"; exit 0; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tarn-review-XXXXXX")
trap 'rm -rf "$work"; [ -n "${sf_pid:-}" ] && kill "$sf_pid" 2>/dev/null || true' EXIT
! grep -q '^\[FEN ' "$file" || fail "$file has a game from a set-up position"

"$tarnchess" --annotate "$file" --engine "$engine" --nodes "$nodes" > "$work/annotated.pgn" 2> "$work/err" ||
  fail "--annotate failed: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "--annotate said: $(cat "$work/err")"
bash "$(dirname "$0")/../pgn/CheckPgn.sh" "$replay" "$work/annotated.pgn" ||
  fail "the annotated games do not read"
"$replay" "$file" | sed 's/ | .*//' > "$work/moves"
# Each game's Termination tag, "-" for none: one line per game.
awk '/^\[Event / { if (n++) print t; t = "-" } /^\[Termination / { t = $0; sub(/^\[Termination "/, "", t); sub(/"\]$/, "", t) }
     END { if (n) print t }' "$file" > "$work/endings"

# What the annotated file says: per game, one line per position after a move (ply 1 on):
# "ply eval nag" (eval "-" where none is written, nag 0 for none).
awk '
  function flush() { if (inGame) { for (p = 1; p <= ply; p++) print game, p, (p in ev ? ev[p] : "-"), (p in nag ? nag[p] : 0); } delete ev; delete nag; ply = 0 }
  /^\[Event / { flush(); game++; inGame = 1; next }
  /^\[/ { next }
  { text = text $0 " " }
  /^$/ && text != "" {
    s = text; text = ""
    while (length(s) > 0) {
      c = substr(s, 1, 1)
      if (c == "{") { e = index(s, "}"); body = substr(s, 2, e - 2); s = substr(s, e + 1)
        if (match(body, /\[%eval [^]]*\]/)) { v = substr(body, RSTART + 7, RLENGTH - 8); if (ply > 0) ev[ply] = v }
        continue }
      if (c == "(") { depth = 1; i = 2; while (depth > 0) { d = substr(s, i, 1); if (d == "(") depth++; if (d == ")") depth--; i++ } s = substr(s, i); continue }
      if (c == " ") { s = substr(s, 2); continue }
      match(s, /^[^ {(]+/); tok = substr(s, 1, RLENGTH); s = substr(s, RLENGTH + 1)
      if (tok ~ /^\$/) { nag[ply] = substr(tok, 2); continue }
      sub(/^[0-9]+\.+/, "", tok)
      if (tok == "" || tok ~ /^(1-0|0-1|1\/2-1\/2|\*)$/) continue
      ply++
    }
  }
  END { flush() }' "$work/annotated.pgn" > "$work/ours"

# Stockfish, one thread, as the analysis sets it.
coproc SF { "$engine" 2>/dev/null; }
sf_pid=$SF_PID
say() { printf '%s\n' "$1" >&"${SF[1]}"; }
hear() { # until a line starting with $1; sets $heard
  while IFS= read -r -t 120 heard <&"${SF[0]}"; do [[ $heard == "$1"* ]] && return 0; scoreline "$heard"; done
  fail "no $1 from the engine"
}
scoreline() { # the score rule of the analysis: the last one, an exact one before a later bound
  [[ $1 == info* && $1 == *" score "* ]] || return 0
  if [[ $1 == *bound* && -n $score && $score != *bound* ]]; then return 0; fi
  score=$1
}
say uci; hear uciok
say "setoption name Threads value 1"; say "setoption name Hash value 16"; say isready; hear readyok

game=0
while IFS= read -r line; do
  game=$((game + 1))
  read -r -a moves <<< "$line"
  ending=$(sed -n "${game}p" "$work/endings")
  : > "$work/direct.$game"
  for ((ply = 0; ply <= ${#moves[@]}; ply++)); do
    side=$(( ply % 2 == 0 ? 1 : -1 ))
    position="position startpos"
    (( ply > 0 )) && position+=" moves ${moves[*]:0:ply}"
    say "$position"; say "go perft 1"; hear "Nodes searched"; legal=${heard##* }
    score=""
    if (( legal == 0 )) || { (( ply == ${#moves[@]} )) && [[ $ending == "threefold repetition" || $ending == "fifty-move rule" || $ending == "insufficient material" ]]; }; then
      # The rules end the game here: mate for the side that moved last, else a draw.
      if (( legal == 0 )); then say "go depth 1"; hear bestmove; fi
      if [[ $score == *"mate 0"* ]]; then echo "$ply end mate $(( -side )) 0 -" ; else echo "$ply end cp 0 0 -"; fi >> "$work/direct.$game"
      continue
    fi
    say ucinewgame; say "$position"; say "go nodes $nodes"; hear bestmove
    best=$(awk '{print $2}' <<< "$heard")
    read -r kind value < <(awk '{for (i = 1; i < NF; i++) if ($i == "score") { print $(i+1), $(i+2); exit }}' <<< "$score")
    echo "$ply $legal $kind $(( side * value )) $best" >> "$work/direct.$game"
  done
done < "$work/moves"
say quit

# The formulas, and the comparison: per move, the written evaluation against the engine's,
# and the written glyph against the class of the fall of the mover's winning chances.
checked=0 marked=0
for ((g = 1; g <= game; g++)); do
  read -r -a moves <<< "$(sed -n "${g}p" "$work/moves")"
  result=$(awk -v g="$g" -v moves="${moves[*]}" '
    function wc(kind, v, ending) { if (kind == "mate") return v > 0 ? 1 : -1; return 2 / (1 + exp(-0.00368208 * v)) - 1 }
    function evtext(kind, v) { if (kind == "mate") return "#" v; return sprintf("%s%d.%02d", v < 0 ? "-" : "", (v < 0 ? -v : v) / 100, (v < 0 ? -v : v) % 100) }
    FNR == NR { ply = $1; legal[ply] = $2; kind[ply] = $3; val[ply] = $4; best[ply] = $5; if ($2 == "end") endp[ply] = 1; next }
    $1 == g { wrote[$2] = $3; glyph[$2] = $4 }
    END {
      n = split(moves, mv, " "); bad = ""; count = 0
      for (i = 1; i <= n; i++) {
        b = i - 1; a = i; mover = (b % 2 == 0) ? 1 : -1
        fall = mover * (wc(kind[b], val[b]) - wc(kind[a], val[a]))
        h = int(fall * 1e9 + (fall >= 0 ? 0.5 : -0.5)) / 1e7
        cls = h >= 30 ? 4 : h >= 20 ? 2 : h >= 10 ? 6 : 0
        if (legal[b] == 1 || best[b] == mv[i]) cls = 0
        want = (a in endp) ? "-" : evtext(kind[a], val[a])
        if (wrote[a] != want) bad = bad sprintf(" ply %d: wrote %s, the engine says %s;", a, wrote[a], want)
        if (glyph[a] != cls) bad = bad sprintf(" ply %d (%s): glyph $%s, the formulas give $%d;", a, mv[i], glyph[a], cls)
        if (cls) count++
      }
      print n, count, bad
    }' "$work/direct.$g" "$work/ours")
  read -r plies marks rest <<< "$result"
  [ -z "$rest" ] || fail "game $g:$rest"
  echo "game $g: $plies plies, $marks marked, the same marks and evaluations as Stockfish's own analysis"
  checked=$((checked + plies)); marked=$((marked + marks))
done
echo "ok: $game games, $checked plies, $marked marked, all agreeing with Stockfish at $nodes nodes a position"
