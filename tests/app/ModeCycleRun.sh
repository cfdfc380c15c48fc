#!/usr/bin/env bash
# Twenty changes of video mode through the "Graphics" menu while two computer players at
# "Grandmaster" play each other, each change in a game begun for it, so that a search is
# nearly always running when the mode changes: every size of the table, fullscreen on and off;
# the fullscreen sizes larger than the 1280x1024 test screen fail and must fall back to the
# last good mode (classic SDL) or are scaled to the screen (sdl12-compat). After each change
# the window has the size asked for (or the last good one) and the program runs. At the end
# every line of stdout.txt must be a legal continuation (no move of a search from before a
# change is played twice or out of turn), the resident memory back at 800x600 must be within
# a small bound of the figure before the first change, and "Quit" must end the program with
# status 0.
# Usage: ModeCycleRun.sh PROGRAM MOVELOG SOURCE_DIR SHOT_DIR
set -u
program=$1 movelog=$2 source=$3 shots=$4
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

# Growth of resident memory allowed over the twenty changes, in kB: one set of the game's
# textures (about 10 MB with mipmaps) lost per change would exceed it several times over.
rssBound=20000

# glibc keeps a freed block of more than 128 kB in its heap once an earlier one has been
# freed, so the frame buffers of the largest window would stay in the figure as a high-water
# mark. Fixing the threshold sends every such block back to the system when it is freed, and
# what remains of the growth is what the program itself holds on to.
export MALLOC_MMAP_THRESHOLD_=131072
# The resident memory of the program at rest: the least figure over five seconds of play, once
# five more moves have been played. The figure rises for a few seconds after a change of mode
# while the pictures are made again, and moves by several MB from one moment to the next as
# the searches and the frames take and free their blocks (one reading right after the last
# change came 25 MB above one taken a few seconds before); what the program holds on to
# stays in the least figure.
settledKb() {
  local target=$(($(wc -l < "$work/cwd/stdout.txt") + 5)) until=$((SECONDS + 60)) least="" k
  while countLines "$work/cwd/stdout.txt"; [ "$lineCount" -lt $target ] && [ $SECONDS -lt $until ]; do sleep 0.2; done
  until=$((SECONDS + 5))
  while [ $SECONDS -lt $until ]; do
    k=$(residentKb)
    { [ -z "$least" ] || [ "$k" -lt "$least" ]; } && least=$k
    sleep 0.2
  done
  echo "$least"
}
newRun
storeSettings 0 1 0 0 4 4  # windowed 800x600; White and Black computers at strength 4
startGame
findWindow 800 600
waitPanel open
# Each side has made its first move: both searches have run and every picture is on the card.
until=$((SECONDS + 60))
while [ $SECONDS -lt $until ]; do
  countLines "$work/cwd/stdout.txt"
  [ "$lineCount" -ge 2 ] && break
  alive || fail "the program ended before its first moves"
  sleep 0.1
done
[ "$(wc -l < "$work/cwd/stdout.txt")" -ge 2 ] || { shot no-first-moves; fail "no two moves within a minute of the start"; }

width=(640 800 1024 1280 1280 1400 1600 1920)
height=(480 600 768 800 1024 1050 1200 1080)
# Target table index and fullscreen flag of each change; the last one returns to the start.
targets=("2 0" "4 1" "0 1" "7 1" "5 0" "3 1" "6 0" "1 1" "7 0" "2 1"
         "6 1" "4 0" "0 0" "5 1" "3 0" "1 0" "7 1" "2 0" "0 0" "1 0")
