#!/usr/bin/env bash
# The manual page formats without a single warning and carries the version.
#   manual_page_test.sh PAGE VERSION
set -euo pipefail
page=$1 version=$2
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
head -n 1 "$page" | grep -qF "\"vornel $version\"" ||
  { echo "the title line does not name version $version" >&2; exit 1; }
grep -qF "vornel version $version" "$page" ||
  { echo "the -version text does not name version $version" >&2; exit 1; }
