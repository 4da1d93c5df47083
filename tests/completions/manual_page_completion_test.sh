#!/usr/bin/env bash
# fish makes completions from manual pages for commands it has none for, as
# for vornel installed from a tarball before fish is told where its
# completion is: those made from vornel's page must be its real flags alone.
#   manual_page_completion_test.sh MANUAL_PAGE
set -euo pipefail
test_name=Completion.fish_from_manual_page
source "$(dirname "$0")/../skip.sh"
command -v fish >/dev/null || skip_test "no fish on this machine"
command -v python3 >/dev/null || skip_test "no python3, which fish's generator needs"
# fish 3 installs its generator as a file; later versions carry it inside.
tool=/usr/share/fish/tools/create_manpage_completions.py
if [ ! -f "$tool" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  tool=$scratch/create_manpage_completions.py
  fish --no-config -c 'status get-file tools/create_manpage_completions.py' >"$tool" ||
    { echo "fish has no manual page generator, in its files or inside it" >&2; exit 1; }
fi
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