# The applied mode (table index, fullscreen) and what the two entries show, which differ
# between the clicks and "Apply resolution" and are put back by a fall-back.
current=1 fullscreen=0 choice=1 fullChoice=0 fallbacks=0 n=0 gamesOver=0 searchingChanges=0
# The drawing area (aw x ah) of table index $1 with fullscreen $2: the mode's own size, but
# sdl12-compat scales a fullscreen picture to fit the screen (see coverScreen in GameDriver.sh).
area() {
  aw=${width[$1]} ah=${height[$1]}
  [ "$sdlCompat" = yes ] && [ "$2" = 1 ] || return 0
  if [ $((aw * screenH)) -ge $((ah * screenW)) ]; then
    ah=$((ah * screenW / aw)) aw=$screenW
  else
    aw=$((aw * screenH / ah)) ah=$screenH
  fi
}
# countMatching REGEX FILE sets matching to the number of lines of FILE that match the extended
# regular expression, as grep -c counts them (read in the shell: it is asked many times a second).
countMatching() {
  local -a content=()
  local line
  matching=0
  mapfile -t content < "$2"
  for line in "${content[@]}"; do [[ $line =~ $1 ]] && matching=$((matching + 1)); done
}
gameOvers() { countMatching '^Game over: ' "$work/cwd/stderr.txt"; echo "$matching"; }

# A game between the two computers is the same game every time (the search reads only the
# position), and the computers play no faster than one move a second: from the first move to
# its end it lasts more than a minute and a half, while a change takes a few seconds to half a
# minute. So every change begins with a new game ("New Game", "Start New Game"): no game ends
# in the middle of a change, and a search runs through each one. Should one end all the same
# (a change of the search), the driver still copes: the end is written to stderr.txt a second
# before "Game Over" opens over whatever menu is shown, so the driver looks before each click
# and, once a game has ended, waits for "Game Over", leaves it with Escape and starts the
# change's steps again.
gameOver=no

# darkest, below, submenuShown, isCurrent, hoverUntilCurrent and awaitSubmenu: GameDriver.sh.
# The panel is open on "Game Over": the row of the main menu's "Quit" (and of "Start New
# Game" and "Apply resolution") is empty there.
gameOverShown() { panelIs open && ! { darkest 210 300 433 458; below "$dark" 125; }; }
# The pointer's move and the click in one xdotool run; should the window be gone (a change of
# mode), the click goes alone, to where the pointer is.
choose() {  # clicks the entry whose label baseline is at $1, with no pause around the click
  overlay 300 $(($1 + 30))
  xdotool mousemove --window "$wid" $((px + ox)) $((py + oy)) click 1 2>/dev/null || xdotool click 1 2>/dev/null
}

