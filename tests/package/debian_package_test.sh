#!/usr/bin/env bash
# What `cmake --install` and `cpack -G DEB` make of a build tree: the files a
# user expects and nothing else, the package's fields, and a binary that runs
# once unpacked; and a package lintian has nothing to say about beyond the
# overrides the package carries (without lintian the test skips, once all
# else has passed).
#   debian_package_test.sh BUILD_DIR VERSION LINTIAN
# LINTIAN: the program, or "missing", or "not-a-shipped-build".
# VORNEL_STATIC=1 in the environment: the build is a static one, which is
# not what the package is made from. VORNEL_STATIC_CXX_RUNTIME=1: the C++
# runtime is linked in, so the package does not depend on it.
set -euo pipefail
test_name=DebianPackage
source "$(dirname "$0")/../skip.sh"
if [ "${VORNEL_STATIC:-0}" = 1 ]; then
  skip_test "a static build is for the release tarballs, not the Debian package"
fi
build=$(cd "$1" && pwd)
version=$2
lintian=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
expected="bin/vornel
share/bash-completion/completions/vornel
share/doc/vornel/changelog.gz
share/doc/vornel/copyright
share/fish/vendor_completions.d/vornel.fish
share/man/man1/vornel.1.gz
share/zsh/site-functions/_vornel"
installed=$(cd "$scratch/prefix" && find . -type f | sed 's:^\./::' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "cmake --install made: $installed"
# What man reads: the page, compressed.
zcat "$scratch/prefix/share/man/man1/vornel.1.gz" | cmp -s - "$build/doc/vornel.1" ||
  fail "vornel.1.gz is not the manual page"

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

if [ "${VORNEL_STATIC_CXX_RUNTIME:-0}" = 1 ]; then
  field Depends | grep -q libstdc++ && fail "Depends is '$(field Depends)', with the C++ runtime"
else
  field Depends | grep -qE '(^|, )libstdc\+\+6 \(>= [0-9.]+\)(,|$)' ||
    fail "Depends is '$(field Depends)', without the C++ runtime"
fi
expect_field Suggests bash-completion

# Under /usr, Debian's zsh reads vendor-completions.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's:^\./usr/::' | LC_ALL=C sort)
# The package alone carries the lintian overrides.
packaged=$(printf '%s\n' ${expected/site-functions/vendor-completions} share/lintian/overrides/vornel |
  LC_ALL=C sort)
[ "$files" = "$packaged" ] || fail "the package holds: $files"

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

# The overrides are written for the lintian of Debian 12 (2.116) and later;
# an older one words its tags and their contexts differently.
source "$(dirname "$0")/checker.sh"
skip_without_checker lintian "$lintian"
printf '%s\n' 2.116 "$("$lintian" --version | sed 's/^Lintian v//')" | sort -VC ||
  skip "$("$lintian" --version) is older than 2.116"
# Info and pedantic tags included; overridden tags are not shown.
tags=$(TMPDIR=$scratch "$lintian" -I --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$tags" ] || fail "lintian reports: $tags"
