#!/bin/bash
# A UCI engine that plays the king's knight to f3 only when it was told the game from its
# start, 1. e4 e5 (so that it could see repetitions); told a position alone it answers a move
# that is not legal there.
position=""
while read -r line; do
  case "$line" in
    uci) echo "id name Told 1.0"; echo "uciok" ;;
    isready) echo "readyok" ;;
    position*) position=$line ;;
    go*)
      if [ "$position" = "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves e2e4 e7e5" ]; then
        echo "bestmove g1f3"
      else
        echo "bestmove e1e8"
      fi ;;
    quit) exit 0 ;;
  esac
done
