#!/bin/bash
# A UCI engine that starts well and then never answers a search, nor stop, nor quit.
while read -r line; do
  case "$line" in
    uci) echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) exec sleep 100000 ;;
  esac
done
