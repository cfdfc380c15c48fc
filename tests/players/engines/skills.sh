#!/bin/bash
# A UCI engine that answers every search with the Skill Levels it has been told so far
# ("bestmove skills:0,20,"), which is no move: the message that refuses it shows them.
skills=""
while read -r line; do
  case "$line" in
    uci) echo "id name Skills"; echo "uciok" ;;
    isready) echo "readyok" ;;
    "setoption name Skill Level value "*) skills+="${line##* }," ;;
    go*) echo "bestmove skills:$skills" ;;
    quit) exit 0 ;;
  esac
done
