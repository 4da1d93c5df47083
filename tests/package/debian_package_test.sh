#!/usr/bin/env bash
# What `cmake --install` and `cpack -G DEB` make of a build tree: the files a
# user expects and nothing else, the package's fields, and a binary that runs
# once unpacked.
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
installed=$(cd "$scratch/prefix" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./bin/vornel ./share/man/man1/vornel.1 " ] ||
  fail "cmake --install made: $installed"

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$scratch/package/vornel_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch/package")"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"
}
expect_field Package vornel
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section utils
expect_field Recommends git
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Worked out from the binary: at least the C library, with its version.
field Depends | grep -qE '(^|, )libc6 \(>= [0-9.]+\)(,|$)' ||
  fail "Depends is '$(field Depends)', without the C library"
[ "$(field Description | head -n 1)" = \
  "list a directory with the git status of each repository in it" ] ||
  fail "Description starts '$(field Description | head -n 1)'"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort | tr '\n' ' ')
[ "$files" = "./usr/bin/vornel ./usr/share/man/man1/vornel.1 " ] ||
  fail "the package holds: $files"

dpkg -x "$deb" "$scratch/root"
vornel=$scratch/root/usr/bin/vornel
[ "$("$vornel" -version)" = "vornel version $version" ] || fail "-version says $("$vornel" -version)"
mkdir -p "$scratch/fixture/sub"
printf 'Mode      \tName\tSize \tDate        \tGit State\n' >"$scratch/expected-header"
listing=$(TZ=UTC "$vornel" "$scratch/fixture")
[ "$(head -n 1 <<<"$listing")" = "$(cat "$scratch/expected-header")" ] ||
  fail "header is '$(head -n 1 <<<"$listing")'"
grep -q $'\tsub\t' <<<"$listing" || fail "no row for sub in: $listing"
[ "$(wc -l <<<"$listing")" = 2 ] || fail "expected two lines: $listing"
