#!/usr/bin/env bash
# Printing with F4 through CUPS: without VELUTIX_PRINTER and a parallel port, a job goes
# to the default queue of a cupsd of the test's own as UTF-8 text; a stopped, refusing
# or missing queue is no success.
source "$(dirname "$0")/lib.sh"

if [ -e /dev/lp0 ] || [ "$(id -u)" -ne 0 ] || ! command -v cupsd lp lpstat lpadmin cupsdisable > /dev/null; then
  echo "skip - needs root, cupsd, lp, lpstat, lpadmin and cupsdisable, and no /dev/lp0"
  exit 0
fi

# The scheduler with every directory of its own under $WORK/cups, listening on a Unix
# socket only; the queue's backend writes each job to $WORK/cups/out/job-<id>.
C="$WORK/cups"
mkdir -p "$C/root" "$C/spool/tmp" "$C/cache" "$C/state" "$C/log" "$C/bin/backend" "$C/out" "$WORK/home"
ln -s /usr/lib/cups/daemon "$C/bin/daemon"
cat > "$C/bin/backend/velutixtest" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct velutixtest "Unknown" "Velutix test"'; exit 0; }
out=${DEVICE_URI#velutixtest:}/job-$1
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$out.part" && mv "$out.part" "$out"
BACKEND
chmod 700 "$C/bin/backend/velutixtest"  # not world-executable: cupsd runs it as root
cat > "$C/root/cups-files.conf" <<CONF
ServerRoot $C/root
RequestRoot $C/spool
TempDir $C/spool/tmp
CacheDir $C/cache
StateDir $C/state
ServerBin $C/bin
ErrorLog $C/log/error_log
AccessLog $C/log/access_log
PageLog $C/log/page_log
FileDevice No
CONF
cat > "$C/root/cupsd.conf" <<CONF
Listen $C/sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cupsd -f -c "$C/root/cupsd.conf" -s "$C/root/cups-files.conf" &
cupsd_pid=$!
trap 'kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; cleanup' EXIT

unset VELUTIX_PRINTER LPDEST PRINTER
export CUPS_SERVER="$C/sock" CUPS_SERVERROOT="$C/root" HOME="$WORK/home"
eventually lpstat -r > /dev/null 2>&1 || { echo "FAIL - cupsd did not start"; cat "$C/log/error_log"; exit 1; }
lpadmin -p velutix -E -v "velutixtest:$C/out" 2> /dev/null
lpadmin -d velutix

print_file() {
  keys F4
  wait_for "Datei zum Drucken öffnen" || true
  keys -l "$1"
  keys Enter
}
# job N: the text the queue printed as its Nth job, once it is there.
job() { eventually test -f "$C/out/job-$1" && cat "$C/out/job-$1"; }
no_job_waiting() { [ -z "$(lpstat -o velutix)" ]; }

printf 'Gr\x81\xe1e \x84\x94\x81 \xc9\xcd\xbb\r\n\tZeile\f\x1aRest' > "$WORK/dos.txt"
printf 'Grüße äöü ╔═╗\r\n\tZeile\f\r\n' > "$WORK/dos.erwartet"
printf 'Grüße aus UTF-8 ─ €\n' > "$WORK/utf8.txt"

start
print_file "$WORK/dos.txt"
check "a CP437 file: the success box" wait_for "wurde gedruckt!"
keys Enter
check "... the queue printed it as UTF-8, as the window shows it" cmp -s <(job 1) "$WORK/dos.erwartet"
print_file "$WORK/utf8.txt"
check "a UTF-8 file: the success box" wait_for "wurde gedruckt!"
keys Enter
check "... the queue printed it as it is, then CR LF" cmp -s <(job 2) <(cat "$WORK/utf8.txt"; printf '\r\n')

# A stopped queue would hold the job: the printer is not ready, Esc gives up, nothing
# is queued; Enter after the queue is started again prints.
cupsdisable velutix
print_file "$WORK/utf8.txt"
check "a stopped queue: the critical-error line" wait_for "Gerätefehler"
keys Escape
check "... Esc: the printer cannot be opened" wait_for "Kann Drucker nicht öffnen!"
check "... no success" not_shows "wurde gedruckt!"
check "... and no job waits in the queue" no_job_waiting
keys Enter
print_file "$WORK/utf8.txt"
wait_for "Gerätefehler" || true
cupsenable velutix
keys Enter
check "started again, Enter: printed" wait_for "wurde gedruckt!"
keys Enter
check "... as job 3" eval 'job 3 > /dev/null'

cupsreject velutix
print_file "$WORK/utf8.txt"
check "a queue that refuses jobs: the critical-error line" wait_for "Gerätefehler"
keys Escape
check "... and no success" wait_for "Kann Drucker nicht öffnen!"
keys Enter
cupsaccept velutix

lpadmin -x velutix
print_file "$WORK/utf8.txt"
check "no queue at all: the critical-error line" wait_for "Gerätefehler"
keys Escape
check "... and no success" wait_for "Kann Drucker nicht öffnen!"
keys Enter
keys M-x
check "the program quits" test "$(wait_exit)" = 0
stop

# The setting still wins: a command receives the bytes as they are.
start "VELUTIX_PRINTER='|cat > $WORK/befehl'" --
print_file "$WORK/dos.txt"
check "VELUTIX_PRINTER=|command: the command gets the bytes" wait_for "wurde gedruckt!"
check "... untranslated" cmp -s "$WORK/befehl" <(printf 'Gr\x81\xe1e \x84\x94\x81 \xc9\xcd\xbb\r\n\tZeile\f\r\n')
stop
finish
