#!/usr/bin/env bash
# A person's promotion to a knight in the real program, driven with xdotool, from each side's
# view: the moves are clicked where the game's picking takes their squares (squarepixel finds
# the pixels through the game's own camera and models), the knight is chosen by a click on
# its head among the four pieces shown, and the knight's next move (one no other piece could
# make) is played and logged. For Black, Home first turns the view to Black's side.
# Usage: PromotionRun.sh PROGRAM SQUAREPIXEL SOURCE_DIR SHOT_DIR [WIDTH HEIGHT]
set -u
program=$1 squarepixel=$2 source=$3 shots=$4 width=${5:-800} height=${6:-600}
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"
case "${width}x$height" in
  640x480) index=0 ;; 800x600) index=1 ;; 1280x1024) index=4 ;; 1920x1080) index=7 ;;
  *) echo "FAIL: no such size ${width}x$height"; exit 1 ;;
esac

# The two clicks of every move, found before the game starts: squarepixel's own window would
# otherwise come and go over the game's (and take the X focus with it on sdl12-compat).
# askClicks YAW PLAYED MOVE [PROMOTION_SQUARE] queues a question (0 White's view, 180 Black's);
# findClicks has them all answered in one squarepixel run.
declare -A clicks
questions=() asked=()
askClicks() {
  questions+=("$1;$2;${3:0:2} ${3:2:2};${4:-}")
  asked+=("$3")
}
findClicks() {
  local i n piece x y rest
  squarepixelAnswers "$width" "$height" "${questions[@]}"
  for i in "${!asked[@]}"; do
    # The pixels of the answer's first two lines ("SQUARE X Y") as "X1 Y1 X2 Y2 ", and those of
    # its line for the knight ("N X Y"), when the move promotes.
    clicks[${asked[$i]}]="" n=0
    while read -r piece x y rest; do
      n=$((n + 1))
      [ $n -le 2 ] && clicks[${asked[$i]}]+="$x $y "
      [[ ${answers[$i]} == *$'\n'N\ * ]] && [ "$piece" = N ] && knightHead="$x $y"
    done <<<"${answers[$i]}"
  done
  questions=() asked=()
}
playClicks() {  # MOVE
  local c; read -r -a c <<<"${clicks[$1]}"
  click "${c[0]}" "${c[1]}"; sleep 0.2; click "${c[2]}" "${c[3]}"
}
logLines() { wc -l < "$work/cwd/stdout.txt"; }
awaitLog() {  # LINES
  local try
  for ((try = 0; try < 100; try++)); do
    countLines "$work/cwd/stdout.txt"
    [ "$lineCount" -ge "$1" ] && return 0
    sleep 0.1
  done
  shot "log-short-of-$1"; fail "the move log stopped at $(logLines) lines, wanted $1: $(paste -sd' ' "$work/cwd/stdout.txt")"
}

promote() {  # SIDE YAW_AT_PROMOTION MOVES_BEFORE PROMOTION_MOVE OTHER_MOVE KNIGHT_MOVE
  local side=$1 yaw=$2 before=$3 promotion=$4 other=$5 knight=$6 played="" m n=0
  newRun
  storeSettings 0 "$index" 2 2 2 2
  knightHead=""
  for m in $before; do askClicks 0 "$played" "$m"; played="$played $m"; done
  askClicks "$yaw" "$played" "$promotion" "${promotion:2:2}"
  played="$played ${promotion}n"  # the knight is chosen: the clicks after it find a knight there
  askClicks "$yaw" "$played" "$other"; played="$played $other"
  askClicks "$yaw" "$played" "$knight"
  findClicks
  [ -n "${knightHead:-}" ] || fail "$side: no pixel for the knight's head"

  startGame
  findWindow "$width" "$height"
  waitPanel open
  key Escape; waitPanel closed
  for m in $before; do n=$((n + 1)); playClicks "$m"; awaitLog $n; done
  [ "$yaw" = 0 ] || key Home
  playClicks "$promotion"
  sleep 0.5; shot "$side-choice"
  click $knightHead; n=$((n + 1)); awaitLog $n
  playClicks "$other"; n=$((n + 1)); awaitLog $n
  playClicks "$knight"; n=$((n + 1)); awaitLog $n
  shot "$side-knight-moved"
  local last; last=$(tail -1 "$work/cwd/stdout.txt")
  [ "${last#* }" = "${knight:0:2} ${knight:2:2}" ] || fail "$side: the knight's move was not played: '$last'"
  quitByMenu
  stderrOnly '^Game over: '
  echo "ok: $side promoted to a knight by a click on its head at ${width}x$height; then '$last'"
}

# White: the game of the report, 8.gxh8=N, then 9.Nh8-g6, a knight's move only.
promote White 0 "e2e4 d7d5 e4e5 f7f5 e5f6 b8c6 g1f3 c8e6 f1e2 d8d6 e1g1 e8c8 f6g7 a7a6" g7h8 a6a5 h8g6
# Black, seen from Black's side: ...c2-b1=N, then ...Nb1-c3.
promote Black 180 "b2b4 a7a5 h2h3 a5b4 h3h4 b4b3 h4h5 b3c2 h5h6" c2b1 a2a3 b1c3
