#!/usr/bin/env bash
# The manual page formats without a single warning, from groff and, when
# given, from mandoc's stricter checker, carries the version, and never
# breaks the program's name with a hyphen.
#   manual_page_test.sh PAGE VERSION [MANDOC]
set -euo pipefail
page=$1 version=$2 mandoc=${3:-}
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
if [ -n "$mandoc" ]; then
  warnings=$("$mandoc" -T lint -W warning "$page" 2>&1 || true)
  [ -z "$warnings" ] || { echo "mandoc warns about $page:" >&2; echo "$warnings" >&2; exit 1; }
fi
head -n 1 "$page" | grep -qF "\"vornel $version\"" ||
  { echo "the title line does not name version $version" >&2; exit 1; }
grep -qF "vornel version $version" "$page" ||
  { echo "the -version text does not name version $version" >&2; exit 1; }
# The program's name is never broken by a hyphen, at any width.
for width in $(seq 50 100); do
  if groff -man -Tutf8 -rLL="${width}n" "$page" 2>/dev/null | grep -q 'vor‐$'; then
    echo "the name is hyphenated at a line length of $width" >&2
    exit 1
  fi
done
