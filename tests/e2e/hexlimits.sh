#!/usr/bin/env bash
# Hex windows under VELUTIX_LIMITS, files whose size reads as 0, and where a hex search
# starts.
source "$(dirname "$0")/lib.sh"

python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
data = bytearray(b"." * 5000000)
data[0x4C4B30:0x4C4B34] = b"ZIEL"
open(work + "/gross.bin", "wb").write(bytes(data))
words = bytearray(b"." * 4096)
for at in (0x10, 0x400, 0x800):
    words[at:at + 4] = b"Wort"
open(work + "/worte.bin", "wb").write(bytes(words))
PY

# hex_open FILE: Ctrl-F3 and the name.
hex_open() {
  keys C-F3
  wait_for "Hexadezimal öffnen" || true
  keys -l "$1"
  keys Enter
}
# find TEXT: F7, the text, Enter.
find() {
  keys F7
  wait_for "Suchtext" || true
  keys -l "$1"
  keys Enter
}
# top_row TEXT: the view's first row begins with TEXT.
top_row() { screen | sed -n 3p | grep -qF "║$1"; }

message=$(VELUTIX_LIMITS=keine "$VELUTIX" 2>&1 >/dev/null; echo "rc=$?")
check "an unknown VELUTIX_LIMITS: exit 2" test "$(tail -1 <<<"$message")" = "rc=2"
check "... naming the valid values" grep -qF 'velutix: Ungültiger Wert "keine" für VELUTIX_LIMITS; gültig: dos, none.' <<<"$message"

start
hex_open "$WORK/gross.bin"
check "the default refuses 5 MB" wait_for "FEHLER: Datei größer 512 kB!"
keys Enter
hex_open /proc/self/status
check "a /proc file in a hex window" wait_for "Hexadezimal: /PROC/SELF/STATUS"
check "... read to its end" eval 'shows "║00000  4E 61 6D 65 │ 3A" && shows "Name:"'
keys M-x
stop

start VELUTIX_LIMITS=none --
hex_open "$WORK/gross.bin"
check "VELUTIX_LIMITS=none opens 5 MB" wait_for "║000000  2E 2E 2E 2E │"
keys C-g
wait_for "Position" || true
keys -l 4C4B30
keys Enter
check "Ctrl-G 4C4B30" wait_for "║4C4B30  5A 49 45 4C │ 2E"
stop

# 64 GB without a block on disk: long enough to watch the search and stop it.
truncate -s 64G "$WORK/leer.bin"
start VELUTIX_LIMITS=none --
hex_open "$WORK/leer.bin"
check "a file of 64 GB: nine offset digits" wait_for "║000000000  00 00"
find fehlt
check "a long search shows its progress" wait_for "Suche... "
keys Escape
check "Esc stops it" eval 'sleep 0.5; not_shows "Suche... " && not_shows "nicht gefunden"'
check "... and the view stays" top_row "000000000  "
keys C-PgDn
check "Ctrl-PgDn: the last row" eval 'screen | sed -n 23p | grep -qF "║FFFFFFFF0  00"'
stop

start
hex_open "$WORK/worte.bin"
find wort
check "F7: the first match, in the view" eval 'wait_for "║00010  57 6F 72 74" && top_row "00000  "'
keys S-F7
check "Shift-F7: after the match" eval 'wait_for "║00400  57" && top_row "00400  "'
find wort
check "F7 again starts at the top of the view, passing over the match marked there" \
  eval 'wait_for "║00800  57" && top_row "00800  "'
keys S-F7
check "... and does not wrap" wait_for "Suchtext nicht gefunden!"
keys Enter
check "... the view stays" top_row "00800  "
keys M-x
check "quits with 0" test "$(wait_exit)" = 0
finish
