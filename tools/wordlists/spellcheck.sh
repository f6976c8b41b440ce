#!/usr/bin/env bash
# Advisory spell-check of the word lists, run by hand:
#
#   tools/wordlists/spellcheck.sh [-v] [code ...]     (no code: every list)
#
# For each list and category it prints the share of words that the language's dictionary does not
# know; with -v it also prints those words. A word counts as unknown when any of its parts (split at
# blanks, hyphens, apostrophes, ...) is unknown. Words are lower-cased first (Turkish: I → ı and
# İ → i), since the dictionaries hold lower-case words and accept all-capital spellings of too
# much; German words keep a capital first letter, as German nouns are spelled. It reads the word files under
# src/game/words/lists/<code>/, leaves out the first-name categories (places 13 and 14) and the
# Italian brands (place 15), and never fails: a list without a dictionary is reported as skipped.
# The word-list tests check the rules; this report only points a reviewer at words to look at.
#
# Dictionaries (Debian): hunspell with hunspell-de-de hunspell-en-gb hunspell-es hunspell-it
# hunspell-fr hunspell-tr hunspell-nl hunspell-cs hunspell-pl hunspell-ca hunspell-pt-pt; Finnish
# through voikko (python3-libvoikko voikko-fi). Latin and Welsh have none. German prefers the Swiss
# dictionary of hunspell-de-ch-frami, which spells ss where the list writes SS for ß, then the
# larger German one of hunspell-de-de-frami; the report names the dictionary it used.
set -uo pipefail
export LC_ALL=C.UTF-8

here=$(cd "$(dirname "$0")" && pwd)
lists="$here/../../src/game/words/lists"

verbose=0
if [ "${1:-}" = "-v" ]; then verbose=1; shift; fi
codes=("$@")
[ ${#codes[@]} -gt 0 ] || codes=(de en es it fr la tr nl cs fi pl ca cy pt)

# The dictionaries for a language, the preferred first.
dictionaries() {
  case "$1" in
    de) echo de_CH_frami de_DE_frami de_DE ;; en) echo en_GB ;; es) echo es_ES ;; it) echo it_IT ;; fr) echo fr_FR ;;
    tr) echo tr_TR ;; nl) echo nl_NL ;; cs) echo cs_CZ ;; pl) echo pl_PL ;; ca) echo ca_ES ;;
    pt) echo pt_PT ;; fi) echo voikko ;; *) echo "" ;;
  esac
}

# Places whose words are names rather than dictionary words.
skipped_place() {
  local code=$1 place=$2
  [ "$place" = 13 ] || [ "$place" = 14 ] || { [ "$code" = it ] && [ "$place" = 15 ]; }
}

# The words of one file, one a line, lower case.
words_of() {
  local code=$1 file=$2
  tail -n +2 "$file" | tr -d '\r' | grep -v -e '^$' -e '^#' |
    if [ "$code" = tr ]; then sed -e 's/I/ı/g' -e 's/İ/i/g'; else cat; fi |
    if [ "$code" = de ]; then sed -e 's/[[:alpha:]]\+/\L\u&/g'; else sed -e 's/.*/\L&/'; fi
}

# Prints the words (one a line on stdin) that the dictionary does not know.
unknown_words() {
  local dict=$1
  if [ "$dict" = voikko ]; then
    /usr/bin/python3 -c '
import re, sys, libvoikko
v = libvoikko.Voikko("fi")
for line in sys.stdin:
    word = line.rstrip("\n")
    parts = [p for p in re.split(r"[^\w]+", word) if p]
    if any(not v.spell(p) for p in parts):
        print(word)
' 2>/dev/null
    return
  fi
  # Each part of a word on a line of its own, numbered by its word: "3:rock"; hunspell -l names
  # the parts it does not know (without working out suggestions, which is slow).
  local words parts bad
  words=$(cat)
  parts=$(printf '%s\n' "$words" | grep -no '[[:alpha:]]\+')
  bad=$(printf '%s\n' "$parts" | cut -d: -f2- | sort -u | hunspell -l -d "$dict" 2>/dev/null | sort -u)
  [ -n "$bad" ] || return 0
  awk -F: 'FILENAME == ARGV[1] { bad[$0] = 1; next }
           FILENAME == ARGV[2] { if ($2 in bad) unknown[$1] = 1; next }
           FNR in unknown { print }' \
    <(printf '%s\n' "$bad") <(printf '%s\n' "$parts") <(printf '%s\n' "$words")
}

have_dictionary() {
  local dict=$1
  if [ "$dict" = voikko ]; then
    /usr/bin/python3 -c 'import libvoikko; libvoikko.Voikko("fi")' >/dev/null 2>&1
  else
    command -v hunspell >/dev/null 2>&1 || return 1
    local folder
    for folder in /usr/share/hunspell /usr/share/myspell /usr/share/myspell/dicts; do
      [ -f "$folder/$dict.dic" ] && return 0
    done
    return 1
  fi
}

for code in "${codes[@]}"; do
  dir="$lists/$code"
  if [ ! -d "$dir" ]; then echo "$code: no such list"; continue; fi
  read -r -a candidates <<<"$(dictionaries "$code")"
  if [ ${#candidates[@]} -eq 0 ]; then echo "$code: skipped (no dictionary for this language)"; continue; fi
  dict=""
  for candidate in "${candidates[@]}"; do
    if have_dictionary "$candidate"; then dict=$candidate; break; fi
  done
  if [ -z "$dict" ]; then
    if [ "${candidates[0]}" = voikko ]; then echo "$code: skipped (install python3-libvoikko voikko-fi)"
    else echo "$code: skipped (no hunspell dictionary ${candidates[*]} installed)"; fi
    continue
  fi
  echo "$code  dictionary $dict"
  total=0 unknown_total=0
  for file in "$dir"/[0-9][0-9]-*.txt; do
    [ -e "$file" ] || continue
    base=$(basename "$file")
    place=$((10#${base:0:2}))
    name=$(head -n 1 "$file" | tr -d '\r' | sed 's/^= //')
    skipped_place "$code" "$place" && continue
    words=$(words_of "$code" "$file")
    [ -n "$words" ] || continue
    count=$(printf '%s\n' "$words" | wc -l)
    unknown=$(printf '%s\n' "$words" | unknown_words "$dict")
    n_unknown=0
    [ -n "$unknown" ] && n_unknown=$(printf '%s\n' "$unknown" | wc -l)
    total=$((total + count)) unknown_total=$((unknown_total + n_unknown))
    awk -v c="$code" -v n="$name" -v u="$n_unknown" -v t="$count" \
      'BEGIN { printf "%s  %-24s %5d of %5d unknown (%4.1f %%)\n", c, n, u, t, 100 * u / t }'
    if [ "$verbose" = 1 ] && [ -n "$unknown" ]; then printf '%s\n' "$unknown" | sed 's/^/      /'; fi
  done
  if [ "$total" -gt 0 ]; then
    awk -v c="$code" -v u="$unknown_total" -v t="$total" \
      'BEGIN { printf "%s  %-24s %5d of %5d unknown (%4.1f %%)\n", c, "(all checked)", u, t, 100 * u / t }'
  else
    echo "$code: no words to check yet"
  fi
done
exit 0
