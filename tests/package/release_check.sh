#!/usr/bin/env bash
# The release in DIST holds what it should. Each architecture's binary, run
# under its qemu-user where it is not this machine's, prints the same bytes
# as the native build NATIVE on a fixture of real repositories in several
# states, a 3 GiB sparse file, dates before 1970 and after 2038, a symbolic
# link and names of accented and of wide characters, in four zones (two
# half an hour off the hour, one with a daylight shift of 30 minutes). Each
# package names its architecture and holds the tarball's binary; lintian and
# rpmlint, where this machine has them, have nothing to say of any; and the
# packages for this machine install into a scratch root and run there.
#   release_check.sh DIST NATIVE
set -euo pipefail
dist=$(cd "$1" && pwd)
native=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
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
touch -d '1969-12-31 23:59:59 UTC' "$fixture/last-second-of-1969"
touch -d '2040-02-29 23:59:59 UTC' "$fixture/leap-2040"
touch -d '1901-12-14 00:00:00 UTC' "$fixture/early"
touch "$fixture/naïve résumé ✓" "$fixture/漢字の名前" "$fixture/🙂 face"
ln -s plain "$fixture/link"
touch -h -d '2030-06-01 12:00:00 UTC' "$fixture/link"
zones=(UTC Asia/Kolkata America/St_Johns Australia/Lord_Howe)
for zone in "${zones[@]}"; do
  (cd "$fixture" && TZ=$zone "$native" .) >"$scratch/expected-${zone//\//-}" ||
    fail "native build failed in $zone"
done

