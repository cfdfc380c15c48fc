#!/usr/bin/env bash
# Fails when a test program makes the application object without pointing the games it keeps
# at the run's own folder (tests/support/KeptGames.h): it would file its abandoned games into
# the games.pgn of whoever runs the tests, and could resume their unfinished game instead of
# starting its own.
# Usage: KeptGamesInRunFolder.sh SOURCE_DIR
cd "$1" || exit 1
missing=$(grep -rlE 'ChessApp::instance\(\)' tests --include='*.cpp' | xargs -r grep -L 'keepGamesInRunFolder()')
if [ -n "$missing" ]; then
  echo "these tests make the application but keep its games in the user's folders (call test::keepGamesInRunFolder()):"
  echo "$missing"
  exit 1
fi
echo "ok: every test that makes the application keeps its games in its run folder"
