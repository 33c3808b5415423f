#!/usr/bin/env bash
# Following the end of a file: lines appended as tail -f shows them, truncation, a file
# rotated under its name, no wake-up while the file is silent, any key ends it.
source "$(dirname "$0")/lib.sh"

seq -f 'Zeile %g' 1 100 > "$WORK/log.txt"

start -- log.txt
check "the file opens at its start" shows "║Zeile 1 "
keys F
check "F follows: the view goes to the end" wait_for "║Zeile 100 "
check "... and the title says so" shows "LOG.TXT – verfolgt"
for i in 101 102 103; do
  echo "Zeile $i" >> "$WORK/log.txt"
  check "... an appended line shows without a key (Zeile $i)" wait_for "║Zeile $i " 1
done
# calls_in_5s PID: the system calls PID makes in 5 s; "?" when strace cannot attach.
calls_in_5s() {
  (timeout -s INT 5 strace -c -p "$1" 2>&1 || true) |
    awk '/attached/ { seen = 1 } $NF == "total" { calls = $4 } END { print seen ? calls + 0 : "?" }'
}
if command -v strace > /dev/null; then
  calls=$(calls_in_5s "$(velutix_pid)")
  check "... a silent file wakes nothing in 5 s ($calls system calls)" test "$calls" = 0
fi
: > "$WORK/log.txt"
echo "nach dem Kuerzen" >> "$WORK/log.txt"
check "... a truncated file is read again from its start" wait_for "║nach dem Kuerzen " 1
mv "$WORK/log.txt" "$WORK/log.txt.1"
echo "neue Datei" > "$WORK/log.txt"
check "... a rotated file is followed under its name" wait_for "║neue Datei " 1
echo "alte Datei" >> "$WORK/log.txt.1"
echo "neue Zeile" >> "$WORK/log.txt"
check "... the new file's lines come" wait_for "║neue Zeile " 1
check "... the old one's do not" not_shows "alte Datei"
keys Up
check "any key ends following" eventually not_shows "verfolgt"
echo "danach" >> "$WORK/log.txt"
sleep 0.5
check "... and the view stays where it is" not_shows "danach"
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

seq -f 'Zeile %g' 1 100 > "$WORK/log.txt"
start -- +F log.txt
check "+F starts following" wait_for "LOG.TXT – verfolgt"
check "... at the end" shows "║Zeile 100 "
( for i in 101 102 103 104 105; do echo "Zeile $i"; sleep 0.1; done ) >> "$WORK/log.txt"
check "... a writer's lines, as tail -f shows them" wait_for "║Zeile 105 " 1
stop

finish
