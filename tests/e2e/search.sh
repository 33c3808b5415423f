#!/usr/bin/env bash
# Search and go-to in text and hex windows.
source "$(dirname "$0")/lib.sh"

# 16,380 lines; "Fundstelle" first on line 9,000 (in mixed case), again on 9,500.
python3 - "$WORK/lang.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(1, 16381):
        word = {9000: " FunDStelle hier", 9500: " fundstelle wieder"}.get(i, "")
        f.write(f"Zeile {i}{word}\n")
PY
# grey_item TEXT: a menu item drawn grey (disabled).
grey_item() { screen_colours | grep -qF "$(printf '\033[90m') $1"; }
# highlighted ROW TEXT: on the row holding ROW, TEXT stands in the match's colours.
highlighted() { screen_colours | grep -F "$1" | grep -qF "$(printf '\033[34m\033[47m')$2"; }
# find TEXT [KEYS...]: F7, the text, the keys for the boxes, Enter.
find() {
  keys F7
  wait_for "Suchtext" || true
  keys -l "$1"
  shift
  [ $# -gt 0 ] && keys "$@"
  keys Enter
}

start
keys M-s
check "no window: the Suchen menu's items are there" wait_for "Weitersuchen"
check "... grey" grey_item Weitersuchen
keys Escape
keys F7
check "... and F7 does nothing" eval 'idle && not_shows "Suchtext"'
stop

start -- lang.txt
keys M-s
check "the menu between Datei and Fenster" shows "  ≡  Datei  Suchen  Ansicht  Fenster"
check "... with its keys" eval 'shows "Suchen...            F7" && shows "Weitersuchen   Shift-F7" && shows "Gehe zu...       Strg-G"'
keys Escape
find fundstelle
check "line 9,000 with the word" wait_for "║Zeile 9000 FunDStelle hier"
check "... highlighted" highlighted "Zeile 9000" FunDStelle
keys S-F7
check "Shift-F7 finds the next one" wait_for "║Zeile 9500 fundstelle wieder"
find fundstelle M-r
check "a new backward search passes over the match marked in the view" \
  eval 'wait_for "║Zeile 9000 FunDStelle" && ! shows "Zeile 9500 fundstelle"'
keys S-F7
check "... and Shift-F7 backward finds none before it" wait_for "Suchtext nicht gefunden!"
keys Enter
find fundstelle M-r
check "a new forward search passes over it too" eval 'wait_for "║Zeile 9500 fundstelle wieder" && ! shows "Zeile 9000 FunD"'
find fundstelle M-r
check "... and backward again" wait_for "║Zeile 9000 FunDStelle hier"
keys F7
wait_for "Suchtext" || true
check "the dialog offers the last search" shows "fundstelle"
keys Escape
find gibtesnicht
check "a word that does not occur" wait_for "Suchtext nicht gefunden!"
keys Enter
check "... and the view stays" shows "║Zeile 9000 FunDStelle"
keys C-g
wait_for "Gehe zu" || true
keys -l 12000
keys Enter
check "Ctrl-G 12000: line 12,000 at the top" eval 'screen | sed -n 3p | grep -q "║Zeile 12000 "'
keys C-g
keys -l 99999
keys Enter
check "a line outside the file" wait_for "Ungültige Zeilennummer!"
keys Enter
stop

# Regular expressions: the box, a match, a broken pattern.
printf 'Zeile eins\nFehler 404 in Modul Ärger\nZeile drei\nfehler 7 in modul ärger\n' > "$WORK/regex.txt"
# marked ROW TEXT: on the row holding ROW, TEXT stands in the colours of a match not current.
marked() { screen_colours | grep -F "$1" | grep -qF "$(printf '\033[30m\033[46m')$2"; }
start -- regex.txt
keys F7
check "the search dialog has the box for regular expressions" wait_for "[ ] Reguläre Ausdrücke"
keys Escape
find 'fehler [0-9]+ in modul ä' M-a
check "an expression found without case" highlighted "Modul" "Fehler 404 in Modul Ä"
check "... and every other match in view marked" marked "modul" "fehler 7 in modul ä"
find 'Modul (Ä'
check "a broken expression: one box that says where" eval 'wait_for "Ungültiger regulärer Ausdruck an" && shows "Zeichen 9: missing closing"'
keys Enter
check "... and the view stays" highlighted "Modul" "Fehler 404"
stop

# 1 MiB: a text only across a block boundary near the end, and DE AD BE EF.
python3 - "$WORK/gross.bin" <<'PY'
import sys
data = bytearray(b"\x00" * 0x100000)
data[0xF1FFD:0xF2003] = b"GRENZE"
data[0x80000:0x80004] = b"\xde\xad\xbe\xef"
open(sys.argv[1], "wb").write(bytes(data))
PY
start
keys C-F3
keys -l "$WORK/gross.bin"
keys Enter
wait_for "Hexadezimal:" || true
find "de ad be ef" M-h
check "Hex-Bytes: de ad be ef" wait_for "║80000  DE AD BE EF"
find grenze M-h
check "a hex window finds the text across two blocks" eval 'wait_for "00 47 52 45               GRE" && shows "║F2000  4E 5A 45"'
check "... both columns highlighted" eval 'highlighted NZE 4E && highlighted NZE NZE'
find "4G" M-h
check "malformed hex bytes" wait_for "Ungültige Hex-Bytes!"
keys Enter
keys C-g
wait_for "Position" || true
keys -l FFFF0
keys Enter
check "Ctrl-G FFFF0 shows the last row" wait_for "║FFFF0  00"
keys C-g
keys -l 200000
keys Enter
check "a position outside the file" wait_for "Ungültige Position!"
keys Enter
stop
finish
