#!/usr/bin/env bash
# fish makes completions from manual pages for commands it has none for, as
# for vornel installed from a tarball before fish is told where its
# completion is: those made from vornel's page must be its real flags alone.
#   manual_page_completion_test.sh MANUAL_PAGE
set -euo pipefail
test_name=Completion.fish_from_manual_page
source "$(dirname "$0")/../skip.sh"
tool=/usr/share/fish/tools/create_manpage_completions.py
[ -f "$tool" ] || skip_test "no fish on this machine"
generated=$(python3 "$tool" --stdout "$1" 2>/dev/null)
# Each line's flags, one a line: -o version, -s h, ...
flags=$(grep '^complete -c vornel ' <<<"$generated" |
  grep -oE -- "-[los] [^ ']+" | LC_ALL=C sort -u)
want=$'-o help\n-o version\n-s h'
[ "$flags" = "$want" ] || {
  echo "fish made these completions from the manual page:" >&2
  echo "$generated" >&2
  exit 1
}
