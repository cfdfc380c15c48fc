#!/bin/bash
# A UCI engine that names itself and answers every search with the king's pawn two squares
# forward (legal for White while that pawn stands at home and the way is free).
while read -r line; do
  case "$line" in
    uci) echo "id name Kingspawn 1.0"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*) echo "info depth 1 score cp 30 pv e2e4"; echo "bestmove e2e4" ;;
    quit) exit 0 ;;
  esac
done
