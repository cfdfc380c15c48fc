# Shared steps of the whole-program tests that drive the real game with xdotool under the X
# display of the test run. Sourced, not run. The caller sets `program` and `source` and may
# set `shots` (a folder for screenshots); everything written goes into the run's own $work.
#
# The window is found anew after every change of video mode: in a window its drawing area is
# the child of the window titled "Tarn Chess 1.0"; fullscreen, SDL moves that child into a
# screen-sized window of its own and centres it, and sdl12-compat draws into the titled window
# itself. Keys go to the window under the pointer, so every key is sent with the pointer moved
# over the drawing area first. No --sync on pointer moves: xdotool then waits for a motion that
# never comes when the pointer is already there.
#
# The scripts wait and look thousands of times a run, and on a virtual machine every process
# started costs several milliseconds of processor time: the waits, loops and looks at files are
# done in the shell itself (InShell.sh), and each look at the screen or its windows is one
# process.

fail() {
  echo "FAIL: $*"
  [ -n "${work:-}" ] && [ -f "${work}/cwd/stderr.txt" ] && { echo "stderr.txt:"; sed 's/^/  /' "$work/cwd/stderr.txt"; }
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"

# sleep, countLines, hasLine: waits and looks at files done in the shell itself.
. "${BASH_SOURCE[0]%/*}/InShell.sh"

# screenprobe X Y WIDTH HEIGHT MEASURE: a figure about a box of the screen; screenprobe windows
# and screenprobe titled PATTERN: the windows on the screen (tools/screenprobe/main.cpp).
# The tests pass its path in SCREENPROBE; a script started by hand finds it in the build folder
# beside the program's.
screenprobe=${SCREENPROBE:-$(dirname "$program")/../tools/screenprobe/screenprobe}
[ -x "$screenprobe" ] || fail "no screenprobe at $screenprobe (build the target screenprobe)"

# squarepixelAnswers WIDTH HEIGHT QUESTION...: asks the caller's $squarepixel all the questions
# in one run (its --batch, "YAW;MOVES;SQUARES;PROMOTION" each) and sets answers[i] to the lines
# that answer question i: most of a squarepixel run is spent starting it, not answering.
squarepixelAnswers() {
  local width=$1 height=$2 out block="" line
  shift 2
  answers=()
  out=$(printf '%s\n' "$@" | "$squarepixel" "$width" "$height" --source "$source" --batch) ||
    fail "squarepixel for: $*"
  while IFS= read -r line; do
    if [ "$line" = end ]; then answers+=("$block"); block=""; else block+="$line"$'\n'; fi
  done <<<"$out"
  [ "${#answers[@]}" = $# ] || fail "squarepixel answered ${#answers[@]} of $# questions"
}

# A fresh working folder beside links to the data, and a configuration folder of its own.
newRun() {
  work=$(mktemp -d /tmp/tarn-drive-XXXXXX)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/cwd" "$work/config"
  for folder in art fonts models; do ln -s "$source/$folder" "$work/$folder"; done
  export XDG_CONFIG_HOME="$work/config"
  export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"  # games kept by this run alone
  settingsFile="$work/config/tarnchess/settings"
}

# Stores a settings value: storeSettings FULLSCREEN RESOLUTION WHITEKIND BLACKKIND WHITESTRENGTH BLACKSTRENGTH
# "TRV1", the version 3 (32 bits), then the record, little-endian: six bytes (1, FULLSCREEN,
# 1, 1, 1, 1), two of padding, six 32-bit numbers (2, 2, WHITEKIND, BLACKKIND, RESOLUTION,
# WHITESTRENGTH) and a 16-bit one (BLACKSTRENGTH). Written by printf: no interpreter to start.
storeSettings() {
  local bytes='TRV1' field value size i byte
  for field in 3:4 1:1 "$1":1 1:1 1:1 1:1 1:1 0:2 2:4 2:4 "$3":4 "$4":4 "$2":4 "$5":4 "$6":2; do
    value=${field%:*} size=${field#*:}
    for ((i = 0; i < size; i++)); do
      printf -v byte '\\x%02x' $(((value >> (8 * i)) & 255))
      bytes+=$byte
    done
  done
  mkdir -p "${settingsFile%/*}"
  printf "$bytes" > "$settingsFile"
}

# Starts the program (default: $program) in the run's working folder; sets pid.
startGame() {
  (cd "$work/cwd" && exec "${1:-$program}") &
  pid=$!
}

alive() { kill -0 "$pid" 2>/dev/null; }

# Starts the game in the run's folder with the arguments given (pid set) and closes the menu it
# opens with, as a player's first Escape does, at the default 800x600 window.
startAndClose() {
  (cd "$work/cwd" && exec "$program" "$@") &
  pid=$!
  findWindow 800 600
  waitPanel open
  sleep 0.3
  key Escape
  waitPanel closed
}

# Which SDL 1.2 the program loads: classic SDL, or sdl12-compat over SDL 2.
sdlCompat=no
ldd "$program" 2>/dev/null | grep -q sdl12-compat && sdlCompat=yes
# The screen's size.
screenW="" screenH=""
while read -r rootField rootValue _; do
  case $rootField in Width:) screenW=$rootValue ;; Height:) screenH=$rootValue ;; esac
done < <(xwininfo -root 2>/dev/null)
sizeHint=""

# sdl12-compat (SDL 2) in fullscreen at a size other than the screen's: SDL 2 scales the
# picture to fit the screen and centres it, as if the window covered the screen, but with no
# window manager to do so the window keeps its size and place, and the picture and the pointer
# land beside what is shown. The driver does the window manager's part: it moves the window
# over the screen. A windowed SDL 2 window of this program carries its fixed size in its size
# hints (locate sets sizeHint to min-size then); a fullscreen one has none. Sets ox, oy to the
# picture's corner inside the window.
coverScreen() {
  ox=0 oy=0
  [ "$sdlCompat" = yes ] || return 0
  [ "$sizeHint" = min-size ] && return 0
  if [ "$wx" != 0 ] || [ "$wy" != 0 ] || [ "$ww" != "$screenW" ] || [ "$wh" != "$screenH" ]; then
    xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" "$screenW" "$screenH" 2>/dev/null
    wx=0 wy=0 ww=$screenW wh=$screenH
  fi
  # Every size of the table is at least as wide as the screen's 5:4, so the picture fills the
  # width and leaves pure black bands above and below: 32 rows for 4:3, 112 for 16:10, 152 for
  # 16:9. The picture's own rows are never black from edge to edge. The same answer twice,
  # with the middle row drawn: a frame at the window's new size has come.
  local top last=none try
  for ((try = 0; try < 30; try++)); do
    top=0
    if ! blackRow $((screenH / 2)); then
      for top in 152 112 32 0; do
        [ $top = 0 ] || blackRow $((top - 1)) && break
      done
      [ "$top" = "$last" ] && break
    fi
    last=$top
    sleep 0.2
  done
  oy=$top wy=$top wh=$((screenH - 2 * top))
}
blackRow() {  # the screen's row $1 is black from edge to edge
  [ "$("$screenprobe" 0 "$1" "$screenW" 1 max)" = 0 ]
}

# Sets wid, wx, wy, ww, wh to the drawing area: the viewable window one level below a top
# window (the last that screenprobe lists), or the first viewable window titled "Tarn Chess
# 1.0" when there is none (sdl12-compat draws into the titled window itself), and ox, oy to
# the area's corner inside wid. Each is one run of screenprobe (see tools/screenprobe).
locate() {
  local id state x y w h hint
  wid="" ww="" wh="" ox=0 oy=0
  while read -r id state x y w h; do
    [ "$state" = IsViewable ] || continue
    wid=$id wx=$x wy=$y ww=$w wh=$h
  done < <("$screenprobe" windows 2>/dev/null)
  if [ -z "$wid" ]; then
    read -r id x y w h hint < <("$screenprobe" titled '^Tarn Chess 1.0$' 2>/dev/null) || return 1
    wid=$id wx=$x wy=$y ww=$w wh=$h sizeHint=$hint
    coverScreen
  fi
  [ -n "$ww" ] && [ "$ww" -gt 1 ]
}

# Waits for the drawing area (of size $1x$2 when given) while the program runs.
findWindow() {
  local try
  for ((try = 0; try < 200; try++)); do
    if locate && { [ -z "${1:-}" ] || { [ "$ww" = "$1" ] && [ "$wh" = "$2" ]; }; }; then return 0; fi
    alive || fail "the program ended while its window was awaited"
    sleep 0.05
  done
  fail "no window 'Tarn Chess 1.0'${1:+ of ${1}x${2}} (last seen: ${ww:-none}x${wh:-none})"
}

# Sets vx, vy, vw, vh to the part of the drawing area that lies on the screen (a window may be
# larger than the screen). (sdl12-compat centres a window, so one larger than the screen starts
# left of and above it.)
visible() {
  local r=$((wx + ww)) b=$((wy + wh))
  if [ "$wx" -gt 0 ]; then vx=$wx; else vx=0; fi
  if [ "$wy" -gt 0 ]; then vy=$wy; else vy=0; fi
  [ "$r" -gt "$screenW" ] && r=$screenW
  [ "$b" -gt "$screenH" ] && b=$screenH
  vw=$((r - vx)) vh=$((b - vy))
}

# Sets px, py to the window pixel of overlay point (X, Y) given in thousandths, Y up from the
# bottom, as the menus count.
overlay() { px=$((ww * $1 / 1000)) py=$((wh * (1000 - $2) / 1000)); }

shot() {
  [ -n "${shots:-}" ] || return 0
  local vx vy vw vh
  visible
  "$screenprobe" "$vx" "$vy" "$vw" "$vh" save "$shots/$1.png"
}

# Standard deviation (0-255) of the grey levels of the drawing area: near 0 for a blank frame.
contrast() {
  local vx vy vw vh
  visible
  "$screenprobe" "$vx" "$vy" "$vw" "$vh" grey-stddev
}

# The darkest grey level (0-255, on a quarter-scale copy) of a tall strip of the menu panel
# between its painted frame and the column where the heading begins, from well below the
# heading's baseline (0.83 of the height from the bottom) to above the frame's lower edge: no
# heading, label or bar is drawn there, whatever the menu and at every size. Open, the
# parchment covers three quarters of whatever lies behind it, so nothing there is darker than
# about 90; closed, the strip crosses the dark backdrop, the board's edge or its dark squares,
# whichever way the board is turned. readPanel sets brightness to it (empty when the strip is
# not on the screen); panelBrightness prints it.
readPanel() {
  local x=$((wx + ww * 1215 / 10000)) y=$((wy + wh * 21 / 100)) w=$((ww * 7 / 1000)) h=$((wh * 55 / 100))
  brightness=$("$screenprobe" "$x" "$y" "$w" "$h" grey-min-quarter)
}
panelBrightness() { readPanel; echo "$brightness"; }
# One look: sets panel to open, closed or between (a fade, or the strip off the screen).
lookAtPanel() {
  readPanel
  panel=between
  if [ -n "$brightness" ] && [ "$brightness" -ge 85 ]; then panel=open
  elif [ -n "$brightness" ] && [ "$brightness" -lt 60 ]; then panel=closed; fi
}
panelIs() { lookAtPanel; [ "$panel" = "$1" ]; }  # open|closed, now
waitPanel() {  # open|closed
  local try
  for ((try = 0; try < 60; try++)); do
    locate  # a change of mode may still be under way: the window is looked up each time
    panelIs "$1" && return 0
    sleep 0.1
  done
  shot "panel-not-$1"
  fail "the menu panel did not become $1 (brightness $(panelBrightness))"
}

pointer() { xdotool mousemove --window "$wid" $(($1 + ox)) $(($2 + oy)) 2>/dev/null; }
# The pointer's move and the keys in one xdotool run; a window gone since it was found (after a
# change of mode) ends that run before the keys, which then go alone, to where the pointer is.
key() {
  xdotool mousemove --window "$wid" $((ww / 2 + ox)) $((wh * 9 / 10 + oy)) key "$@" 2>/dev/null ||
    xdotool key "$@" 2>/dev/null
}
# The same for typing the text $1, a key at a time.
typeText() {
  xdotool mousemove --window "$wid" $((ww / 2 + ox)) $((wh * 9 / 10 + oy)) type --delay 60 "$1" 2>/dev/null ||
    xdotool type --delay 60 "$1" 2>/dev/null
}
click() { pointer "$1" "$2"; sleep 0.15; xdotool click "${3:-1}" 2>/dev/null; }

# Chooses the menu entry whose label baseline lies at overlay height $1 (thousandths): the
# pointer makes it current, the click activates it.
menuClick() { overlay 300 $(($1 + 30)); click "$px" "$py"; sleep 0.3; }

# The panel once it is at rest: two looks in a row, a tenth of a second apart, see it open, or
# two see it closed (the thresholds of panelIs). A fade shows neither for a moment; at large
# windows on a busy machine a frame can take most of a second, and an Escape sent while the
# panel still fades would undo what the last one did (one sent while it fades out starts the
# fade out again from the open panel). Sets resting to open, closed or between.
restingPanel() {
  local last=none try
  for ((try = 0; try < 100; try++)); do
    [ $try = 0 ] || sleep 0.1
    lookAtPanel
    [ "$panel" != between ] && [ "$panel" = "$last" ] && { resting=$panel; return 0; }
    last=$panel
  done
  resting=$panel
  return 1
}

# Escape, each given time to finish its 0.2 s animation, until the panel rests closed: it goes
# back one menu while a submenu shows and closes the panel at the main menu. (An Escape that
# comes while a menu still slides closes the panel instead; at a large window on a busy
# machine a frame can take most of a second, so a caller may give more time.)
escapePause=${escapePause:-0.7}
closeMenus() {
  local try
  for ((try = 0; try < 12; try++)); do
    locate
    restingPanel
    [ "$resting" = closed ] && return 0
    key Escape; sleep "$escapePause"
  done
  shot menus-not-closed
  fail "Escape did not close the menus (brightness $(panelBrightness))"
}

# Brings the panel to the main menu, open: closeMenus, then Escape opens it again. That Escape
# is sent again while the panel comes to rest closed: letters typed at a person's turn fill the
# move line, and the first Escape only clears it; and the screen may show the program's state
# of a moment ago, so that the panel seen closed was already opening (a random Escape just
# before) and the Escape closed it again.
toMainMenu() {
  local try
  closeMenus
  for _ in 1 2 3 4; do
    key Escape
    for ((try = 0; try < 20; try++)); do panelIs open && break; sleep 0.1; done
    restingPanel
    [ "$resting" = open ] && { sleep 0.5; return 0; }
  done
  shot panel-not-open
  fail "Escape did not open the menus (brightness $(panelBrightness))"
}

# The main menu's entries, and those of "Graphics", by their label baselines; the first entry
# of the question asked before "Quit" or "Resign" loses a game in progress, which does it.
mainGraphics=590 mainQuit=430
graphicsResolution=580 graphicsFullscreen=500 graphicsApply=420
questionConfirm=750

# What the panel shows, told by probes that no caption, bar or pulse of these menus reaches.
# darkest X0 X1 Y0 Y1: the darkest grey level (0-255) of the window's box between those
# overlay points (thousandths, y up). Every box lies inside the part of the window that is on
# the screen at every size of the table (a window larger than the screen shows its left part
# with classic SDL, its middle with sdl12-compat). Open, the parchment over the darkest scene
# is still about 150; a label (black at half strength) over it comes below 120, and the
# current entry's label (black at 0.8 over its bar) below 50. The window is found after each
# change of mode and stays where it is until the next: it is not looked up again for every
# look (with sdl12-compat in fullscreen each look-up grabs the screen a few times). darkest sets
# dark to the level, and darkness prints it.
darkest() {
  local x=$((wx + ww * $1 / 1000)) w=$((ww * ($2 - $1) / 1000))
  local y=$((wy + wh * (1000 - $4) / 1000)) h=$((wh * ($4 - $3) / 1000))
  dark=$("$screenprobe" "$x" "$y" "$w" "$h" grey-min)
}
darkness() { darkest "$@"; echo "$dark"; }
below() { [ -n "$1" ] && [ "$1" -lt "$2" ]; }
# A menu with values shows: the value column of the second row holds text ("Grandmaster" in
# "New Game", "on off" in "Graphics"), which is empty in the main menu and in "Game Over",
# and which no bar of theirs crosses (the main menu's second entry is never pointed at).
submenuShown() { darkest 607 660 673 692; below "$dark" 125; }
# The entry whose label baseline lies at $1 is the current one: its label is drawn black over
# its bar. Only a motion taken by the menus makes an entry other than the first current, and
# they take none while the panel fades or slides: so the menu is at rest, and a click chooses
# that entry.
isCurrent() { darkest 210 400 $(($1 + 3)) $(($1 + 28)); below "$dark" 55; }
# Moves the pointer to and fro inside the entry's row (every motion is one the menus may
# take) until the entry is current. At large windows beside two searches a frame can take
# most of a second; the wait is for many of them.
hoverUntilCurrent() {
  local i=0 until=$((SECONDS + 40))
  while [ $SECONDS -lt $until ]; do
    i=$((i + 1))
    overlay $((300 + i % 2 * 40)) $(($1 + 30))
    pointer "$px" "$py"
    isCurrent "$1" && return 0
    sleep 0.1
  done
  why="the entry at $1 never became current (label darkness $(darkness 210 400 $(($1 + 3)) $(($1 + 28))))"
  shot "not-current-$1"
  return 1
}
# Waits for a menu with values (the click that opens it may have come while the panel still
# faded in, and been passed to the board: then there is none to wait for).
awaitSubmenu() {
  local until=$((SECONDS + 20))
  while [ $SECONDS -lt $until ]; do
    submenuShown && return 0
    sleep 0.1
  done
  why="no submenu opened (value column darkness $(darkness 607 660 673 692))"
  shot no-submenu
  return 1
}

# Quits through the main menu's "Quit" and checks the exit status. In a game with a move made
# "Quit" asks first: its question's "Quit" answers it.
# A game that ends meanwhile opens "Game Over" over the main menu: then once more.
quitByMenu() {
  local try
  for _ in 1 2 3; do
    toMainMenu
    menuClick $mainQuit
    for ((try = 0; try < 10; try++)); do alive || break; sleep 0.1; done
    alive && menuClick $questionConfirm
    for ((try = 0; try < 50; try++)); do alive || break; sleep 0.1; done
    alive || break
  done
  alive && { shot quit-not-taken; fail "Quit did not end the program"; }
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status after Quit"
}

# Every line of stderr.txt matches one of the extended regular expressions given.
stderrOnly() {
  local line pattern known
  while IFS= read -r line; do
    known=no
    for pattern in "$@"; do [[ $line =~ $pattern ]] && known=yes; done
    [ $known = yes ] || fail "unexpected line in stderr.txt: '$line'"
  done < "$work/cwd/stderr.txt"
}

# Resident memory of the program in kB.
residentKb() {
  local name value rest
  while read -r name value rest; do [ "$name" = VmRSS: ] && echo "$value"; done < "/proc/$pid/status"
}

# Sets engines to the engine processes of the game, each followed by a space: its children
# running the engine program $stockfish (the program file itself, whatever path it was started
# by).
findEngines() {
  local child
  engines=""
  for child in $(pgrep -P "$pid" 2>/dev/null); do
    [[ /proc/$child/exe -ef $stockfish ]] && engines+="$child "
  done
}
