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

fail() {
  echo "FAIL: $*"
  [ -n "${work:-}" ] && [ -f "${work}/cwd/stderr.txt" ] && { echo "stderr.txt:"; sed 's/^/  /' "$work/cwd/stderr.txt"; }
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"

# screenprobe X Y WIDTH HEIGHT MEASURE: a figure about a box of the screen (tools/screenprobe).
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
  settingsFile="$work/config/SOFTWARE/Fellbrook Software/Chess/settings"
}

# Stores a settings value: storeSettings FULLSCREEN RESOLUTION WHITEKIND BLACKKIND WHITESTRENGTH BLACKSTRENGTH
storeSettings() {
  mkdir -p "$(dirname "$settingsFile")"
  python3 - "$settingsFile" "$@" <<'PY'
import struct, sys
path, fs, res, wk, bk, ws, bs = sys.argv[1], *map(int, sys.argv[2:8])
record = struct.pack('<BBBBBB2xiiiiiih', 1, fs, 1, 1, 1, 1, 2, 2, wk, bk, res, ws, bs)
open(path, 'wb').write(b'TRV1' + struct.pack('<I', 3) + record)
PY
}

# Starts the program (default: $program) in the run's working folder; sets pid.
startGame() {
  (cd "$work/cwd" && exec "${1:-$program}") &
  pid=$!
}

alive() { kill -0 "$pid" 2>/dev/null; }

# Which SDL 1.2 the program loads: classic SDL, or sdl12-compat over SDL 2.
sdlCompat=no
ldd "$program" 2>/dev/null | grep -q sdl12-compat && sdlCompat=yes
# The screen's size.
screenW=$(xwininfo -root 2>/dev/null | awk '/Width:/ {print $2}')
screenH=$(xwininfo -root 2>/dev/null | awk '/Height:/ {print $2}')

# sdl12-compat (SDL 2) in fullscreen at a size other than the screen's: SDL 2 scales the
# picture to fit the screen and centres it, as if the window covered the screen, but with no
# window manager to do so the window keeps its size and place, and the picture and the pointer
# land beside what is shown. The driver does the window manager's part: it moves the window
# over the screen. A windowed SDL 2 window of this program carries its fixed size in its size
# hints; a fullscreen one has none. Sets ox, oy to the picture's corner inside the window.
coverScreen() {
  ox=0 oy=0
  [ "$sdlCompat" = yes ] || return 0
  xprop -id "$wid" WM_NORMAL_HINTS 2>/dev/null | grep -q 'program specified minimum size' && return 0
  if [ "$wx" != 0 ] || [ "$wy" != 0 ] || [ "$ww" != "$screenW" ] || [ "$wh" != "$screenH" ]; then
    xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" "$screenW" "$screenH" 2>/dev/null
    wx=0 wy=0 ww=$screenW wh=$screenH
  fi
  # Every size of the table is at least as wide as the screen's 5:4, so the picture fills the
  # width and leaves pure black bands above and below: 32 rows for 4:3, 112 for 16:10, 152 for
  # 16:9. The picture's own rows are never black from edge to edge. The same answer twice,
  # with the middle row drawn: a frame at the window's new size has come.
  local top last=none
  for _ in $(seq 30); do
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
# window, or the titled window itself when it has no child (sdl12-compat), and ox, oy to the
# area's corner inside wid.
locate() {
  local id state x y w h
  wid="" ww="" wh="" ox=0 oy=0
  # One xwininfo and one awk per window: on a loaded machine every process started counts.
  while read -r id state x y w h; do
    [ "$state" = IsViewable ] || continue
    wid=$id wx=$x wy=$y ww=$w wh=$h
  done < <(xwininfo -root -tree 2>/dev/null | awk '/^        0x/ {print $1}' | while read -r id; do
             echo "$id $(geometry "$id")"; done)
  if [ -z "$wid" ]; then
    wid=$(xdotool search --onlyvisible --name '^Tarn Chess 1.0$' 2>/dev/null | head -1)
    [ -n "$wid" ] || return 1
    read -r state wx wy ww wh < <(geometry "$wid")
    coverScreen
  fi
  [ -n "$ww" ] && [ "$ww" -gt 1 ]
}
# Map state, left, top, width and height of window $1.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
      /Width:/ {w = $2} /Height:/ {h = $2} /Map State:/ {m = $3} END {print m, x, y, w, h}'
}

# Waits for the drawing area (of size $1x$2 when given) while the program runs.
findWindow() {
  for _ in $(seq 200); do
    if locate && { [ -z "${1:-}" ] || { [ "$ww" = "$1" ] && [ "$wh" = "$2" ]; }; }; then return 0; fi
    alive || fail "the program ended while its window was awaited"
    sleep 0.05
  done
  fail "no window 'Tarn Chess 1.0'${1:+ of ${1}x${2}} (last seen: ${ww:-none}x${wh:-none})"
}

