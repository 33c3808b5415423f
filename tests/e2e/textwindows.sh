#!/usr/bin/env bash
# Text windows from the command line and through F3.
source "$(dirname "$0")/lib.sh"

printf 'eins\r\nzwei\nmit LF\r\nvor\x1anach\r\n' > "$WORK/lines.txt"
printf 'Gr\xfc\xdfe \xe4\xf6\xfc\r\n' > "$WORK/umlaut.txt"
cp "$WORK/umlaut.txt" "$WORK/brief.WRI"
head -c 300 /dev/zero | tr '\0' 'x' > "$WORK/long.txt"
mkfifo "$WORK/fifo"
mkdir "$WORK/dir"

start -- lines.txt
check "CR LF and LF end lines" shows "║zwei "
check "... each line on a row of its own" shows "║mit LF "
check "nothing after Ctrl-Z" shows "║vor "
check "no line after Ctrl-Z" not_shows "nach"
check "title upper-cased" shows " LINES.TXT "
stop

start -- umlaut.txt
check "bytes shown as CP437 glyphs" shows "║Grⁿ▀e Σ÷ⁿ"
stop
start -- brief.WRI
check ".WRI converts the Windows umlauts" shows "║Grüße äöü"
stop

start -- long.txt
keys End
check "a long line keeps 255 characters" shows "$(printf 'x%.0s' $(seq 1 40))"
stop

for bad in missing.txt fifo /dev/zero; do
  start -- "$bad" lines.txt
  check "$bad refused with the message" wait_for "Kann Datei"
  keys Enter
  check "start-up goes on after $bad" wait_for "LINES.TXT"
  stop
done

for i in $(seq -w 1 20); do printf 'Datei %s\r\n' "$i" > "$WORK/f$i.txt"; done
start -- 'f*.txt'
check "18th wildcard match refused" wait_for "Zu viele Dateien!"
keys Enter
check "17 windows, the last one in front, names upper-cased" shows " F17.TXT "
check "the 18th not opened" not_shows "F18.TXT"
stop

start -- 'nichts*.txt'
check "wildcard without matches" wait_for "Datei(en) NICHTS*.TXT nicht"
stop

seq 1 20000 | sed 's/$/\r/' > "$WORK/big.txt"
start VELUTIX_HEAP_KB=150 -- big.txt
check "command line keeps the lines that fitted" wait_for "║1 "
keys C-PgDn
check "... and not all of them" eval 'eventually eval "screen | grep -qE \"║[0-9]{4,} \"" && not_shows "║20000"'
stop

start VELUTIX_HEAP_KB=220
keys F3
keys "$WORK/big.txt" Enter
check "F3 with low memory: out-of-memory message" wait_for "Nicht genug freier Arbeitsspeicher"
keys Enter
check "... and no window" not_shows "BIG.TXT"
# Linux text: LF ends, mixed ends, UTF-8.
seq 1 200 | sed 's/^/Zeile /' > "$WORK/lf.txt"
start -- lf.txt
check "LF lines: one line per row" shows "║Zeile 2 "
keys C-PgDn
check "... Ctrl-PgDn reaches line 200" wait_for "║Zeile 200 "
stop
printf 'eins\r\nzwei\rdrei\nvier\r\n' > "$WORK/mixed.txt"
start -- mixed.txt
check "mixed ends: one line per end" eval 'shows "║eins " && shows "║zwei " && shows "║drei " && shows "║vier "'
stop
aa=$(printf 'ä%.0s' $(seq 1 300))
printf 'Grüße aus München, 5 €\nu\xcc\x88ber\n\xe4\xb8\xad|x\n%s\n' "$aa" > "$WORK/utf8.txt"
start -- utf8.txt
check "UTF-8: umlauts and € as themselves" shows "║Grüße aus München, 5 € "
check "... a decomposed ü in one cell" shows "║über "
check "... a CJK character in two cells" shows "║中|x "
keys C-PgDn End
check "... exactly 255 ä" shows "║$(printf 'ä%.0s' $(seq 1 78))▒"
stop
cp "$WORK/utf8.txt" "$WORK/kaputt.txt"
printf '\xff\n' >> "$WORK/kaputt.txt"
start -- kaputt.txt
check "one invalid byte: CP437 glyphs for the whole file" shows "║Gr├╝├ƒe aus M├╝nchen"
stop

# Two names that differ only in case: each opens its own file.
mkdir "$WORK/fall"
printf 'klein geschrieben\n' > "$WORK/fall/notes.txt"
printf 'GROSS GESCHRIEBEN\n' > "$WORK/fall/NOTES.TXT"
start -- fall/notes.txt
check "command line: notes.txt" shows "klein geschrieben"
stop
start -- fall/NOTES.TXT
check "command line: NOTES.TXT" shows "GROSS GESCHRIEBEN"
stop
start
keys F3
keys -l "$WORK/fall/notes.txt"
keys Enter
check "F3 typed: notes.txt" wait_for "klein geschrieben"
keys F3
keys -l "$WORK/fall/"
keys Enter
keys Tab
keys Down Down
keys Enter
check "F3 picked from the list: the second entry, notes.txt" wait_for "klein geschrieben"
keys C-F3
keys -l "$WORK/fall/notes.txt"
keys Enter
check "Ctrl-F3: notes.txt" wait_for "6B 6C 65 69 │ 6E"
stop

# The wheel scrolls the window under the pointer, also one in the background.
seq 1 100 | sed 's/^/Hinten /' > "$WORK/hinten.txt"
seq 1 100 | sed 's/^/Vorn /' > "$WORK/vorn.txt"
start -- hinten.txt vorn.txt
keys S-F5
# wheel_down X Y: one notch down at column X, row Y (1-based), as an SGR report.
wheel_down() { keys -l $'\033'"[<65;$1;$2M"; }
check "tiled: two windows" eval 'shows "│Hinten 1 " && shows "║Vorn 1 "'
wheel_down 60 10
check "a notch over the background window scrolls it by three rows" eval 'screen | sed -n 3p | grep -q "│Hinten 4 "'
check "... the front window is not scrolled" eval 'screen | sed -n 3p | grep -q "║Vorn 1 "'
check "... and stays in front" eval 'screen | sed -n 2p | grep -q "^╔.*┌"'
wheel_down 10 10
wheel_down 10 10
check "two notches over the front window: six rows" eval 'screen | sed -n 3p | grep -q "║Vorn 7 "'
finish
