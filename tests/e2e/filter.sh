#!/usr/bin/env bash
# Filtering lines into a window of their own: by `&` and through the Ansicht menu, each
# line with its number in the file; a filter of the filter; no match; a broken expression.
source "$(dirname "$0")/lib.sh"

seq 1 3000 | awk '{ print "zeile " $1 ($1 % 250 == 0 ? " Treffer" : "") }' > "$WORK/log.txt"

row() { screen | python3 -c 'import sys; print(sys.stdin.read().split("\n")[int(sys.argv[1])][1:79])' "$1"; }
row_starts() { case "$(row "$1")" in "$2"*) return 0 ;; *) return 1 ;; esac; }

start -- log.txt
wait_for "zeile 1"
keys '&'
check "& opens the filter dialog" wait_for "Zeilen filtern"
keys treffer Enter
check "the filter window is titled with the pattern and the file" wait_for "Filter: treffer – LOG.TXT"
check "each matching line with its number in the file" eventually row_starts 2 " 250 zeile 250 Treffer"
check "... the last one" row_starts 13 "3000 zeile 3000 Treffer"
check "... and nothing else" row_starts 14 "      "

keys M-a
wait_for "Zeilen filtern"
keys f
wait_for "Suchtext"
keys C-y 2 Enter
check "the filter window filters again" wait_for "Filter: 2 – Filter: treffer – LOG.TXT"
check "... keeping the numbers in the file" eventually row_starts 2 " 250 zeile 250 Treffer"
check "... of the lines that match" row_starts 3 "1250 zeile 1250 Treffer"

keys '&'
wait_for "Suchtext"
keys C-y nirgends Enter
check "a pattern that matches nothing says so" wait_for "Suchtext nicht gefunden!"
keys Enter
keys '&'
wait_for "Suchtext"
keys C-y 'zeile (' M-a Enter
check "a broken expression gives the search's error box" eval 'wait_for "Ungültiger regulärer Ausdruck an" && shows "Zeichen 8: missing closing"'
keys Enter
keys M-x
check "the program ends" eval '[ "$(wait_exit)" = 0 ]'

for packer in gzip xz; do
  "$packer" -c "$WORK/log.txt" > "$WORK/log.$packer"
  start -- "log.$packer"
  wait_for "zeile 1"
  keys '&'
  wait_for "Zeilen filtern"
  keys C-y treffer Enter
  check "a $packer file: & filters it" wait_for "Filter: treffer – LOG.${packer^^}"
  check "... to its last line, with its number" eventually row_starts 13 "3000 zeile 3000 Treffer"
  keys M-x
  check "... and the program ends" eval '[ "$(wait_exit)" = 0 ]'
done
finish