# The same output as the native build's in every zone: "$@" runs vornel.
same_output() {
  local zone
  for zone in "${zones[@]}"; do
    (cd "$fixture" && TZ=$zone "$@" .) >"$scratch/got" || fail "$* failed in $zone"
    cmp -s "$scratch/expected-${zone//\//-}" "$scratch/got" ||
      fail "$* in $zone differs from the native build:" \
        "$(diff <(cat -v "$scratch/expected-${zone//\//-}") <(cat -v "$scratch/got"))"
  done
}

lintian=$(command -v lintian || true)
rpmlint=$(command -v rpmlint || true)
[ -n "$lintian" ] || echo "lintian not checked: no lintian on this machine"
[ -n "$rpmlint" ] || echo "rpmlint not checked: no rpmlint on this machine"
# The package tests' settings, and those for a static binary, read together.
mkdir "$scratch/rpmlint"
cp "$here/rpmlint.toml" "$here/rpmlint-static.toml" "$scratch/rpmlint/"
machine_arch=$(uname -m)

# Every architecture of the release, from the one list of them.
mapfile -t targets < <(grep -v '^#' "$here/../../tools/architectures")
tarballs=("$dist"/vornel-*-linux.tar.gz)
[ ${#tarballs[@]} = ${#targets[@]} ] || fail "${#tarballs[@]} tarballs, not ${#targets[@]}"
for target in "${targets[@]}"; do
  read -r arch _ deb_arch rpm_arch qemu machine float elf <<<"$target"
  machine=${machine//_/ }
  tarball=$(ls "$dist"/vornel-*-"$arch"-linux.tar.gz) || fail "no tarball for $arch"
  name=$(basename "$tarball" .tar.gz)
  version=${name#vornel-}
  version=${version%-"$arch"-linux}
  tar -C "$scratch" -xzf "$tarball"
  contents=$(cd "$scratch/$name" && find . -type f | sed 's:^\./::' | LC_ALL=C sort)
  [ "$contents" = "$(printf '%s\n' LICENSE README _vornel vornel vornel.1 vornel.bash vornel.fish)" ] ||
    fail "$name holds: $contents"
  binary=$scratch/$name/vornel
  # What the binary is, from its ELF header and program headers, which
  # every binutils words alike: its machine, class and byte order, and
  # static: no interpreter to load it and no library it needs.
  header=$(readelf -hW "$binary")
  grep -qE "^ *Machine: +$machine\$" <<<"$header" || fail "$name: not a $machine binary: $header"
  grep -qE "^ *Class: +${elf%_*}\$" <<<"$header" || fail "$name: not ${elf%_*}: $header"
  grep -qE "^ *Data: .*${elf#*_} endian" <<<"$header" || fail "$name: not ${elf#*_} endian: $header"
  if readelf -lW "$binary" | grep -qE '^ *INTERP ' || readelf -dW "$binary" | grep -q '(NEEDED)'; then
    fail "$name: not a static binary"
  fi
  if [ "$float" != - ]; then
    grep -q "$float ABI" <<<"$header" || fail "$name: not a $float binary"
  fi
  # The oldest kernel its C library runs on, from the ABI note, as the
  # README's table gives it.
  kernel=$(readelf -nW "$binary" | sed -n 's/.*OS: Linux, ABI: \([0-9.]*\)$/\1/p')
  [ -n "$kernel" ] || fail "$name: no ABI note naming a kernel"
  grep -qE "^\| \`$arch\`.* \| ${kernel//./\\.} \|\$" "$here/../../README.md" ||
    fail "$name: needs Linux $kernel, which the README's table does not say"
  description="static $machine, ${elf%_*} ${elf#*_}-endian$([ "$float" = - ] || echo ", $float")"
  runner=()
  [ "$qemu" = - ] || read -r -a runner <<<"${qemu//_/ }"
  same_output "${runner[@]}" "$binary"

  # The Debian package: its architecture, the same binary.
  deb=$dist/vornel_${version}_${deb_arch}.deb
  [ -f "$deb" ] || fail "no $(basename "$deb")"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$deb_arch" ] ||
    fail "$(basename "$deb"): Architecture $(dpkg-deb -f "$deb" Architecture)"
  dpkg-deb -x "$deb" "$scratch/deb-$arch"
  cmp -s "$binary" "$scratch/deb-$arch/usr/bin/vornel" || fail "$(basename "$deb") holds another binary"
  if [ -n "$lintian" ]; then
    # One set of overrides serves every architecture; those a target does
    # not need (the spelling tag's false match depends on where the
    # compiler puts strings) are not findings.
    tags=$(TMPDIR=$scratch "$lintian" -I --pedantic --suppress-tags unused-override "$deb" 2>&1 |
      grep -v '^running with root privileges' || true)
    [ -z "$tags" ] || fail "lintian on $(basename "$deb"): $tags"
  fi
  packages="$(basename "$deb")"

  # The RPM package, for every architecture an RPM distribution has.
  if [ "$rpm_arch" != - ]; then
    rpm=$dist/vornel-${version}-1.${rpm_arch}.rpm
    [ -f "$rpm" ] || fail "no $(basename "$rpm")"
    [ "$(rpm -qp --queryformat '%{ARCH}' "$rpm" 2>/dev/null)" = "$rpm_arch" ] ||
      fail "$(basename "$rpm"): ARCH $(rpm -qp --queryformat '%{ARCH}' "$rpm" 2>/dev/null)"
    mkdir "$scratch/rpm-$arch"
    (cd "$scratch/rpm-$arch" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack $rpm"
    cmp -s "$binary" "$scratch/rpm-$arch/usr/bin/vornel" ||
      fail "$(basename "$rpm") holds another binary"
    if [ -n "$rpmlint" ]; then
      report=$("$rpmlint" -c "$scratch/rpmlint" "$rpm" 2>&1) || fail "rpmlint on $(basename "$rpm"): $report"
      if grep -qE '^vornel[^ ]*: [EW]: ' <<<"$report" || ! grep -qE ' 0 errors, 0 warnings' <<<"$report"; then
        fail "rpmlint on $(basename "$rpm"): $report"
      fi
    fi
    packages+=" and $(basename "$rpm")"
  elif ls "$dist"/vornel-*."$arch".rpm >/dev/null 2>&1; then
    fail "an RPM package for $arch, which no RPM distribution runs"
  fi

  # The tarball's README lines, as pasted, in its directory, install onto
  # an empty root (here a scratch directory in place of /).
  if [ "$arch" = "$machine_arch" ]; then
    root=$scratch/tarball-root
    mkdir "$root"
    grep '^  install ' "$scratch/$name/README" | sed "s: /usr/local/: $root/usr/local/:" \
      >"$scratch/install-lines"
    [ "$(wc -l <"$scratch/install-lines")" = 5 ] || fail "$name/README: $(cat "$scratch/install-lines")"
    (cd "$scratch/$name" && sh -e "$scratch/install-lines") ||
      fail "$name/README: its install lines fail on an empty root"
    for file in bin/vornel share/man/man1/vornel.1 share/bash-completion/completions/vornel \
      share/zsh/site-functions/_vornel share/fish/vendor_completions.d/vornel.fish; do
      [ -f "$root/usr/local/$file" ] || fail "$name/README: its install lines make no $file"
    done
    same_output "$root/usr/local/bin/vornel"
    installed="; its README's install lines work on an empty root"
  else
    installed=""
  fi

  # This machine's packages, installed as a package manager would.
  if [ "$arch" = "$machine_arch" ]; then
    if [ "$(id -u)" = 0 ]; then
      root=$scratch/dpkg-root
      mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
      touch "$root/var/lib/dpkg/status"
      dpkg --root="$root" --log=/dev/null -i "$deb" >/dev/null || fail "dpkg -i $(basename "$deb") failed"
      same_output "$root/usr/bin/vornel"
      root=$scratch/rpm-root
      mkdir -p "$root"
      # Debian's rpm warns that it is not Debian's package manager.
      rpm --root "$root" --initdb 2>/dev/null
      rpm --root "$root" -i "$rpm" 2>"$scratch/rpm.log" ||
        fail "rpm -i $(basename "$rpm") failed: $(cat "$scratch/rpm.log")"
      same_output "$root/usr/bin/vornel"
      packages+=", both installed and run"
    else
      echo "$arch packages not installed: installing into a scratch root needs root"
    fi
  fi
  echo "$name: $description; same bytes as the native build in ${zones[*]}; held by $packages$installed"
done
