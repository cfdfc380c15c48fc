#!/usr/bin/env bash
# Pictures of the game's frame at every window size of its list, and at a few between (a
# little wider than 4:3, and a portrait window), for looking at the layout: the move list, the
# board, the frame's labels, the caption and the background. Runs build/tools/sizeshots under
# an X server of its own with a screen large enough for every size.
# Usage, from the repository root after scripts/build:  tools/sizeshots/sizeshots.sh [OUT_DIR]
# (default docs/sizes); writes OUT_DIR/WxH.png, palette PNGs at most 1024 pixels wide (the
# larger sizes halved or so) to keep them small.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/docs/sizes}")
mkdir -p "$out"
export GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
sizes="640x480 800x600 1024x768 1280x800 1280x1024 1400x1050 1600x1200 1920x1080 900x600 1024x700 600x800"
OWN_DISPLAY_SCREEN=2560x1600x24 bash "$root/tests/OwnDisplay.sh" bash -c '
  for s in '"$sizes"'; do
    "$0/build/tools/sizeshots/sizeshots" "${s%x*}" "${s#*x}" "$1/$s.png" "$0" >/dev/null || exit 1
    /usr/bin/convert "$1/$s.png" -resize "1024x1024>" -strip -colors 128 "PNG8:$1/$s.png"
    echo "$1/$s.png"
  done' "$root" "$out"
