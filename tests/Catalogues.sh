#!/usr/bin/env bash
# The translations are whole and current: po/tarnchess.pot holds exactly the messages that
# xgettext finds in the sources today, every po/LL.po translates each of them (msgfmt --check
# also holds each printf format to its original's), and the program's --help in each
# language keeps to 79 columns as the English one does.
# Usage: Catalogues.sh SOURCE_DIR PROGRAM
set -u
source=$1 program=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}}/tarn-po-XXXXXX")
trap 'rm -rf "$work"' EXIT

cd "$source" || fail "no $source"
mapfile -t sources < <(ls app/*.cpp app/*.h ui/*.cpp ui/*.h platform/*.cpp platform/*.h | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --keyword=tr --keyword=N_ --keyword=trFormat \
  --flag=trFormat:1:c-format -o "$work/fresh.pot" "${sources[@]}" || fail "xgettext"
msgcmp --use-untranslated po/tarnchess.pot "$work/fresh.pot" >"$work/out" 2>&1 ||
  fail "po/tarnchess.pot lacks messages of the sources (cmake --build build --target tarnchess_pot): $(cat "$work/out")"
msgcmp --use-untranslated "$work/fresh.pot" po/tarnchess.pot >"$work/out" 2>&1 ||
  fail "po/tarnchess.pot holds messages the sources no longer have: $(cat "$work/out")"

languages=0
for po in po/*.po; do
  language=$(basename "$po" .po)
  msgfmt --check -o /dev/null "$po" 2>"$work/out" || fail "$po: $(cat "$work/out")"
  msgcmp "$po" "$work/fresh.pot" >"$work/out" 2>&1 || fail "$po is not complete: $(cat "$work/out")"
  help=$(LC_ALL=C.UTF-8 LANGUAGE=$language "$program" --help) || fail "--help with LANGUAGE=$language"
  [ "$help" = "$(LC_ALL=C.UTF-8 LANGUAGE=en "$program" --help)" ] && fail "--help is English with LANGUAGE=$language"
  while IFS= read -r line; do
    [ "$(LC_ALL=C.UTF-8; echo ${#line})" -le 79 ] || fail "$language --help line of ${#line} characters: $line"
  done <<<"$help"
  languages=$((languages + 1))
  echo "ok: $po translates every message; --help in $language fits 79 columns"
done
[ "$languages" -gt 0 ] || fail "no catalogue in po/"
