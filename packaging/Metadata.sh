#!/usr/bin/env bash
# The packaging sources, checked without building or installing anything: the desktop entry
# (desktop-file-validate), the AppStream metainfo (appstreamcli, without the network), the
# manual page (man's own warnings, as lintian runs them), and the version of the project
# in the three places that repeat it: the changelog's latest entry, the metainfo's latest
# release and the manual page's footer.
# Usage: Metadata.sh PACKAGING_DIR VERSION
set -u
dir=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }

out=$(desktop-file-validate "$dir/tarnchess.desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$dir/io.github.tarnchess.TarnChess.metainfo.xml" 2>&1) || fail "appstreamcli validate: $out"
echo "ok: desktop entry and metainfo: $(tail -1 <<<"$out")"
out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$dir/tarnchess.6" 2>&1 >/dev/null)
[ -z "$out" ] || fail "man --warnings on tarnchess.6: $out"
echo "ok: tarnchess.6 formats without a warning"

[ "$(head -1 "$dir/changelog" | sed -n 's/^tarnchess (\([^)]*\)).*/\1/p')" = "$version" ] \
  || fail "the changelog's latest entry is not version $version: $(head -1 "$dir/changelog")"
[ "$(grep -m1 -o '<release version="[^"]*"' "$dir/io.github.tarnchess.TarnChess.metainfo.xml")" = "<release version=\"$version\"" ] \
  || fail "the metainfo's latest release is not $version"
grep -q "^\.TH TARNCHESS 6 \"[^\"]*\" \"Tarn Chess $version\"" "$dir/tarnchess.6" || fail "the manual page is not for Tarn Chess $version"
echo "ok: changelog, metainfo and manual page are for version $version"
