#!/usr/bin/env bash
# Copies the game's font from Debian's fonts-cardo package (SIL Open Font Licence) into fonts/:
# Cardo Bold becomes fonts/CHAUCER.TTF, the name the game looks for, with its licence beside it.
# renamefont.py then marks our copy for installable embedding, which makes it a modified
# version that may not be called Cardo: it is named "Tarn Serif" (the file name stays).
# Needs apt-get (it downloads the package without installing it) and python3-fonttools.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && apt-get download fonts-cardo >/dev/null 2>&1) || { echo "apt-get download fonts-cardo failed" >&2; exit 1; }
mkdir -p "$root/fonts"
dpkg -x "$tmp"/fonts-cardo_*.deb "$tmp/x"
cp "$tmp/x/usr/share/fonts/truetype/cardo/Cardob101.ttf" "$root/fonts/CHAUCER.TTF"
cp "$tmp/x/usr/share/doc/fonts-cardo/copyright" "$root/fonts/CHAUCER.LICENSE"
/usr/bin/python3 "$root/tools/artgen/renamefont.py" "$root/fonts/CHAUCER.TTF"
echo "fonts/CHAUCER.TTF <- fonts-cardo $(dpkg-deb -f "$tmp"/fonts-cardo_*.deb Version) Cardob101.ttf"
