#!/usr/bin/env bash
# What the game's drawing costs the computer's search: the ten middlegames of the search
# benchmark's suite, each played on by two computers at "Grandmaster" in the real program (its
# window drawing as it does while a computer is to move: the last move sliding, the "Thinking"
# caption pulsing) for PLIES searches, and the same positions searched again by think_alone,
# with no window, on a thread made the same way and at the same pace of a search a second.
# Both are timed by the program's own search log (TARN_SEARCH_LOG): the wall time of each
# search and the processor time of the thread that ran it. Each round does every position
# both ways, one after the other, the order swapped from round to round. Prints, per position,
# the medians of both and their ratio, then the ratios of the totals: for all searches, for the
# first of each game (it starts as the menu closes) and for the others (each follows a move of
# the other side, which slides meanwhile). Prints the load average before and after: figures
# from a busy machine move a lot. With THINKCOST_RAW set, the line of every search is copied
# into that file. Run under xvfb-run; for sdl12-compat set LD_LIBRARY_PATH as for the tests.
# Usage: ThinkCost.sh PROGRAM THINK_ALONE SOURCE_DIR [ROUNDS] [WIDTHxHEIGHT] [PLIES]
set -u
program=$1 alone=$2 source=$(cd "$3" && pwd) rounds=${4:-3} size=${5:-800x600} plies=${6:-6}
. "$source/tests/app/GameDriver.sh"

width=${size%x*} height=${size#*x}
case $size in
  640x480) resolution=0 ;; 800x600) resolution=1 ;; 1024x768) resolution=2 ;; 1280x800) resolution=3 ;;
  1280x1024) resolution=4 ;; 1400x1050) resolution=5 ;; 1600x1200) resolution=6 ;; 1920x1080) resolution=7 ;;
  *) echo "ThinkCost.sh: no window size $size in the game's list" >&2; exit 2 ;;
esac

newRun
mapfile -t positions < <(sed -n 's/.*{"middlegame", "\(.*\)"}.*/\1/p' "$source/bench/search/BenchPositions.h")
[ "${#positions[@]}" -gt 0 ] || fail "no positions read from bench/search/BenchPositions.h"
results=$work/results  # ROUND POSITION KIND INDEX WALL CPU MOVE FEN, one line a search
: > "$results"

