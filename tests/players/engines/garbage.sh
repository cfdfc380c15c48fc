#!/bin/bash
# A UCI engine that answers a search with junk: control bytes, a line far longer than any
# UCI line, and a bestmove that is no move at all but looks like a command to a shell.
while read -r line; do
  case "$line" in
    uci) echo "uciok" ;;
    isready) echo "readyok" ;;
    go*)
      printf 'info \001\002\377 junk\r\n'
      head -c 20000 /dev/zero | tr '\0' 'x'; echo
      echo "bestmove \$(rm -rf /)"
      ;;
    quit) exit 0 ;;
  esac
done