# The part of the drawing area that lies on the screen (a window may be larger than the screen).
# (sdl12-compat centres a window, so one larger than the screen starts left of and above it.)
visibleX() { [ "$wx" -gt 0 ] && echo "$wx" || echo 0; }
visibleY() { [ "$wy" -gt 0 ] && echo "$wy" || echo 0; }
visibleWidth() { local r=$((wx + ww)); [ "$r" -gt "$screenW" ] && r=$screenW; echo $((r - $(visibleX))); }
visibleHeight() { local b=$((wy + wh)); [ "$b" -gt "$screenH" ] && b=$screenH; echo $((b - $(visibleY))); }
visibleArea() { echo "$(visibleWidth)x$(visibleHeight)+$(visibleX)+$(visibleY)"; }
visibleBox() { echo "$(visibleX) $(visibleY) $(visibleWidth) $(visibleHeight)"; }

# Window pixel of overlay point (X, Y) given in thousandths, Y up from the bottom, as the menus count.
overlayX() { echo $((ww * $1 / 1000)); }
overlayY() { echo $((wh * (1000 - $1) / 1000)); }

shot() {
  [ -n "${shots:-}" ] || return 0
  # shellcheck disable=SC2046
  "$screenprobe" $(visibleBox) save "$shots/$1.png"
}

# Standard deviation (0-255) of the grey levels of the drawing area: near 0 for a blank frame.
contrast() {
  # shellcheck disable=SC2046
  "$screenprobe" $(visibleBox) grey-stddev
}

# The darkest grey level (0-255, on a quarter-scale copy) of a tall strip of the menu panel
# between its painted frame and the column where the heading begins, from well below the
# heading's baseline (0.83 of the height from the bottom) to above the frame's lower edge: no
# heading, label or bar is drawn there, whatever the menu and at every size. Open, the
# parchment covers three quarters of whatever lies behind it, so nothing there is darker than
# about 90; closed, the strip crosses the dark backdrop, the board's edge or its dark squares,
# whichever way the board is turned.
panelBrightness() {
  local x=$((wx + ww * 1215 / 10000)) y=$((wy + wh * 21 / 100)) w=$((ww * 7 / 1000)) h=$((wh * 55 / 100))
  "$screenprobe" "$x" "$y" "$w" "$h" grey-min-quarter
}
panelIs() {  # open|closed, now
  local b; b=$(panelBrightness)
  [ -n "$b" ] || return 1
  if [ "$1" = open ]; then [ "$b" -ge 85 ]; else [ "$b" -lt 60 ]; fi
}
waitPanel() {  # open|closed
  for _ in $(seq 60); do
    locate  # a change of mode may still be under way: the window is looked up each time
    panelIs "$1" && return 0
    sleep 0.1
  done
  shot "panel-not-$1"
  fail "the menu panel did not become $1 (brightness $(panelBrightness))"
}

pointer() { xdotool mousemove --window "$wid" $(($1 + ox)) $(($2 + oy)) 2>/dev/null; }
key() { pointer $((ww / 2)) $((wh * 9 / 10)); xdotool key "$@" 2>/dev/null; }
click() { pointer "$1" "$2"; sleep 0.15; xdotool click "${3:-1}" 2>/dev/null; }

# Chooses the menu entry whose label baseline lies at overlay height $1 (thousandths): the
# pointer makes it current, the click activates it.
menuClick() { click "$(overlayX 300)" "$(overlayY $(($1 + 30)))"; sleep 0.3; }

# Brings the panel to the main menu, open: Escape, each given time to finish its 0.2 s
# animation, goes back one menu while a submenu shows and closes the panel at the main menu.
# (An Escape that comes while a menu still slides closes the panel instead; at a large window
# on a busy machine a frame can take most of a second, so a caller may give more time.)
escapePause=${escapePause:-0.7}
toMainMenu() {
  for _ in $(seq 12); do
    locate
    panelIs closed && break
    key Escape; sleep "$escapePause"
  done
  panelIs closed || { shot menus-not-closed; fail "Escape did not close the menus (brightness $(panelBrightness))"; }
  key Escape
  # Letters typed at a person's turn fill the move line, and the first Escape only clears it:
  # when the panel is still plainly closed two seconds later, the next Escape opens it.
  for _ in $(seq 20); do panelIs closed || break; sleep 0.1; done
  panelIs closed && key Escape
  waitPanel open
  sleep 0.5
}

# The main menu's entries, and those of "Graphics", by their label baselines.
mainGraphics=590 mainQuit=430
graphicsResolution=580 graphicsFullscreen=500 graphicsApply=420

# Quits through the main menu's "Quit" and checks the exit status.
# A game that ends meanwhile opens "Game Over" over the main menu: then once more.
quitByMenu() {
  for _ in 1 2 3; do
    toMainMenu
    menuClick $mainQuit
    for _ in $(seq 50); do alive || break; sleep 0.1; done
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
residentKb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