ended() {  # a game ended since the last look; its "Game Over" has opened by the return
  countMatching '^Game over: ' "$work/cwd/stderr.txt"
  [ "$matching" = "$gamesOver" ] && return 1
  gamesOver=$matching gameOver=yes
  # "Game Over" opens at the first frame a second after the end, however slow the frames.
  local until=$((SECONDS + 30))
  while [ $SECONDS -lt $until ]; do
    gameOverShown && return 0
    alive || fail "the program ended after a game ended"
    sleep 0.1
  done
  shot no-game-over
  fail "a game ended ($(tail -1 "$work/cwd/stderr.txt")) but \"Game Over\" did not open (brightness $(panelBrightness))"
}
closes() {  # the panel comes to rest closed within about 15 s (the click may wait for a frame or two)
  local until=$((SECONDS + 15))
  while [ $SECONDS -lt $until ]; do
    restingPanel
    [ "$resting" = closed ] && return 0
  done
  return 1
}
# The driver's toMainMenu, with Escape sent only to a panel at rest. An Escape that comes
# while a submenu slides closes the panel, which is where this is going anyway. The program
# reads the keys between frames, so at a large window an Escape may take a second or two to
# act: the one that opens the panel again is awaited that long before another is sent (one
# that came while the panel was still fading out started that fade again). It returns once
# the menus take the pointer ("Graphics" becomes current), so that the next click counts.
# Should a game end meanwhile, "Game Over" may open instead: the caller sees the end before
# it clicks.
toMainMenu() {
  local try
  closeMenus
  for _ in 1 2 3; do
    key Escape
    for ((try = 0; try < 30; try++)); do panelIs open && break; sleep 0.1; done
    if panelIs open && { restingPanel; [ "$resting" = open ]; }; then
      hoverUntilCurrent $mainGraphics && return 0
      countMatching '^Game over: ' "$work/cwd/stderr.txt"
      [ "$matching" = "$gamesOver" ] || return 0
      fail "the menus did not take the pointer: $why"
    fi
  done
  shot menus-not-opened
  fail "Escape did not open the menus (brightness $(panelBrightness))"
}
startNewGame=430
openGraphics() {
  for _ in 1 2 3; do
    ended || true
    toMainMenu
    ended && continue
    choose $mainGraphics
    awaitSubmenu || continue
    ended && continue
    # Clicks count once the slide into "Graphics" has ended.
    hoverUntilCurrent $graphicsFullscreen || continue
    return 0
  done
  return 1
}
newGame() {  # false when no try started one (each try is cut short by a game that ends meanwhile)
  for _ in 1 2 3; do
    ended || true
    toMainMenu
    ended && continue
    choose 750  # "New Game", which opens its menu
    # "Start New Game" lies where the main menu has "Quit": it is chosen only once the menu
    # shown is "New Game" and has come to rest.
    awaitSubmenu || continue
    hoverUntilCurrent $startNewGame || continue
    ended && continue
    submenuShown || { why="the menu changed before \"Start New Game\" was chosen"; continue; }
    xdotool click 1 2>/dev/null  # the panel closes
    closes && ! ended && { gameOver=no; return 0; }
    why="the panel stayed open after \"Start New Game\""
    shot still-open
  done
  return 1
}
# One step of a change, unless a game has just ended (or "Graphics" is no longer shown): then
# the Graphics menu is opened again and the caller starts its steps again from what has been
# chosen so far.
step() {
  ended && { openGraphics; return 1; }
  submenuShown || { openGraphics; return 1; }
  "$@"
}
burst() {  # $1 clicks on "Resolution", well inside the second before a "Game Over" opens
  overlay 300 $((graphicsResolution + 30))
  xdotool mousemove --window "$wid" $((px + ox)) $((py + oy)) click --repeat "$1" --delay 80 1 2>/dev/null ||
    xdotool click --repeat "$1" --delay 80 1 2>/dev/null
}

# One change of mode through the menus, in a game begun for it: $1 table index, $2 fullscreen
# flag, $3 the change's name in messages.
makeChange() {
  local index=$1 full=$2 n=$3 began=$SECONDS applied reached steps before what try
  why=""
  newGame || fail "$n: no new game could be started${why:+: $why}"
  openGraphics || fail "$n: the Graphics menu could not be opened${why:+: $why}"
  [ $gameOver = no ] && searchingChanges=$((searchingChanges + 1))
  applied=no
  for ((try = 0; try < 6; try++)); do  # a game that ends leaves the next try with the game over
    panelIs open || openGraphics || continue
    steps=$(( (index - choice + 8) % 8 ))
    if [ $steps -gt 0 ]; then
      step burst $steps || continue
      choice=$index
    fi
    if [ "$full" != "$fullChoice" ]; then
      step choose $graphicsFullscreen || continue
      fullChoice=$full
    fi
    countMatching '^Using last known good resolution$' "$work/cwd/stderr.txt"; before=$matching
    step choose $graphicsApply || continue
    applied=yes
    break
  done
  [ $applied = yes ] || fail "$n could not be made"
  # The window takes the size asked for, or falls back to the last good one.
  reached=no
  for ((try = 0; try < 200; try++)); do
    countMatching '^Using last known good resolution$' "$work/cwd/stderr.txt"
    if [ "$matching" -gt "$before" ]; then
      fallbacks=$((fallbacks + 1))
      choice=$current fullChoice=$fullscreen
      what="fell back"
      reached=yes
      break
    fi
    area "$index" "$full"
    if locate && [ "$ww" = "$aw" ] && [ "$wh" = "$ah" ]; then
      current=$index fullscreen=$full
      what="set"
      reached=yes
      break
    fi
    sleep 0.05
  done
  alive || fail "the program ended at $n (${width[index]}x${height[index]}, fullscreen $full)"
  [ $reached = yes ] || { shot "${n// /-}"; fail "$n to ${width[index]}x${height[index]} fullscreen $full: neither made nor fallen back (window ${ww:-none}x${wh:-none})"; }
  area "$current" "$fullscreen"
  findWindow "$aw" "$ah"
  echo "  $n: ${width[index]}x${height[index]} fullscreen $full $what; window ${ww}x${wh} at +$wx+$wy; $(wc -l < "$work/cwd/stdout.txt") moves; $(gameOvers) games ended; resident $(residentKb) kB; $((SECONDS - began)) s"
}

