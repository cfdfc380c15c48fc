#!/usr/bin/env bash
# The installed game, as a user and a distribution meet it:
#   1. `cmake --install` into a temporary DESTDIR at the default prefix; the files are where
#      the launcher, the desktop, software centres, `man` and the program look for them.
#   2. The metadata passes the freedesktop and AppStream checkers (desktop-file-validate,
#      appstreamcli validate-tree, which also finds the desktop entry the metainfo names), and
#      `man tarnchess` with MANPATH into the tree shows the installed page, which names every
#      option that `tarnchess --help` lists.
#   3. The launcher, started from an empty folder elsewhere under the test display, opens the
#      window, finds every data file (nothing on stderr.txt), ends with status 0 on SIGTERM,
#      and leaves stdout.txt and stderr.txt in the state folder ($XDG_STATE_HOME/tarnchess,
#      else ~/.local/state/tarnchess), nothing in the folder it was started from.
#   4. The desktop entry's Exec line, run by GLib's `gio launch` as a desktop does, with the
#      installed games folder on PATH, starts the game the same way.
#   5. cpack builds the Debian package; its control fields and file list are checked, lintian
#      finds no error and no warning in it, and the program unpacked from it (launcher in
#      usr/games, program in usr/lib/tarnchess, data in usr/share/tarnchess) runs the same way.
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
  [ -x "$root/games/tarnchess" ] || fail "no launcher $root/games/tarnchess"
  [ ! -e "$root/bin/tarnchess" ] || fail "a launcher in $root/bin as well as in games"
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
  [ -f "$root/share/metainfo/io.github.tarnchess.TarnChess.metainfo.xml" ] || fail "no AppStream metainfo in $root/share/metainfo"
  gzip -t "$root/share/man/man6/tarnchess.6.gz" 2>/dev/null || fail "no manual page $root/share/man/man6/tarnchess.6.gz"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/share/doc/tarnchess/copyright" \
    || fail "no machine-readable copyright file in $root/share/doc/tarnchess"
  zcat "$root/share/doc/tarnchess/changelog.gz" 2>/dev/null | head -1 | grep -q '^tarnchess (' \
    || fail "no changelog in $root/share/doc/tarnchess"
}
checkTree "$prefix"
echo "ok: installed tree under DESTDIR/usr/local"

# 2. The desktop entry, the software-centre entry and the manual page.
desktop-file-validate "$prefix/share/applications/tarnchess.desktop" >"$work/desktop.log" 2>&1 \
  && [ ! -s "$work/desktop.log" ] || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate-tree"; }
echo "ok: desktop-file-validate and appstreamcli validate-tree pass: $(tail -1 "$work/appstream.log")"
export MANPATH="$prefix/share/man" MANPAGER=cat MANWIDTH=100 LC_ALL=C.UTF-8
[ "$(man -w tarnchess 2>&1)" = "$prefix/share/man/man6/tarnchess.6.gz" ] || fail "man -w tarnchess: $(man -w tarnchess 2>&1)"
man tarnchess >"$work/man.txt" 2>"$work/man.err" || fail "man tarnchess: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man tarnchess complains: $(cat "$work/man.err")"
grep -q '^TARNCHESS(6)' "$work/man.txt" && grep -q 'tarnchess - chess game' "$work/man.txt" \
  || fail "man tarnchess does not show the page: $(head -5 "$work/man.txt")"
for section in SYNOPSIS OPTIONS FILES ENVIRONMENT 'EXIT STATUS'; do
  grep -qx "$section" "$work/man.txt" || fail "the manual page has no $section section"
