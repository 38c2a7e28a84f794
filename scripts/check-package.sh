#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder (one
# cpack run, leaving daybrim_<version>_<arch>.deb there) and checks it:
#   - lintian finds no error and no hardening problem (everything it says is
#     shown);
#   - the copyright file, the Debian changelog (whose newest entry names the
#     package's version and maintainer), the manual pages and the bash
#     completion are in place, and with almavox its desktop entry and
#     AppStream metadata;
#   - appstreamcli validates the metadata, desktop-file-validate the entry;
#   - every program is hardened: a position-independent executable (ELF type
#     DYN), a read-only GOT after start-up (GNU_RELRO and BIND_NOW), stack
#     protection (__stack_chk_fail) and the C library's checked calls
#     (__*_chk, from _FORTIFY_SOURCE).
#
#   scripts/check-package.sh [BUILD_DIR]     (default: build)
#
# Exit status: 0 when every check passed, 1 when one failed, 77 when a tool
# it needs is not installed (nothing was checked). The tools come from the
# Debian packages cmake, lintian, appstream, desktop-file-utils, dpkg-dev and
# binutils; ./test installs them.
set -u

build=${1:-build}
cpack=${CPACK:-cpack}

missing=()
for tool in "$cpack" lintian appstreamcli desktop-file-validate dpkg-deb dpkg-parsechangelog readelf; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "skipped: not installed: ${missing[*]}"
  exit 77
fi
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "FAILED: $build is not a configured build folder (no CPackConfig.cmake)"
  exit 1
fi
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/daybrim-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
passes=0
pass() { passes=$((passes + 1)); echo "ok: $1"; }
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# The package, exactly as `(cd build && cpack -G DEB)` makes it.
if ! (cd "$build" && "$cpack" -G DEB) >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack -G DEB in $build"
  exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log" | tail -1)
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  cat "$work/cpack.log"
  echo "FAILED: cpack named no package it made"
  exit 1
fi
pass "cpack made $(basename "$deb")"

root=$work/root
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
doc=$root/usr/share/doc/daybrim

# lintian: every tag is shown; errors and hardening tags of any level fail.
# Its own failure (status 2 and above) fails too.
lintian_status=0
lintian --display-info --display-experimental --pedantic --tag-display-limit 0 "$deb" \
  >"$work/lintian.out" 2>"$work/lintian.err" || lintian_status=$?
grep -v 'running with root privileges is not recommended' "$work/lintian.err"
if [ -s "$work/lintian.out" ]; then
  echo "lintian says:"
  sed 's/^/  /' "$work/lintian.out"
fi
check "lintian ran (status $lintian_status)" test "$lintian_status" -le 1
check "lintian reports no error" test -z "$(grep '^E: ' "$work/lintian.out")"
check "lintian reports no hardening tag" test -z "$(grep -E '^[A-Z]: [^ ]+: hardening-' "$work/lintian.out")"

# The files a Debian package and its users expect.
expected=(usr/bin/kld usr/bin/kldpack
  usr/share/doc/daybrim/copyright usr/share/doc/daybrim/changelog.Debian.gz
  usr/share/man/man1/kld.1.gz usr/share/man/man1/kldpack.1.gz
  usr/share/bash-completion/completions/kld usr/share/bash-completion/completions/kldpack)
desktop=0
if [ -e "$root/usr/bin/almavox" ]; then
  desktop=1
  expected+=(usr/share/man/man1/almavox.1.gz usr/share/applications/daybrim.desktop
    usr/share/metainfo/io.github.daybrim.almavox.metainfo.xml)
fi
for file in "${expected[@]}"; do
  check "the package holds $file" test -f "$root/$file"
done

# The newest changelog entry is this version's, signed by the maintainer.
if [ -f "$doc/changelog.Debian.gz" ]; then
  gzip -dc "$doc/changelog.Debian.gz" >"$work/changelog"
  check "the changelog's newest entry is version $version" \
    test "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version"
  check "the changelog's newest entry is signed by $maintainer" \
    test "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer"
fi
if [ -f "$doc/copyright" ]; then
  check "the copyright file is in the machine-readable format" \
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
fi

# The desktop program's metadata and menu entry.
if [ "$desktop" -eq 1 ]; then
  for metainfo in "$root"/usr/share/metainfo/*.xml; do
    [ -f "$metainfo" ] || continue
    if appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" 2>&1; then
      pass "appstreamcli validate $(basename "$metainfo")"
    else
      sed 's/^/  /' "$work/appstream.out"
      fail "appstreamcli validate $(basename "$metainfo")"
    fi
  done
  # The installed tree as a whole: the metadata's launchable names a desktop
  # entry the package holds.
  if appstreamcli validate-tree --no-net "$root" >"$work/appstream-tree.out" 2>&1; then
    pass "appstreamcli validate-tree on the package"
  else
    sed 's/^/  /' "$work/appstream-tree.out"
    fail "appstreamcli validate-tree on the package"
  fi
  for entry in "$root"/usr/share/applications/*.desktop; do
    [ -f "$entry" ] || continue
    if desktop-file-validate "$entry" >"$work/desktop.out" 2>&1 && [ ! -s "$work/desktop.out" ]; then
      pass "desktop-file-validate $(basename "$entry")"
    else
      sed 's/^/  /' "$work/desktop.out"
      fail "desktop-file-validate $(basename "$entry")"
    fi
  done
fi

# The hardening of every program, read from the ELF headers.
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  header=$(readelf -hW "$program")
  dynamic=$(readelf -dW "$program")
  segments=$(readelf -lW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  check "$name is a position-independent executable (ELF type DYN, PIE flag)" \
    test -n "$(grep -E '^ *Type: +DYN' <<<"$header")" -a -n "$(grep -E 'FLAGS_1.*\bPIE\b' <<<"$dynamic")"
  check "$name binds all symbols at start-up (BIND_NOW)" \
    test -n "$(grep -E '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic")"
  check "$name has a read-only relocation segment (GNU_RELRO)" \
    test -n "$(grep -E '^ *GNU_RELRO ' <<<"$segments")"
  check "$name has stack protection (__stack_chk_fail)" \
    test -n "$(grep -E ' __stack_chk_fail\b' <<<"$symbols")"
  check "$name calls the checked C library functions (__*_chk)" \
    test -n "$(grep -E ' __[a-z0-9_]+_chk\b' <<<"$symbols" | grep -v __stack_chk_fail)"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
