#!/usr/bin/env bash
# The view's switches of the Ansicht menu in a text window: long lines wrapped onto rows,
# line numbers in a gutter; by their keys and through the menu.
source "$(dirname "$0")/lib.sh"

A=$(printf 'A%.0s' $(seq 78)); B=$(printf 'B%.0s' $(seq 78)); C=$(printf 'C%.0s' $(seq 70))
{ echo kurz; echo "$A$B${C}ENDE"; seq 1 40 | sed 's/^/zeile /'; } > "$WORK/lang.txt"

# row N: the screen's row N (the first row of the text is 2), inside the frame.
row() { screen | python3 -c 'import sys; print(sys.stdin.read().split("\n")[int(sys.argv[1])][1:79])' "$1"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_starts() { case "$(row "$1")" in "$2"*) return 0 ;; *) return 1 ;; esac; }

start VELUTIX_LIMITS=none -- lang.txt
wait_for "kurz"
check "unwrapped, the end of the long line is out of view" not_shows "ENDE"
keys F2
check "F2 wraps it onto the rows it needs" eventually row_is 3 "$A"
check "... its second row" row_is 4 "$B"
check "... and its end on the third" row_starts 5 "${C}ENDE"
check "... the next line after it" row_starts 6 "zeile 1 "
keys Down
keys Down
check "Down moves by rows" row_is 2 "$B"
keys M-a
check "the Ansicht menu holds the switches" wait_for "Zeilen umbrechen"
keys u
check "Zeilen umbrechen from the menu turns wrapping off, the line at the top kept" eventually row_is 2 "$A"
check "... and its end out of view again" not_shows "ENDE"

keys M-n
check "Alt-N numbers the lines in a gutter" eventually row_starts 2 " 2 ${A:0:75}"
check "... every line" row_starts 3 " 3 zeile 1 "
keys F2
check "with wrapping only a line's first row carries its number" eventually row_starts 3 "   ${A:0:3}"
keys M-a
wait_for "Zeilennummern"
keys n
check "Zeilennummern from the menu turns the numbers off" eventually row_is 2 "$A"
keys M-x
check "the program ends" eval '[ "$(wait_exit)" = 0 ]'
finish