# The game from position $2 in round $1: the menu closed, PLIES searches, then SIGTERM.
inGame() {
  local log=$work/game.log
  rm -rf "$work/state" "$work/data" "$work/cwd"/* "$log"
  storeSettings 0 "$resolution" 0 0 4 4  # windowed, two computers at "Grandmaster"
  (cd "$work/cwd" && TARN_SEARCH_LOG=$log exec "$program" --fen "${positions[$2]}") &
  pid=$!
  findWindow "$width" "$height"
  waitPanel open
  key Escape
  # The first search begins as the menu closes. Nothing here looks at the screen or starts a
  # process while the searches run: every look at the window (xwininfo, screenprobe, with the
  # X server's share) and every process started would be counted against the game's drawing.
  # The search log tells that the menu closed; only builtins read it.
  local lines=() errors=() line over=no
  for _ in $(seq $(((plies * 40 + 200) / 5))); do
    sleep 0.5
    [ -f "$log" ] && mapfile -t lines < "$log" && [ "${#lines[@]}" -ge "$plies" ] && break
    [ -f "$work/cwd/stderr.txt" ] && mapfile -t errors < "$work/cwd/stderr.txt"
    for line in "${errors[@]}"; do [[ $line == "Game over"* ]] && over=yes; done
    [ $over = yes ] && break
    alive || fail "the program ended during the game from position $(($2 + 1))"
  done
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  [ -f "$log" ] || fail "no search was logged in the game from position $(($2 + 1))"
  awk -v r="$1" -v p="$2" 'NR <= '"$plies"' { fen = $5; for (i = 6; i <= NF; ++i) fen = fen " " $i;
      print r, p, "game", NR, $1, $2, $4, fen }' "$log" >> "$results"
}

# The searches of position $2's game (of round 1) with no window.
withoutWindow() {
  local log=$work/alone.log
  rm -f "$log"
  awk -v p="$2" '$1 == 1 && $2 == p && $3 == "game" { fen = $8; for (i = 9; i <= NF; ++i) fen = fen " " $i; print fen }' \
    "$results" | TARN_SEARCH_LOG=$log "$alone" 4 1000 > /dev/null || fail "think_alone failed"
  awk -v r="$1" -v p="$2" '{ fen = $5; for (i = 6; i <= NF; ++i) fen = fen " " $i;
      print r, p, "alone", NR, $1, $2, $4, fen }' "$log" >> "$results"
}

echo "provider: $([ "$sdlCompat" = yes ] && echo sdl12-compat || echo classic SDL), window $size," \
  "$rounds rounds, $plies searches a game; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  for p in "${!positions[@]}"; do
    if [ "$round" = 1 ] || [ $((round % 2)) = 1 ]; then
      inGame "$round" "$p"; withoutWindow "$round" "$p"
    else
      withoutWindow "$round" "$p"; inGame "$round" "$p"
    fi
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "${THINKCOST_RAW:-}" ] && cp "$results" "$THINKCOST_RAW"  # every search, for a closer look

# Each search of a game is paired with the same round's search of its position alone (the
# same move must come out: the search is the same).
awk '
  function median(list, n,   i, j, t, a) {
    split(list, a, " "); n = 0; for (i in a) ++n
    for (i = 2; i <= n; ++i) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { key = $1 " " $2 " " $4 }
  $3 == "game" { gw[key] = $5; gc[key] = $6; gm[key] = $7; next }
  { aw[key] = $5; ac[key] = $6; am[key] = $7 }
  END {
    printf "%-9s %4s %28s %28s\n", "", "", "wall ms: game  alone  ratio", "thread cpu ms: game  alone  ratio"
    for (key in gw) {
      if (!(key in aw)) continue
      split(key, k, " "); p = k[2]; first = k[3] == 1 ? "first" : "later"
      if (gm[key] != am[key]) printf "note: round %d position %d search %d: %s in the game, %s alone\n", k[1], p + 1, k[3], gm[key], am[key]
      n[p]++; wg[p] = wg[p] " " gw[key]; wa[p] = wa[p] " " aw[key]; cg[p] = cg[p] " " gc[key]; ca[p] = ca[p] " " ac[key]
      sum["all", "gw"] += gw[key]; sum["all", "aw"] += aw[key]; sum["all", "gc"] += gc[key]; sum["all", "ac"] += ac[key]
      sum[first, "gw"] += gw[key]; sum[first, "aw"] += aw[key]; sum[first, "gc"] += gc[key]; sum[first, "ac"] += ac[key]
      count["all"]++; count[first]++
    }
    for (p = 0; p < 100; ++p) {
      if (!(p in n)) continue
      mwg = median(wg[p]); mwa = median(wa[p]); mcg = median(cg[p]); mca = median(ca[p])
      printf "position %2d (%2d searches) %8.1f %6.1f %6.2f %14.1f %6.1f %6.2f\n", p + 1, n[p], mwg, mwa, (mwa > 0 ? mwg / mwa : 0),
             mcg, mca, (mca > 0 ? mcg / mca : 0)
    }
    split("all first later", kinds, " ")
    for (i = 1; i <= 3; ++i) {
      c = kinds[i]
      if (!count[c]) continue
      printf "total, %-5s searches (%3d): wall %8.1f ms in the game, %8.1f alone, ratio %.2f; thread cpu %8.1f and %8.1f, ratio %.2f\n",
             c, count[c], sum[c, "gw"], sum[c, "aw"], sum[c, "gw"] / sum[c, "aw"], sum[c, "gc"], sum[c, "ac"], sum[c, "gc"] / sum[c, "ac"]
    }
  }' "$results"
