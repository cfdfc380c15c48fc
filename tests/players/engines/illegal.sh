#!/bin/bash
# A UCI engine that answers every search with a move no side can play at the start.
while read -r line; do
  case "$line" in
    uci) echo "id name Illegal"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) echo "info depth 1 score cp 0"; echo "bestmove e1e8" ;;
    quit) exit 0 ;;
  esac
done
