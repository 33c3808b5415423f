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
check "CR LF lines, LF shown as its glyph" shows "║zwei◙mit LF"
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

for bad in missing.txt dir fifo /dev/zero; do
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
check "17 windows, the last one in front, names as the host spells them" shows " f17.txt "
check "the 18th not opened" not_shows "f18.txt"
stop

start -- 'nichts*.txt'
check "wildcard without matches" wait_for "Datei(en) NICHTS*.TXT nicht"
stop

seq 1 20000 | sed 's/$/\r/' > "$WORK/big.txt"
start VELUTIX_HEAP_KB=500 -- big.txt
check "command line keeps the lines that fitted" wait_for "║1 "
keys C-PgDn
check "... and not all of them" not_shows "║20000"
stop

start VELUTIX_HEAP_KB=600
keys F3
keys "$WORK/big.txt" Enter
check "F3 with low memory: out-of-memory message" wait_for "Nicht genug freier Arbeitsspeicher"
keys Enter
check "... and no window" not_shows "BIG.TXT"
finish
