#!/bin/sh
# Tarn Chess launcher. Runs the installed program in the user's state folder
# ($XDG_STATE_HOME/tarnchess, else ~/.local/state/tarnchess), where it writes stdout.txt (the
# moves played) and stderr.txt (diagnostics), so the folder the user stands in stays clean.
# The program finds its data from its own place under the prefix, whatever the working folder.
set -e
here=$(dirname "$(readlink -f "$0")")
case "${XDG_STATE_HOME:-}" in
  /*) state="$XDG_STATE_HOME/tarnchess" ;;  # a relative value is ignored, as XDG asks
  *) state="${HOME:?HOME is not set}/.local/state/tarnchess" ;;
esac
mkdir -p "$state"
cd "$state"
exec "$here/@PROGRAM_FROM_LAUNCHER@/tarnchess" "$@"
