#!/usr/bin/env bash
# What `cpack -G RPM` makes of a build tree: the conventional file name, the
# package's fields and changelog, the files it holds and the directories it
# claims (its own alone), and a binary that runs once unpacked; with an
# rpmlint program given, a package rpmlint has nothing to say about beyond
# what tests/package/rpmlint.toml lets pass, each with its reason. (An
# rpmlint before 2.0 reads another kind of settings file and is not used.)
# Without rpmlint the test skips, once all else has passed.
#   rpm_package_test.sh BUILD_DIR VERSION RPMLINT
# RPMLINT: the program, or "missing", or "not-a-shipped-build".
# VORNEL_STATIC=1 in the environment: the build is a static one, which is
# not what a package is made from.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
rpmlint=$3
test_name=RpmPackage
source "$(dirname "$0")/../skip.sh"
if [ "${VORNEL_STATIC:-0}" = 1 ]; then
  skip_test "a static build is for the release tarballs, not a package"
fi
command -v rpmbuild >/dev/null || skip_test "no rpmbuild on this machine"
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

(cd "$build" && cpack -G RPM -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
arch=$(uname -m)
rpm=$scratch/package/vornel-${version}-1.${arch}.rpm
[ -f "$rpm" ] || fail "no $(basename "$rpm"); cpack made: $(ls "$scratch/package")"

query() { rpm -qp --queryformat "$1" "$rpm" 2>/dev/null; }
expect_tag() {
  [ "$(query "%{$1}")" = "$2" ] || fail "$1 is '$(query "%{$1}")', not '$2'"
}
expect_tag NAME vornel
expect_tag VERSION "$version"
expect_tag RELEASE 1
expect_tag ARCH "$arch"
expect_tag LICENSE MIT
expect_tag SUMMARY "List a directory with the git status of each repository in it"
query '%{DESCRIPTION}' | head -n 1 | grep -q '^vornel lists one directory as a table' ||
  fail "Description starts '$(query '%{DESCRIPTION}' | head -n 1)'"
# git recommended and bash-completion suggested, as by the Debian package.
[ "$(rpm -qp --recommends "$rpm" 2>/dev/null)" = git ] ||
  fail "Recommends is '$(rpm -qp --recommends "$rpm" 2>/dev/null)', not git"
[ "$(rpm -qp --suggests "$rpm" 2>/dev/null)" = bash-completion ] ||
  fail "Suggests is '$(rpm -qp --suggests "$rpm" 2>/dev/null)', not bash-completion"
# The changelog is the project's, newest first.
rpm -qp --changelog "$rpm" 2>/dev/null | head -n 1 | grep -qE "^\* [A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{4} .+ - ${version//./\\.}-1$" ||
  fail "changelog starts '$(rpm -qp --changelog "$rpm" 2>/dev/null | head -n 1)'"

# Files, with no Debian-only ones, and the zsh completion where zsh reads
# it outside Debian; the one directory claimed is the package's own.
expected="/usr/bin/vornel
/usr/share/bash-completion/completions/vornel
/usr/share/doc/vornel
/usr/share/doc/vornel/copyright
/usr/share/fish/vendor_completions.d/vornel.fish
/usr/share/man/man1/vornel.1.gz
/usr/share/zsh/site-functions/_vornel"
files=$(rpm -qlp "$rpm" 2>/dev/null | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds: $files"
directories=$(query '[%{FILEMODES:perms} %{FILENAMES}\n]' | awk '$1 ~ /^d/ { print $2 }')
[ "$directories" = /usr/share/doc/vornel ] || fail "the package claims: $directories"

mkdir "$scratch/root"
(cd "$scratch/root" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack $rpm"
vornel=$scratch/root/usr/bin/vornel
[ "$("$vornel" -version)" = "vornel version $version" ] || fail "-version says $("$vornel" -version)"

source "$here/checker.sh"
skip_without_checker rpmlint "$rpmlint"
"$rpmlint" --version 2>/dev/null | grep -qE '^2\.' ||
  skip "rpmlint $("$rpmlint" --version 2>&1 | head -n 1) is older than 2.0"
report=$("$rpmlint" -c "$here/rpmlint.toml" "$rpm" 2>&1) || fail "rpmlint reports: $report"
# A finding is a line "vornel.ARCH: X: tag ..."; the summary counts them.
if grep -qE '^vornel[^ ]*: [EW]: ' <<<"$report" || ! grep -qE ' 0 errors, 0 warnings' <<<"$report"; then
  fail "rpmlint reports: $report"
fi
