#!/usr/bin/env bash
# The README's table of release downloads and HACKING.md's release steps
# name the architectures of tools/architectures, the list the release and
# its check are made from, in its order and with its package names.
#   architectures_test.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "architectures: $*" >&2; exit 1; }

expected_rows=""
names=()
while read -r name _ deb rpm _; do
  names+=("$name")
  notes=()
  [ "$deb" = "$name" ] || notes+=("deb \`$deb\`")
  if [ "$rpm" = - ]; then
    notes+=("no rpm")
  elif [ "$rpm" != "$name" ]; then
    notes+=("rpm \`$rpm\`")
  fi
  row="| \`$name\`"
  [ ${#notes[@]} = 0 ] || row+=" ($(IFS=,; echo "${notes[*]}" | sed 's/,/, /g'))"
  expected_rows+="$row |"$'\n'
done < <(grep -v '^#' "$source/tools/architectures")

# The README's rows, each cut after its first cell.
rows=$(grep -E '^\| `' "$source/README.md" | sed -E 's/^(\| [^|]* \|).*/\1/')
[ "$rows"$'\n' = "$expected_rows" ] ||
  fail $'the README\'s table has\n'"$rows"$'\nnot\n'"$expected_rows"

# HACKING.md's release step lists them, "now x86_64, i686, ... and s390x".
list=$(printf '%s, ' "${names[@]:0:${#names[@]}-1}")
list="${list%, } and ${names[-1]}"
tr '\n' ' ' <"$source/HACKING.md" | tr -s ' ' | grep -qF "now $list:" ||
  fail "HACKING.md does not list the release's architectures as: $list"
