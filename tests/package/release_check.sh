#!/usr/bin/env bash
# The release tarballs in DIST hold what they should, and each binary, run
# under qemu-user where it is not this machine's, prints the same bytes as
# the native build NATIVE on a fixture of real repositories in several
# states, a 3 GiB sparse file, dates before 1970 and after 2038 and a UTF-8
# name, in three zones (one half an hour off the hour).
#   release_check.sh DIST NATIVE
set -euo pipefail
dist=$(cd "$1" && pwd)
native=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"

fixture=$scratch/fixture
mkdir -p "$fixture"
repository() {
  git init -q "$fixture/$1"
  git -C "$fixture/$1" -c user.name=t -c user.email=t@t commit -q --allow-empty -m start
}
repository clean
repository untracked && touch "$fixture/untracked/new"
repository modified && echo a >"$fixture/modified/f" && git -C "$fixture/modified" add f &&
  git -C "$fixture/modified" -c user.name=t -c user.email=t@t commit -q -m f && echo b >"$fixture/modified/f"
repository added && touch "$fixture/added/f" && git -C "$fixture/added" add f
mkdir "$fixture/plain"
truncate -s 3G "$fixture/sparse"
touch -d '1969-07-20 20:17:40 UTC' "$fixture/landing"
touch -d '2040-02-29 23:59:59 UTC' "$fixture/leap-2040"
touch -d '1901-12-14 00:00:00 UTC' "$fixture/early"
touch "$fixture/naïve résumé ✓"

for tarball in "$dist"/vornel-*-linux.tar.gz; do
  name=$(basename "$tarball" .tar.gz)
  arch=${name%-linux}
  arch=${arch##*-}
  tar -C "$scratch" -xzf "$tarball"
  contents=$(cd "$scratch/$name" && find . -type f | sed 's:^\./::' | LC_ALL=C sort)
  [ "$contents" = "$(printf '%s\n' LICENSE README.md _vornel vornel vornel.1 vornel.bash vornel.fish)" ] ||
    fail "$name holds: $contents"
  binary=$scratch/$name/vornel
  case $arch in
    x86_64) runner=() machine=x86-64 ;;
    aarch64) runner=(qemu-aarch64) machine="ARM aarch64" ;;
    armhf) runner=(qemu-arm) machine="ARM, EABI5" ;;
    *) fail "unknown architecture in $name" ;;
  esac
  description=$(file -b "$binary")
  case $description in
    *"$machine"*static*) ;;
    *) fail "$name: not a static $machine binary: $description" ;;
  esac
  for zone in UTC Asia/Kolkata America/St_Johns; do
    (cd "$fixture" && TZ=$zone "$native" .) >"$scratch/expected" || fail "native build failed"
    (cd "$fixture" && TZ=$zone "${runner[@]}" "$binary" .) >"$scratch/got" ||
      fail "$name failed in $zone"
    cmp -s "$scratch/expected" "$scratch/got" ||
      fail "$name in $zone differs from the native build: $(diff <(cat -v "$scratch/expected") <(cat -v "$scratch/got"))"
  done
  echo "$name: $description; same bytes as the native build in UTC, Asia/Kolkata, America/St_Johns"
done