# The figure to compare with is that of the program once it has settled into play, taken after
# the steps that every change repeats: a new game begun from the menus, forty moves of it, and
# two changes of mode, to 640x480 and back to 800x600 in a window, as the last two of the
# twenty are. In a run of the first steps with no change of mode at all, the figure climbed by
# about 10 MB during the first game and then stayed within 3 MB over eleven more games (13
# minutes of play): that first rise is play, not the changes. The changes come first because
# the drivers hold the frame buffers of the mode before the current one, and at times of the
# one before that, until a later change (on sdl12-compat the previous 1280x1024 mode's two
# buffers of 5 MB were still held at 800x600): the figures before and after are each taken
# once 640x480 and then 800x600 have been set, so that the buffers held are the same.
newGame || fail "no new game could be started before the changes${why:+: $why}"
target=$(($(wc -l < "$work/cwd/stdout.txt") + 40)) until=$((SECONDS + 180))
while countLines "$work/cwd/stdout.txt"; [ "$lineCount" -lt $target ] && [ $SECONDS -lt $until ]; do
  alive || fail "the program ended before the changes"
  sleep 0.5
done
makeChange 0 0 "settling change 1"
makeChange 1 0 "settling change 2"
ended || true
waitPanel open
rssBefore=$(settledKb)
movesBefore=$(wc -l < "$work/cwd/stdout.txt")
echo "resident memory before: $rssBefore kB; $movesBefore moves played"

searchingChanges=0  # the settling changes are not counted
for target in "${targets[@]}"; do
  read -r index full <<<"$target"
  n=$((n + 1))
  makeChange "$index" "$full" "change $n"
done

[ "$current" = 1 ] && [ "$fullscreen" = 0 ] || fail "the last change did not return to 800x600 in a window"
ended || true
waitPanel open
shot after-changes
c=$(contrast)
[ -n "$c" ] && [ "$c" -ge 8 ] || fail "the frame after the changes is blank (grey deviation ${c:-none})"
rssAfter=$(settledKb)
movesAfter=$(wc -l < "$work/cwd/stdout.txt")
echo "resident memory after: $rssAfter kB (growth $((rssAfter - rssBefore)) kB, bound $rssBound kB); $movesAfter moves played"
[ $((rssAfter - rssBefore)) -le $rssBound ] || fail "resident memory grew from $rssBefore kB to $rssAfter kB"
[ "$movesAfter" -gt "$movesBefore" ] || fail "no move was played during the changes"
# Classic SDL refuses a fullscreen mode larger than the screen; sdl12-compat scales it down.
[ "$sdlCompat" = yes ] || [ "$fallbacks" -ge 4 ] ||
  fail "only $fallbacks of the 4 fullscreen modes larger than the screen fell back"

quitByMenu
stderrOnly '^Game over: ' '^Could not get a surface after resize: ' '^Using last known good resolution$'
replay=$("$movelog" "$work/cwd/stdout.txt") || fail "stdout.txt: $replay"
echo "ok: 20 changes ($fallbacks fell back, $searchingChanges begun in a game under way), $(gameOvers) games ended, $replay; resident memory $rssBefore kB before, $rssAfter kB after;" \
     "Quit with status 0"
