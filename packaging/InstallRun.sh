#!/usr/bin/env bash
# The installed game, as a user meets it:
#   1. `cmake --install` into a temporary DESTDIR at the default prefix; the files are where
#      the launcher, the desktop and the program look for them.
#   2. The launcher, started from an empty folder elsewhere under the test display, opens the
#      window, finds every data file (nothing on stderr.txt), ends with status 0 on SIGTERM,
#      and leaves stdout.txt and stderr.txt in the state folder ($XDG_STATE_HOME/tarnchess,
#      else ~/.local/state/tarnchess), nothing in the folder it was started from.
#   3. cpack builds the Debian package; its control fields and file list are checked, and the
#      program unpacked from it runs the same way.
# Usage: InstallRun.sh BUILD_DIR SHOT_DIR
set -u
build=$1 shots=$2
mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"

work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}}/tarn-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

# 1. Install.
DESTDIR="$work/dest" cmake --install "$build" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
prefix="$work/dest/usr/local"
checkTree() {
  local root=$1
  [ -x "$root/bin/tarnchess" ] || fail "no launcher $root/bin/tarnchess"
  [ -x "$root/lib/tarnchess/tarnchess" ] || fail "no program in $root/lib/tarnchess"
  [ -f "$root/lib/tarnchess/sounds/click.wav" ] || fail "no sound cues beside the program in $root/lib/tarnchess"
  for f in models/pawn.obj models/king.obj art/back.jpg art/tarn.jpg fonts/CHAUCER.TTF sounds/move.wav; do
    [ -f "$root/share/tarnchess/$f" ] || fail "no $f under $root/share/tarnchess"
  done
  local desktop="$root/share/applications/tarnchess.desktop"
  [ -f "$desktop" ] || fail "no desktop entry"
  grep -qx 'Exec=tarnchess' "$desktop" && grep -qx 'Icon=tarnchess' "$desktop" && grep -qx 'Type=Application' "$desktop" \
    || fail "desktop entry lacks Exec, Icon or Type"
  for size in 16 32 48 64 128 256; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/tarnchess.png"
    [ "$(/usr/bin/identify -format '%wx%h %m' "$icon" 2>/dev/null)" = "${size}x${size} PNG" ] || fail "icon $icon is not a ${size}x${size} PNG"
  done
}
checkTree "$prefix"
echo "ok: installed tree under DESTDIR/usr/local"

# 2. Run the launcher from an empty folder; $1 the launcher, $2 the state folder it should use,
#    $3 a name for the screenshot; the rest are variable=value settings for the environment.
runLauncher() {
  local launcher=$1 state=$2 name=$3
  shift 3
  local cwd="$work/elsewhere-$name"
  mkdir -p "$cwd" "$work/home"
  (cd "$cwd" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$@" "$launcher") &
  local pid=$! seen=no
  for _ in $(seq 200); do
    xwininfo -name 'Tarn Chess 1.0' >/dev/null 2>&1 && { seen=yes; break; }
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  [ $seen = yes ] || { kill -KILL $pid 2>/dev/null; fail "$name: no window 'Tarn Chess 1.0'"; }
  sleep 3  # load the art and draw for a while
  kill -0 $pid 2>/dev/null || fail "$name: the program ended by itself"
  /usr/bin/import -window root -crop 800x600+0+0 "$shots/$name.png" 2>/dev/null
  kill -TERM $pid
  local status=0
  wait $pid || status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status after SIGTERM"
  [ -f "$state/stdout.txt" ] && [ -f "$state/stderr.txt" ] || fail "$name: no stdout.txt and stderr.txt in $state"
  [ ! -s "$state/stderr.txt" ] || fail "$name: stderr.txt says: $(head -5 "$state/stderr.txt")"
  [ -z "$(ls -A "$cwd")" ] || fail "$name: the program left files in the working folder: $(ls -A "$cwd")"
  echo "ok: $name: window, status 0, empty stderr.txt in $state, nothing in the working folder"
}
runLauncher "$prefix/bin/tarnchess" "$work/home/.local/state/tarnchess" installed-default
runLauncher "$prefix/bin/tarnchess" "$work/state/tarnchess" installed-xdg XDG_STATE_HOME="$work/state"

# 3. The package.
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/tarnchess_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no tarnchess_*.deb: $(ls "$work/pkg")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarnchess ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for dep in libsdl1.2debian libsdl-image1.2 libfreetype6 libgl1 libglu1-mesa; do
  grep -qE "(^|, )$dep( \(|,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/tarnchess ./usr/lib/tarnchess/tarnchess ./usr/lib/tarnchess/sounds ./usr/share/tarnchess/art/back.jpg \
         ./usr/share/tarnchess/models/queen.obj ./usr/share/tarnchess/fonts/CHAUCER.TTF ./usr/share/tarnchess/sounds/click.wav \
         ./usr/share/applications/tarnchess.desktop ./usr/share/icons/hicolor/48x48/apps/tarnchess.png; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
echo "ok: $(basename "$deb"): Depends: $depends; $(wc -l <"$work/files") entries"
dpkg-deb -x "$deb" "$work/unpacked"
checkTree "$work/unpacked/usr"
runLauncher "$work/unpacked/usr/bin/tarnchess" "$work/home/.local/state/tarnchess" package
