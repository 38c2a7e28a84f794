#!/usr/bin/env bash
# Loads the bash completion of kld and kldpack into a plain bash (without the
# bash-completion package), then completes command lines the way bash does:
# COMP_WORDS and COMP_CWORD set, the function that the file registered with
# `complete` called, COMPREPLY compared with what should be offered.
#
#   completion_test.sh COMPLETION_DIR
set -u

completions=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/daybrim-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
passes=0
pass() { passes=$((passes + 1)); echo "ok: $1"; }
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }

for program in kld kldpack; do
  # shellcheck source=/dev/null
  if ! . "$completions/$program"; then
    fail "$program: the completion file loads"
  fi
done

# The function registered for PROGRAM, from `complete -p`.
completion_function() {
  local registration
  registration=$(complete -p "$1" 2>/dev/null) || return 1
  [[ $registration =~ -F\ ([^ ]+) ]] || return 1
  echo "${BASH_REMATCH[1]}"
}

# Completes LINE, where the cursor stands at its end: a LINE ending in a
# space completes a new, empty word. Splits the words as bash does, also at
# each "=" while COMP_WORDBREAKS holds one ("--format=js" is "--format" "="
# "js"). Leaves the offers in COMPREPLY.
complete_line() {
  local line=$1 function word words
  read -r -a words <<<"$line"
  [[ $line == *' ' ]] && words+=('')
  COMP_WORDS=()
  for word in "${words[@]}"; do
    if [[ $COMP_WORDBREAKS == *=* && $word == ?*=* ]]; then
      COMP_WORDS+=("${word%%=*}" "=")
      [[ -n ${word#*=} ]] && COMP_WORDS+=("${word#*=}")
    else
      COMP_WORDS+=("$word")
    fi
  done
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  function=$(completion_function "${COMP_WORDS[0]}") || return 1
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

# expect LINE exactly|has|lacks [WORD...]
#   exactly: COMPREPLY holds these words and no other (none: no word given)
#   has:     each word is among the offers
#   lacks:   no word is among the offers
expect() {
  local line=$1 how=$2
  shift 2
  local what="'$line' $how${*:+ $*}"
  if ! complete_line "$line"; then
    fail "$what (no completion registered)"
    return
  fi
  local offered=" ${COMPREPLY[*]} " word
  case $how in
    exactly)
      local got want
      got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
      want=$(printf '%s\n' "$@" | sort)
      [[ ${#COMPREPLY[@]} -eq 0 ]] && got=''
      [[ $# -eq 0 ]] && want=''
      if [[ $got == "$want" ]]; then pass "$what"; else fail "$what; offered: ${COMPREPLY[*]}"; fi
      ;;
    has | lacks)
      for word in "$@"; do
        if [[ $offered == *" $word "* ]]; then
          [[ $how == lacks ]] && { fail "$what; offered: ${COMPREPLY[*]}"; return; }
        else
          [[ $how == has ]] && { fail "$what; offered: ${COMPREPLY[*]}"; return; }
        fi
      done
      pass "$what"
      ;;
  esac
}

# kld: options only; --help and --version as the first word alone; the
# argument of -d or -m, in its own word or after letters sharing a word; the
# value of --days and --format, in the next word or after "=".
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
expect 'kld -' exactly -b -e -r -p -d -m -t --days --format --help --version
expect 'kld ' has -b -d -t --help
expect 'kld --v' exactly --version
expect 'kld -b -' has -e -r -p -d -m -t
expect 'kld -b -' lacks --help --version
expect 'kld -d ' exactly
expect 'kld -D ' exactly
expect 'kld -m a' exactly all
expect 'kld -m 3' exactly 3 30 31
expect 'kld -bm ' has all 1 15 31
expect 'kld /m ' has all
expect 'kld -d 12/25/2026 -' has -b -m
expect 'kld -d12/25/2026 -' has -b -m
expect 'kld -m all ' has -b -e
expect 'kld -d -m ' lacks all           # -m there is the date, not the option
expect 'kld -d -m ' has -b
expect 'kld 12/25 -' exactly           # the options ended at 12/25
expect 'kld --help ' exactly
expect 'kld --fo' exactly --format
expect 'kld --format ' exactly text agenda json ics
expect 'kld --format=' exactly text agenda json ics
expect 'kld --format=j' exactly json
expect 'kld -b --format a' exactly agenda
expect 'kld --days ' exactly           # a number of days
expect 'kld --days 7 -' has -b --format
expect 'kld --format=ics -d ' exactly  # the date after the joined --format=ics
expect 'kld --format=ics -m ' has all
expect 'kld --days 7 12/25 -' exactly
COMP_WORDBREAKS=$' \t\n"\'><;|&(:'   # "=" breaks no word: the whole word is replaced
expect 'kld --format=j' exactly --format=json

# kldpack: options, then file names; the output may be '-'.
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
mkdir -p "$work/files/notes"
touch "$work/files/events.jul" "$work/files/events.jul.packed" "$work/files/religion" \
  "$work/files/-dash"
cd "$work/files" || exit 1
expect 'kldpack -' exactly -d --decompress -o --output -i --in-place -h --help -V --version --
expect 'kldpack ev' exactly events.jul events.jul.packed
expect 'kldpack ' has events.jul religion notes
expect 'kldpack -o ' has - events.jul notes
expect 'kldpack --output rel' exactly religion
expect 'kldpack -i -' lacks -i --in-place -o --output -h
expect 'kldpack -i -' has -d --decompress
expect 'kldpack -o out -' lacks -o --output -i --in-place
expect 'kldpack -d -' lacks -d --decompress
expect 'kldpack -d -' has -o -i
expect 'kldpack -d events.jul.packed -o events.j' exactly events.jul events.jul.packed
expect 'kldpack -- -' exactly -dash
expect 'kldpack --help ' exactly

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
