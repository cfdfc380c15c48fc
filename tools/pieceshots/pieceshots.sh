#!/usr/bin/env bash
# Pictures of the pieces of the start position as the game draws them, from every side the
# camera turns to: White's view, Black's, the board turned by 90 degrees, from
# above (the highest tilt) and from low down (the lowest), at 800x600; and, cut out of frames
# at 1280x1024, White's back rank from White's view, Black's from Black's view, and White's
# pieces with the board turned, so that the knights show beside the other pieces.
# Runs build/tools/pieceshots under an X server of its own.
# Usage, from the repository root after scripts/build:  tools/pieceshots/pieceshots.sh [OUT_DIR]
# (default docs/pieces); writes palette PNGs to keep them small.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/docs/pieces}")
mkdir -p "$out"
export GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
# name yaw pitch width height [crop]
views="white:0:0:800:600 black:180:0:800:600 turned-90:90:0:800:600
above:0:48:800:600 low:0:-22:800:600
knights-white-view:0:0:1280:1024:1280x330+0+600 knights-black-view:180:0:1280:1024:1280x330+0+600
knights-turned:90:0:1280:1024:330x900+950+120"
bash "$root/tests/OwnDisplay.sh" bash -c '
  for v in '"$(echo $views)"'; do
    IFS=: read -r name yaw pitch w h crop <<< "$v"
    "$0/build/tools/pieceshots/pieceshots" "$w" "$h" "$yaw" "$pitch" "$1/$name.png" "$0" >/dev/null || exit 1
    if [ -n "$crop" ]; then
      /usr/bin/convert "$1/$name.png" -crop "$crop" +repage -strip -colors 128 "PNG8:$1/$name.png"
    else
      /usr/bin/convert "$1/$name.png" -strip -colors 128 "PNG8:$1/$name.png"
    fi
    echo "$1/$name.png"
  done' "$root" "$out"
