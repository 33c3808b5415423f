#!/usr/bin/env bash
# Finding one's way as less users do: start commands before the files, less's keys in
# text and hex windows, the view's position at the status line's right end, and the
# menu "Ansicht" with its key help.
source "$(dirname "$0")/lib.sh"

seq 1 5000 | sed 's/^/Zeile /; 3000s/$/ Fehler 42/' > "$WORK/big.log"
seq 1 300 | sed 's/^/Kurz /' > "$WORK/kurz.txt"
# top TEXT: the window's first row of text starts with TEXT.
top() { screen | sed -n 3p | grep -q "^║$1"; }
status() { screen | tail -n 1 | grep -qF -- "$1"; }

start -- +2000 big.log
check "+2000 starts at line 2000" top "Zeile 2000 "
check "... and the status line's right end says so" status "Alt-F3 Schließen   2000/5000 40%"
check "... no window named +2000" not_shows "+2000"
keys Space
check "Space pages down" top "Zeile 2020 "
keys b
check "b pages up" top "Zeile 2000 "
keys j j j
check "j moves a line down" top "Zeile 2003 "
keys k
check "k moves a line up" top "Zeile 2002 "
keys g
check "g goes to the start" top "Zeile 1 "
check "... the status line follows" status "1/5000 0%"
keys G
check "G goes to the end" eval 'shows "Zeile 5000" && status "4980/5000 100%"'
keys '<'
check "< goes to the start" top "Zeile 1 "
keys /
check "/ opens the search dialog" wait_for "Rückwärts suchen"
keys 'Fehler' Enter
check "... and finds the text" eval 'shows "Zeile 3000 Fehler 42"'
check "... the status line follows the search" eval 'status "/5000" && ! status " 1/5000"'
keys C-g
keys 4000 Enter
check "the status line follows Ctrl-G" status "4000/5000 80%"
keys C-g
keys 2980 Enter
keys h
check "h opens the key help" wait_for "Tasten von Velutix"
check "... its position in the status line" status "Zeile 1/"
keys q
check "q closes the key help" eval 'not_shows "Tasten von Velutix" && shows "Zeile 3000 Fehler 42"'
keys M-a
check "Alt-A opens the menu Ansicht" eval 'shows "Zeilen umbrechen" && shows "Tasten                  h"'
keys t
check "... its item Tasten opens the key help" wait_for "Tasten von Velutix"
keys q q
check "q closes the text window" eval 'not_shows "BIG.LOG" && not_shows "Zeile 3000"'
check "... and nothing more" eval '[ ! -s "$WORK/rc" ]'
stop

start -- '+/Fehler 42' big.log
check "+/TEXT starts at the first match" wait_for "Zeile 3000 Fehler 42"
check "... n finds no other" eval 'keys n; wait_for "Suchtext nicht gefunden!"'
keys Enter
stop

start -- kurz.txt +G big.log kurz.txt
check "+G starts at the end of the last file named after it" eval 'shows "Kurz 300"'
keys F6
check "a file named before it starts at its start" top "Kurz 1 "
keys F6
check "+G starts at the end of each file named after it" eval 'shows "Zeile 5000"'
stop

start -- big.log
keys C-F3
keys "$WORK/big.log" Enter
check "a hex window's offset and percentage" wait_for "00000 0%"
keys G
check "G in a hex window goes to its end" eval 'status " 100%"'
keys g
check "g back to its start" status "00000 0%"
keys q
check "q closes the hex window" eval 'wait_for "Zeile 1" && not_shows "Hexadezimal"'
stop

# A stream whose end is not known yet: its count is marked, no percentage claimed.
cat > "$WORK/behind.sh" <<SCRIPT
cd '$WORK'
(seq 1 100 | sed 's/^/Strom /'; while [ ! -e '$WORK/close' ]; do sleep 0.1; done) | '$VELUTIX'
SCRIPT
stop
starts=$((starts + 1))
SOCKET="velutix-e2e-$$-$starts"
tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 "sh '$WORK/behind.sh'; sleep 30"
check "an open stream: its count marked, no percentage" eval 'wait_for "Strom 1" && eventually status "Zeile 1/100+"'
touch "$WORK/close"
check "... its percentage once it has ended" eventually status "Zeile 1/100 21%"
stop

finish