done
options=$("$prefix/lib/tarnchess/tarnchess" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "tarnchess --help lists no option"
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$work/man.txt" || fail "the manual page does not name $option, which --help lists"
done
unset MANPATH MANPAGER MANWIDTH LC_ALL
echo "ok: man tarnchess shows the installed page; it names every option of --help:" $options

# 3. Run the launcher from an empty folder; $1 the launcher, $2 the state folder it should use,
#    $3 a name for the screenshot; the rest are variable=value settings for the environment.
#    The window is looked for by its title and the process that owns it.
awaitWindow() {
  local pid=$1 name=$2
  for _ in $(seq 200); do
    xdotool search --pid "$pid" --name '^Tarn Chess 1.0$' >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
checkState() {
  local name=$1 state=$2 cwd=$3
  [ -f "$state/stdout.txt" ] && [ -f "$state/stderr.txt" ] || fail "$name: no stdout.txt and stderr.txt in $state"
  [ ! -s "$state/stderr.txt" ] || fail "$name: stderr.txt says: $(head -5 "$state/stderr.txt")"
  [ -z "$(ls -A "$cwd")" ] || fail "$name: the program left files in the working folder: $(ls -A "$cwd")"
}
runLauncher() {
  local launcher=$1 state=$2 name=$3
  shift 3
  local cwd="$work/elsewhere-$name"
  mkdir -p "$cwd" "$work/home"
  (cd "$cwd" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$@" "$launcher") &
  local pid=$!
  awaitWindow $pid "$name" || { kill -KILL $pid 2>/dev/null; fail "$name: no window 'Tarn Chess 1.0'"; }
  sleep 3  # load the art and draw for a while
  kill -0 $pid 2>/dev/null || fail "$name: the program ended by itself"
  /usr/bin/import -window root -crop 800x600+0+0 "$shots/$name.png" 2>/dev/null
  kill -TERM $pid
  local status=0
  wait $pid || status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status after SIGTERM"
  checkState "$name" "$state" "$cwd"
  echo "ok: $name: window, status 0, empty stderr.txt in $state, nothing in the working folder"
}
runLauncher "$prefix/games/tarnchess" "$work/home/.local/state/tarnchess" installed-default
runLauncher "$prefix/games/tarnchess" "$work/state/tarnchess" installed-xdg XDG_STATE_HOME="$work/state"

# 4. From the desktop entry. gio starts the Exec line's program found on PATH and returns; the
#    game is then found as the process running the installed program.
program=$(readlink -f "$prefix/lib/tarnchess/tarnchess")
gameProcess() {
  local entry
  for entry in /proc/[0-9]*; do
    [ "$(readlink "$entry/exe" 2>/dev/null)" = "$program" ] && { echo "${entry#/proc/}"; return 0; }
  done
  return 1
}
cwd="$work/elsewhere-desktop"
mkdir -p "$cwd"
(cd "$cwd" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/desktop-config" XDG_STATE_HOME="$work/desktop-state" \
   PATH="$prefix/games:/usr/bin:/bin" gio launch "$prefix/share/applications/tarnchess.desktop") >"$work/gio.log" 2>&1 \
  || fail "gio launch: $(cat "$work/gio.log")"
pid=""
for _ in $(seq 200); do pid=$(gameProcess) && break; sleep 0.05; done
[ -n "$pid" ] || fail "desktop: gio launch started no $program"
awaitWindow "$pid" desktop || { kill -KILL "$pid" 2>/dev/null; fail "desktop: no window 'Tarn Chess 1.0'"; }
/usr/bin/import -window root -crop 800x600+0+0 "$shots/desktop.png" 2>/dev/null
# Running, neither gone nor a zombie waiting for whichever process adopted it to reap it.
running() { local state; state=$(sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "/proc/$1/stat" 2>/dev/null); [ -n "$state" ] && [ "$state" != Z ]; }
kill -TERM "$pid"
for _ in $(seq 200); do running "$pid" || break; sleep 0.05; done
running "$pid" && { kill -KILL "$pid"; fail "desktop: the game did not end on SIGTERM"; }
checkState desktop "$work/desktop-state/tarnchess" "$cwd"
# Not our child, so its status is out of reach: the settings written on the way out show that
# it ended through its own exit.
[ -f "$work/desktop-config/tarnchess/settings" ] || fail "desktop: no settings written at exit"
echo "ok: desktop: gio launch of the installed entry opened the window; ended on SIGTERM with its settings written; empty stderr.txt"

# 5. The package.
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
grep -qE '(^|, )stockfish(,|$)' <<<"$(field Recommends)" || fail "Recommends lacks stockfish: $(field Recommends)"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/games/tarnchess ./usr/lib/tarnchess/tarnchess ./usr/lib/tarnchess/sounds ./usr/share/tarnchess/art/back.jpg \
         ./usr/share/tarnchess/models/queen.obj ./usr/share/tarnchess/fonts/CHAUCER.TTF ./usr/share/tarnchess/sounds/click.wav \
         ./usr/share/applications/tarnchess.desktop ./usr/share/icons/hicolor/48x48/apps/tarnchess.png \
         ./usr/share/man/man6/tarnchess.6.gz ./usr/share/metainfo/io.github.tarnchess.TarnChess.metainfo.xml \
         ./usr/share/doc/tarnchess/copyright ./usr/share/doc/tarnchess/changelog.gz; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
echo "ok: $(basename "$deb"): Maintainer: $(field Maintainer); Depends: $depends; Recommends: $(field Recommends); $(wc -l <"$work/files") entries"
# A warning accepted would have to be explained in the README's Installing section; there is
# none today.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
lintianStatus=$?
grep -v 'running with root privileges' "$work/lintian.log" >"$work/lintian.tags"
[ "$lintianStatus" = 0 ] && ! grep -qE '^[EW]: ' "$work/lintian.tags" || { cat "$work/lintian.tags"; fail "lintian (status $lintianStatus)"; }
echo "ok: lintian $(lintian --print-version) finds no error and no warning"
dpkg-deb -x "$deb" "$work/unpacked"
checkTree "$work/unpacked/usr"
runLauncher "$work/unpacked/usr/games/tarnchess" "$work/home/.local/state/tarnchess" package
