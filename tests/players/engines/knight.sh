#!/bin/bash
# A UCI engine that names itself and answers every search with the king's knight to f3 (legal
# for White while that knight stands at home and f3 is free).
while read -r line; do
  case "$line" in
    uci) echo "id name Knight 1.0"; echo "id author Tarn tests"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) echo "info depth 1 score cp 20 pv g1f3"; echo "bestmove g1f3" ;;
    quit) exit 0 ;;
  esac
done
