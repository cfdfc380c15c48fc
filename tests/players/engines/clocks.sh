#!/bin/bash
# A UCI engine that plays e2e4 only when it is handed both clocks of a timed game (White 61 s,
# Black 59 s, 2 s a move); told anything else it answers a move that is not legal.
while read -r line; do
  case "$line" in
    uci) echo "id name Clocks 1.0"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*)
      if [ "$line" = "go wtime 61000 btime 59000 winc 2000 binc 2000" ]; then
        echo "bestmove e2e4"
      else
        echo "bestmove e1e8"
      fi ;;
    quit) exit 0 ;;
  esac
done
