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

# Sets wid, wx, wy, ww, wh to the drawing area: the viewable window one level below a top
# window, or the titled window itself when it has no child.
locate() {
  local id line
  wid="" ww="" wh=""
  while read -r id; do
    line=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$line" || continue
    wid=$id
    wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$line")
    wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$line")
    ww=$(awk '/Width:/ {print $2}' <<<"$line")
    wh=$(awk '/Height:/ {print $2}' <<<"$line")
  done < <(xwininfo -root -tree 2>/dev/null | awk '/^        0x/ {print $1}')
  if [ -z "$wid" ]; then
    wid=$(xdotool search --onlyvisible --name '^Tarn Chess 1.0$' 2>/dev/null | head -1)
    [ -n "$wid" ] || return 1
    line=$(xwininfo -id "$wid" 2>/dev/null) || return 1
    wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$line")
    wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$line")
    ww=$(awk '/Width:/ {print $2}' <<<"$line")
    wh=$(awk '/Height:/ {print $2}' <<<"$line")
  fi
  [ -n "$ww" ] && [ "$ww" -gt 1 ]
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
visibleWidth() { local v=$((1280 - wx)); [ "$ww" -lt "$v" ] && v=$ww; echo "$v"; }
visibleHeight() { local v=$((1024 - wy)); [ "$wh" -lt "$v" ] && v=$wh; echo "$v"; }

# Window pixel of overlay point (X, Y) given in thousandths, Y up from the bottom, as the menus count.
overlayX() { echo $((ww * $1 / 1000)); }
overlayY() { echo $((wh * (1000 - $1) / 1000)); }

shot() {
  [ -n "${shots:-}" ] || return 0
  /usr/bin/import -window root -crop "$(visibleWidth)x$(visibleHeight)+${wx}+${wy}" "$shots/$1.png" 2>/dev/null
}

# Standard deviation (0-255) of the grey levels of the drawing area: near 0 for a blank frame.
contrast() {
  /usr/bin/import -window root -crop "$(visibleWidth)x$(visibleHeight)+${wx}+${wy}" "$work/whole.png" 2>/dev/null
  /usr/bin/convert "$work/whole.png" -colorspace Gray -format '%[fx:int(standard_deviation*255)]' info: 2>/dev/null
}

# The darkest grey level (0-255, on a quarter-scale copy) of a tall strip of the menu panel
# between its painted frame and its heading and labels. Open, the parchment covers three quarters of whatever lies
# behind it, so nothing there is darker than about 90; closed, the strip crosses the dark
# backdrop, the board's edge or its dark squares, whichever way the board is turned.
panelBrightness() {
  local x=$((wx + ww * 1215 / 10000)) y=$((wy + wh * 13 / 100)) w=$((ww * 7 / 1000)) h=$((wh * 63 / 100))
  /usr/bin/import -window root -crop "${w}x${h}+${x}+${y}" "$work/patch.png" 2>/dev/null
  /usr/bin/convert "$work/patch.png" -colorspace Gray -scale 25% -format '%[fx:int(minima*255)]' info: 2>/dev/null
}
panelIs() {  # open|closed, now
  local b; b=$(panelBrightness)
  [ -n "$b" ] || return 1
  if [ "$1" = open ]; then [ "$b" -ge 85 ]; else [ "$b" -lt 60 ]; fi
}
waitPanel() {  # open|closed
  for _ in $(seq 60); do
    panelIs "$1" && return 0
    sleep 0.1
  done
  shot "panel-not-$1"
  fail "the menu panel did not become $1 (brightness $(panelBrightness))"
}

pointer() { xdotool mousemove --window "$wid" "$1" "$2" 2>/dev/null; }
key() { pointer $((ww / 2)) $((wh * 9 / 10)); xdotool key "$@" 2>/dev/null; }
click() { pointer "$1" "$2"; sleep 0.15; xdotool click "${3:-1}" 2>/dev/null; }

# Chooses the menu entry whose label baseline lies at overlay height $1 (thousandths): the
# pointer makes it current, the click activates it.
menuClick() { click "$(overlayX 300)" "$(overlayY $(($1 + 30)))"; sleep 0.3; }

# Brings the panel to the main menu, open: Escape, each given time to finish its 0.2 s
# animation, goes back one menu while a submenu shows and closes the panel at the main menu.
toMainMenu() {
  for _ in $(seq 12); do
    panelIs closed && break
    key Escape; sleep 0.7
  done
  panelIs closed || { shot menus-not-closed; fail "Escape did not close the menus (brightness $(panelBrightness))"; }
  key Escape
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
