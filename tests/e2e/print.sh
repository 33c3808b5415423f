#!/usr/bin/env bash
# Printing with F4: into a FIFO, onto a full device, into a command; the name offered.
source "$(dirname "$0")/lib.sh"

# print_file PATH: F4, the path typed into the name line, Enter.
print_file() {
  keys F4
  wait_for "Datei zum Drucken öffnen" || true
  keys -l "$1"
  keys Enter
}

printf 'Zeile 1\nZeile 2\r\n\tTab\f\x1aRest' > "$WORK/seite.txt"
printf 'Zeile 1\nZeile 2\r\n\tTab\f\r\n' > "$WORK/erwartet"
: > "$WORK/leer.txt"

# A FIFO read by cat: the bytes up to the first 1Ah, then CR LF; the same again on a
# second job; an empty file gives CR LF alone.
mkfifo "$WORK/lpt1"
cat "$WORK/lpt1" > "$WORK/out" &
reader=$!
start "VELUTIX_PRINTER=$WORK/lpt1" --
print_file "$WORK/seite.txt"
check "the success box" wait_for "wurde gedruckt!"
check "an information box" shows "Information"
keys Enter
check "exactly the bytes before 1Ah, then CR LF" cmp -s "$WORK/out" "$WORK/erwartet"
print_file "$WORK/seite.txt"
wait_for "wurde gedruckt!" || true
keys Enter
print_file "$WORK/leer.txt"
wait_for "wurde gedruckt!" || true
keys Enter
check "the same bytes twice, then CR LF for the empty file" \
  cmp -s "$WORK/out" <(cat "$WORK/erwartet" "$WORK/erwartet"; printf '\r\n')
print_file "$WORK/fehlt.txt"
check "a missing file is not found" wait_for "Datei nicht gefunden!"
check "in a warning box" shows "Warnung"
keys Enter
keys M-x
wait_exit > /dev/null
stop
wait "$reader"

# The name offered: that of the last text file, but never a picture.
for name in notiz.txt bild.pcx bild.pcc; do : > "$WORK/$name"; done
start "VELUTIX_PRINTER=$WORK/out" -- "$WORK/notiz.txt"
keys F4
check "after a text file its name is offered" wait_for "║   NOTIZ.TXT"
keys Escape
stop
start "VELUTIX_PRINTER=$WORK/out" -- "$WORK/bild.pcx"
keys F4
check "after a .PCX file *.* is offered" wait_for "║   *.*  "
keys Escape
stop
start "VELUTIX_PRINTER=$WORK/out" -- "$WORK/bild.pcc"
keys F4
check "after a .PCC file its name is offered" wait_for "║   BILD.PCC"
keys Escape
stop

# A full device: the critical-error line, Enter tries again, Esc gives up.
start "VELUTIX_PRINTER=/dev/full" --
print_file "$WORK/seite.txt"
check "the critical-error line" wait_for "Papier ist alle!"
check "with its prompt" shows "Enter Weiter Esc Zurück"
# write_calls: how many times the program has called write (to the printer or the terminal).
write_calls() { awk '$1 == "syscw:" { print $2 }' "/proc/$(velutix_pid)/io"; }
written=$(write_calls)
keys Enter
check "Enter tries again: the job goes on" eval 'eventually eval "[ \$(write_calls) -gt $written ]" && not_shows "gedruckt!"'
check "and meets the full device again" shows "Papier ist alle!"
keys Escape
check "Esc ends with an error message" wait_for "nicht vollständig gedruckt!"
check "in an error box" shows "Fehler"
check "and no success message" not_shows "wurde gedruckt!"
keys Enter
keys M-x
check "the program goes on and quits" test "$(wait_exit)" = 0
stop

# A command: each job arrives whole.
start "VELUTIX_PRINTER='|cat >> $WORK/befehl'" --
check "the command is not started before a job" test ! -e "$WORK/befehl"
print_file "$WORK/seite.txt"
check "the success box after the command" wait_for "wurde gedruckt!"
keys Enter
check "the command received the job" cmp -s "$WORK/befehl" "$WORK/erwartet"
stop
# Two names that differ only in case: the one typed is printed.
printf 'klein geschrieben\n' > "$WORK/notes.txt"
printf 'GROSS GESCHRIEBEN\n' > "$WORK/NOTES.TXT"
: > "$WORK/gedruckt"
start "VELUTIX_PRINTER=$WORK/gedruckt" --
keys F4
keys -l "$WORK/notes.txt"
keys Enter
check "notes.txt is printed, not NOTES.TXT" eval 'eventually grep -q "klein geschrieben" "$WORK/gedruckt"'
stop
finish
