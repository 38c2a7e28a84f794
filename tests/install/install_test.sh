#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks the installed tree
# the way a user meets it: the programs run from another folder, with KLDDIR
# unset and an empty home, find the installed event files; the user's own
# folder comes before them; the tree still works after it has been moved; the
# manual pages render without warnings; the desktop entry is valid.
#
#   install_test.sh CMAKE BUILD_DIR VERSION
set -u

cmake=$1
build=$2
version=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/daybrim-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
elsewhere=$work/elsewhere
mkdir -p "$home" "$elsewhere"

failures=0
passes=0
pass() { passes=$((passes + 1)); echo "ok: $1"; }
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
contains() { grep -qF -- "$2" <<<"$1"; }

# The installed kld, run in an empty folder with an empty home and no
# KLDDIR, as a user who has just installed the package runs it.
run_kld() {  # run_kld BIN_DIR ARGS...
  local bin=$1
  shift
  (cd "$elsewhere" && env -u KLDDIR -u TZ -u DESTDIR HOME="$home" \
    XDG_DATA_HOME="$home/.local/share" "$bin/kld" "$@")
}

if ! env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi
pass "cmake --install into $prefix"

data=$prefix/share/daybrim/data
for file in bin/kld bin/kldpack share/daybrim/data/religion share/daybrim/data/personal \
  share/daybrim/data/birthday.jan share/daybrim/data/events.oth \
  share/doc/daybrim/event-files.md share/man/man1/kld.1.gz share/man/man1/kldpack.1.gz; do
  check "installed $file" test -f "$prefix/$file"
done
if [ -e "$prefix/bin/almavox" ]; then
  for file in share/man/man1/almavox.1.gz share/daybrim/almavox.hlp share/applications/daybrim.desktop \
    share/icons/hicolor/scalable/apps/daybrim.svg share/icons/hicolor/48x48/apps/daybrim.png \
    share/icons/hicolor/256x256/apps/daybrim.png; do
    check "installed $file" test -f "$prefix/$file"
  done
fi

# The version of the project, as both programs print it.
check "kld --version" test "$(run_kld "$prefix/bin" --version)" = "kld $version"
check "kldpack --version" test "$("$prefix/bin/kldpack" --version)" = "kldpack $version"

# Today's report from the installed data: the religion file and the month's
# birthdays file are read on every day of the year.
report=$(run_kld "$prefix/bin")
status=$?
check "kld exits with status 0" test "$status" -eq 0
check "today's report has the calendar lines" contains "$report" "Gregorian:"
check "today's report has the birthdays of the installed data" contains "$report" "Born today ..."
check "today's report has the religious events of the installed data" \
  contains "$report" "Religious events today ..."

# The census names the path of every file it read: all from the installed
# tree, none from the source tree the build came from.
census=$(run_kld "$prefix/bin" -t)
check "the census reads the installed religion file" contains "$census" "  $data/religion ... "
check "the census reads the installed birthdays" contains "$census" "  $data/birthday.jan ... "
files_read=$(grep -E $'^  [^ ]+ \\.\\.\\.  ?\t[0-9]+ entries\\.$' <<<"$census" |
  grep -vE '^  (Birthdays|Events|Total) ')
check "the census reads nothing outside the installed tree" \
  test -n "$files_read" -a -z "$(grep -vF "  $data/" <<<"$files_read")"

# The user's own folder comes first: a personal file there is read instead of
# the bundled one ("*" is today's date).
mkdir -p "$home/.local/share/daybrim"
printf '*: Entry from the own data folder\n' >"$home/.local/share/daybrim/personal"
report=$(run_kld "$prefix/bin" -p)
check "the user's own personal file is read before the bundled one" \
  contains "$report" "Entry from the own data folder"
rm -r "$home/.local/share/daybrim"

# A moved tree still finds its data beside its programs.
moved=$work/moved
mv "$prefix" "$moved"
census=$(run_kld "$moved/bin" -t)
check "a moved tree reads its own data" \
  contains "$census" "  $moved/share/daybrim/data/religion ... "

# The manual pages render without warnings.
if command -v man >/dev/null 2>&1; then
  for page in "$moved"/share/man/man1/*.1.gz; do
    name=$(basename "$page")
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err")
    check "man renders $name" contains "$out" "NAME"
    check "man renders $name without warnings" test ! -s "$work/man.err"
    [ -s "$work/man.err" ] && cat "$work/man.err"
  done
else
  echo "note: man is not installed; the manual pages were not rendered"
fi

if [ -e "$moved/share/applications/daybrim.desktop" ]; then
  if command -v desktop-file-validate >/dev/null 2>&1; then
    check "the desktop entry is valid" \
      desktop-file-validate "$moved/share/applications/daybrim.desktop"
  else
    echo "note: desktop-file-validate is not installed; the desktop entry was not checked"
  fi
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
