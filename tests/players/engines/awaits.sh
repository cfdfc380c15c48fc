#!/bin/bash
# A UCI engine that answers Black's first move, e7e5, only once the file named in
# TARN_ENGINE_GO exists: a test decides when the engine's move arrives.
while read -r line; do
  case "$line" in
    uci) echo "id name Awaits 1.0"; echo "uciok" ;;
    isready) echo "readyok" ;;
    go*)
      while [ ! -e "${TARN_ENGINE_GO:-/nonexistent}" ]; do sleep 0.05; done
      echo "bestmove e7e5" ;;
    quit) exit 0 ;;
  esac
done
