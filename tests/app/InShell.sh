# Waits and looks at files for the whole-program tests, done in the shell itself: they wait and
# look thousands of times a run, and on a virtual machine every process started (sleep, wc,
# grep, awk, a subshell) costs several milliseconds of processor time. Sourced, not run, by
# GameDriver.sh, PlayRun.sh and WindowRun.sh.

# sleep SECONDS (fractions too) waits with no process started, in place of the sleep program:
# `read -t` on a pipe that this shell holds open at both ends finds no line and no end until
# the time is up. Should the read end for any other reason (the pipe gone), the real sleep
# waits instead, so that no wait is ever cut short.
exec {napFd}<> <(:)
sleep() {
  local status=0
  read -rt "$1" -u "$napFd" || status=$?
  [ "$status" -gt 128 ] || command sleep "$1"
}

# countLines FILE sets lineCount to the lines of FILE as wc -l counts them, the newlines (a
# line still being written does not count), 0 when there is no such file.
countLines() {
  local -a content=()
  lineCount=0
  [ -f "$1" ] || return 0
  mapfile content < "$1"
  lineCount=${#content[@]}
  [ "$lineCount" = 0 ] || [[ ${content[-1]} == *$'\n' ]] || lineCount=$((lineCount - 1))
}

# hasLine REGEX FILE: a line of FILE matches the extended regular expression (as grep -Eq).
hasLine() {
  local -a content=()
  local line
  [ -f "$2" ] || return 1
  mapfile -t content < "$2"
  for line in "${content[@]}"; do [[ $line =~ $1 ]] && return 0; done
  return 1
}

# windowFigures TEXT sets infoX, infoY, infoW, infoH to the absolute upper-left corner, width
# and height in the output of `xwininfo -id` (TEXT), empty where it has none.
windowFigures() {
  local a b c d rest
  infoX="" infoY="" infoW="" infoH=""
  while read -r a b c d rest; do
    case "$a $b $c" in
      "Absolute upper-left X:") infoX=$d ;;
      "Absolute upper-left Y:") infoY=$d ;;
    esac
    case $a in Width:) infoW=$b ;; Height:) infoH=$b ;; esac
  done <<<"$1"
}
