#!/usr/bin/env bash
# Fails when a test or tool writes under fixed names in the shared temporary folder: fixture
# files belong in a folder of the run's own (tests/support/TempFolder.h, or mktemp -d).
# Usage: SharedTempNames.sh SOURCE_DIR
cd "$1" || exit 1
found=$(grep -rnE 'testing::TempDir\(\)|"/tmp/[^"]*"' tests tools bench --include='*.cpp' --include='*.h' \
        | grep -vE 'XXXXXX|tests/support/TempFolder\.h')
if [ -n "$found" ]; then
  echo "fixed names in the shared temporary folder (use tests/support/TempFolder.h):"
  echo "$found"
  exit 1
fi
echo "ok: no fixed names in the shared temporary folder"
