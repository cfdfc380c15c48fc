#!/usr/bin/env bash
# Fails when the rules library can write output: it answers with values and leaves every line
# on the standard streams (the move log, the messages) to the application. Looks for the C and
# C++ output headers and the calls that write, in every source under rules/ (comment lines
# aside).
# Usage: RulesWriteNothing.sh SOURCE_DIR
cd "$1/rules" || exit 1
headers='#[[:space:]]*include[[:space:]]*<'
headers+='(cstdio|stdio\.h|iostream|ostream|fstream|syncstream|print|unistd\.h)>'
calls='\b(printf|fprintf|vprintf|vfprintf|puts|fputs|putchar|fputc|putc|fwrite|perror|write'
calls+='|std::print|std::println)[[:space:]]*\(|\bstd::(cout|cerr|clog)\b|\b(stdout|stderr)\b'
found=$(grep -nE "$headers|$calls" -- *.h *.cpp | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
if [ -n "$found" ]; then
  echo "output written from rules/ (leave it to the application, e.g. app/MoveLog.h):"
  echo "$found"
  exit 1
fi
echo "ok: nothing in rules/ writes output ($(ls -- *.h *.cpp | wc -l) sources)"
