#!/usr/bin/env bash
# The language follows the environment, on the real program: with LANGUAGE=de the main menu is
# drawn in German, with LANGUAGE=xx (no such catalogue) and with none set it is English, and
# no run says anything on the terminal or in stderr.txt. The main menu at rest is told apart
# by the row of "Quit" (German "Beenden"): the word's first letter is ink in every language,
# and a box right of where "Quit" ends holds ink only where the longer German word goes on.
# Usage: LanguageRun.sh PROGRAM SOURCE_DIR SHOT_DIR
set -u
program=$1 source=$2 shots=$3
mkdir -p "$shots"
. "$(dirname "$0")/GameDriver.sh"

# One start in language $1 ("" for none set) until the main menu rests open; sets quitStart
# and quitBeyond to the darkest grey levels of the two boxes of the "Quit" row, then ends the
# program with SIGTERM.
lookInLanguage() {
  newRun
  if [ -n "$1" ]; then
    (cd "$work/cwd" && LANGUAGE=$1 exec "$program" 2>"$work/terminal.txt") &
  else
    (cd "$work/cwd" && unset LANGUAGE && exec "$program" 2>"$work/terminal.txt") &
  fi
  pid=$!
  findWindow 800 600
  waitPanel open
  restingPanel || fail "the menu panel did not come to rest (${1:-no language})"
  [ "$resting" = open ] || fail "the menu panel rests $resting at start (${1:-no language})"
  darkest 207 222 $((mainQuit + 3)) $((mainQuit + 28)); quitStart=$dark
  darkest 300 360 $((mainQuit + 3)) $((mainQuit + 28)); quitBeyond=$dark
  shot "main-menu-${1:-none}"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status after SIGTERM (${1:-no language})"
  [ -s "$work/terminal.txt" ] && fail "the terminal got, with ${1:-no language}: $(cat "$work/terminal.txt")"
  [ -s "$work/cwd/stderr.txt" ] && fail "stderr.txt, with ${1:-no language}: $(cat "$work/cwd/stderr.txt")"
  [ -n "$quitStart" ] && [ -n "$quitBeyond" ] || fail "the menu's row could not be read"
  pid=""
  rm -rf "$work"
}

# A label's ink over the parchment is below 120; the parchment alone stays above 140.
lookInLanguage de
below "$quitStart" 120 || fail "no label in the Quit row with LANGUAGE=de ($quitStart)"
below "$quitBeyond" 120 || fail "the Quit row is not German with LANGUAGE=de: nothing right of 'Quit' ($quitBeyond)"
echo "ok: LANGUAGE=de shows 'Beenden' (row $quitStart, past 'Quit' $quitBeyond); nothing said"
for language in xx ""; do
  lookInLanguage "$language"
  below "$quitStart" 120 || fail "no label in the Quit row with ${language:-no language} ($quitStart)"
  below "$quitBeyond" 140 && fail "the Quit row is not English with ${language:-no language} ($quitBeyond)"
  echo "ok: ${language:+LANGUAGE=}${language:-no LANGUAGE} shows 'Quit' (row $quitStart, past it $quitBeyond); nothing said"
done
