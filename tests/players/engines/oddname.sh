#!/bin/bash
# A UCI engine whose name is padded with blanks, holds a control byte and runs past 60
# characters; it answers every search with the king's pawn two squares forward.
while read -r line; do
  case "$line" in
    uci) printf 'id name \t Odd\aName%s \t\n' "$(printf 'x%.0s' {1..70})"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) echo "bestmove e2e4" ;;
    quit) exit 0 ;;
  esac
done
