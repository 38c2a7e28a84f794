#!/usr/bin/env bash
# Runs kld and kldpack under valgrind on the end-to-end cases: good reports,
# every kind of bad command line, the census, compressed and damaged event
# files. Fails when valgrind reports any error or leak in any run.
set -uo pipefail
valgrind=$1
bin=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/faulty" "$work/hopeless" "$work/packed" "$work/damaged" "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/home/share" TZ=EST5EDT
failures=0

check() {  # check NAME KLDDIR PROGRAM ARGS...
  local name=$1 klddir=$2
  shift 2
  (cd "$work" && KLDDIR="$klddir" "$valgrind" -q --error-exitcode=99 --leak-check=full \
     --errors-for-leak-kinds=definite,indirect --track-origins=yes "$@" \
     >"$work/out" 2>"$work/err")
  local status=$?
  # 99 is valgrind's own verdict; 126 and above mean the program did not run
  # or died of a signal. The programs' own statuses are the error counts,
  # 1 and 2 from kldpack, 3 after an abnormal end.
  if [ "$status" -ge 99 ] || grep -q '^==[0-9]*==' "$work/err"; then
    echo "FAIL $name (status $status)"
    grep '^==[0-9]*==' "$work/err" | head -20
    failures=$((failures + 1))
  else
    echo "ok   $name (status $status)"
  fi
}

kld="$bin/kld"
kldpack="$bin/kldpack"
data="$source/data"

# Event files that give messages: a faulty expression, a line without a colon,
# a long text, a continuation after a faulty line.
printf '7/4/1992: Town charter signed\n12/25, bad comma: text\nno colon here\n: orphan\n%s: long\n' \
  "$(printf '1%.0s' {1..100})" >"$work/faulty/events.oth"
printf '1/1: New year\n' >"$work/faulty/events.jan"
# Twelve faulty lines: the tenth error abandons the report.
for i in $(seq 12); do printf '1/1/X: faulty line %d\n' "$i"; done >"$work/hopeless/personal"
# The bundled data packed with kldpack.
for f in "$data"/*; do "$kldpack" "$f" -o "$work/packed/$(basename "$f")" 2>/dev/null; done
# A compressed file whose stream ends long before its symbol count.
head -c 800 "$work/packed/events.jan" >"$work/damaged/events.jan"

check "calendar lines only" "$work/empty" "$kld" -d 1/1/1994
check "report over the data" "$data" "$kld" -d 3/31/2024
check "moon and season lines" "$data" "$kld" -d 12/21/1994
check "eclipse and daylight time" "$data" "$kld" -d 9/16/1997
check "every month-only entry" "$data" "$kld" -m all -d 2/29/1992
check "Hebrew date" "$data" "$kld" -d H7/1
check "weekday rule across the year" "$data" "$kld" -d 'U(1/1/1994)'
check "not a leap year" "$data" "$kld" -d 2/29/1993
check "faulty option" "$data" "$kld" -bx
check "extra word" "$data" "$kld" -b extra
check "slash and upper case" "$data" "$kld" /D 2/6/1994
check "-d without a date" "$data" "$kld" -d
check "date before the era" "$data" "$kld" -d 7/4/-44
check "unknown characters" "$data" "$kld" -d $'1/1\x01\xff'
check "help" "$data" "$kld" --help
check "help as a date" "$data" "$kld" -d --help
check "help after extra input" "$data" "$kld" extra --help
check "version" "$data" "$kld" --version
check "census" "$data" "$kld" -t
check "faulty event lines" "$work/faulty" "$kld" -d 7/4/1994
check "tenth error abandons the report" "$work/hopeless" "$kld" -p -d 1/1/1994
check "census over faulty files" "$work/faulty" "$kld" -t -x
check "compressed data" "$work/packed" "$kld" -d 3/31/2024
check "compressed census" "$work/packed" "$kld" -t
check "damaged compressed file" "$work/damaged" "$kld" -d 1/15/2024
check "kldpack pack" "" "$kldpack" "$data/religion" -o "$work/religion.kz"
check "kldpack unpack" "" "$kldpack" -d "$work/religion.kz" -o -
check "kldpack refuses a damaged file" "" "$kldpack" -d "$work/damaged/events.jan" -o -
check "kldpack refuses a byte above 0x7F" "" "$kldpack" "$kld" -o "$work/x.kz"

[ "$failures" -eq 0 ] && echo "valgrind: no errors" || { echo "valgrind: $failures failing runs"; exit 1; }
