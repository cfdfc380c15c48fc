#!/usr/bin/env bash
# Runs a command under a virtual X server of its own (Xvfb, 1280x1024 at 24 bits, the screen
# of ./test's xvfb-run), so that whole-program tests, which move the one pointer and send keys
# to the window under it, can run side by side: each has its own pointer, focus and screen.
# Xvfb chooses a free display number itself (-displayfd), so servers started at the same time
# never race for one. The command's exit status is passed on; the server ends with it.
# OWN_DISPLAY_SCREEN (e.g. 1920x1080x24) gives the screen another size.
#   OwnDisplay.sh COMMAND [ARGUMENTS...]
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/tarn-display-XXXXXX")
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 "${OWN_DISPLAY_SCREEN:-1280x1024x24}" -noreset -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
# Xvfb writes the display's number, and a new line, once it accepts clients.
for _ in $(seq 600); do
  grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -1 "$dir/display" 2>/dev/null)
if ! [[ $number =~ ^[0-9]+$ ]]; then
  echo "OwnDisplay: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY  # the cookie, if any, is for the display of the test run, not this one
status=0
# Started in the background by a script, the command would find SIGINT and SIGQUIT ignored
# (a shell without job control does that to its background commands), and an ignored signal
# stays ignored across exec: SDL then leaves Ctrl-C alone and a test of it never sees it.
# The command gets the dispositions it would have in the foreground.
env --default-signal=INT,QUIT "$@" || status=$?
exit "$status"
