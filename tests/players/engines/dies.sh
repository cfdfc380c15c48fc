#!/bin/bash
# A UCI engine that dies in the middle of its first search.
while read -r line; do
  case "$line" in
    uci) echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) echo "info depth 1 score cp 13 pv e2e4"; exit 3 ;;
  esac
done
