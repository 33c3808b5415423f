#!/usr/bin/env bash
# Standard input that never blocks: a silent pipe, data that comes late, an endless pipe.
source "$(dirname "$0")/lib.sh"

# start_behind COMMAND [TMPDIR] [SETTINGS]: the program at the end of COMMAND's pipe, its
# temporary files in TMPDIR ($WORK/temp), with the environment assignments SETTINGS; its
# process id lands in $WORK/pid, its exit code in $WORK/rc.
start_behind() {
  local tmpdir=${2:-$WORK/temp}
  rm -f "$WORK/rc" "$WORK/pid"
  mkdir -p "$WORK/temp"
  cat > "$WORK/behind.sh" <<SCRIPT
cd '$WORK'
$1 | TMPDIR='$tmpdir' ${3:-} sh -c 'echo \$\$ > "$WORK/shell"; "$VELUTIX"; echo \$? > "$WORK/rc"'
SCRIPT
  tmx kill-server 2>/dev/null || true
  starts=$((starts + 1))
  SOCKET="velutix-e2e-$$-$starts"
  tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 "sh '$WORK/behind.sh'; sleep 30"
  eventually test -s "$WORK/shell"
  eventually eval 'pgrep -P "$(cat "$WORK/shell")" > "$WORK/pid"' 2>/dev/null
}

pid() { cat "$WORK/pid"; }
wait_gone_text() { eventually eval '! shows "$1"'; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$(pid)/status"; }
# The bytes of the files the program holds open in its temporary directory.
spool_bytes() {
  local fd total=0
  for fd in /proc/"$(pid)"/fd/*; do
    case "$(readlink "$fd")" in "$WORK/temp/"*) total=$((total + $(stat -L -c %s "$fd"))) ;; esac
  done
  echo "$total"
}

start_behind "sleep 1000"
check "a silent pipe: the window opens at once" wait_for "(Standardeingabe)" 3
keys F3
check "... F3 works while the pipe is silent" wait_for "Datei öffnen"
keys Escape
keys M-x
check "... and Alt-X quits at once" test "$(wait_exit 2)" = 0
stop

start_behind "(sleep 3; echo spaet)"
check "late data: the window opens before it" eval 'wait_for "(Standardeingabe)" 2 && not_shows spaet'
check "... and the line appears without a key" wait_for "spaet" 5
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start_behind "yes"
check "an endless pipe: the window opens" wait_for "(Standardeingabe)" 3
check "... with its lines" wait_for "║y " 3
sleep 3
check_memory "... its memory stays small (RSS $(rss_kb) KB)" test "$(rss_kb)" -le 16384
check "... so does its spool ($(spool_bytes) bytes)" test "$(spool_bytes)" -le $((256 * 1024 * 1024))
check "... the spool has no name in the directory" is_empty_dir "$WORK/temp"
keys C-PgDn
check "... Ctrl-PgDn reads on under the progress notice" wait_for "Lade Datei..." 3
keys Escape
check "... until Esc" wait_gone_text "Lade Datei..."
spooled=$(spool_bytes)
sleep 1
check "... and then no further ($spooled bytes spooled)" test "$(spool_bytes)" = "$spooled"
check "... and the keys still work" eval 'keys F3; wait_for "Datei öffnen"'
keys Escape
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start_behind "yes" "$WORK/temp" VELUTIX_SPOOL_MB=3
check "the spool cap: the window opens" wait_for "║y " 3
keys C-PgDn
check "... Ctrl-PgDn stops at the cap and says so" wait_for "Nur die ersten 3 MB der" 5
check "... the spool holds the cap, no more ($(spool_bytes) bytes)" test "$(spool_bytes)" -le $((3 * 1024 * 1024))
keys Enter
check "... what was read stays shown" wait_for "║y " 3
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start_behind "printf 'zeile %s\n' \$(seq 1 3000)"
check "standard input filtered: the text is shown" wait_for "zeile 1" 3
keys '&'
wait_for "Zeilen filtern"
keys 'zeile 300' Enter
check "... & opens the filter's window" wait_for "Filter: zeile 300 – (Standardeingabe)" 3
check "... with each matching line and its number" eventually eval 'shows " 300 zeile 300" && shows "3000 zeile 3000"'
check "... and nothing else" eval '! shows "zeile 301"'
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

printf 'gepackt %s\n' $(seq 1 5000) | xz > "$WORK/daten.xz"
start_behind "cat $WORK/daten.xz"
check "compressed input: its text is shown" wait_for "gepackt 1" 3
keys C-PgDn
check "... to its last line" wait_for "gepackt 5000" 3
keys '&'
wait_for "Zeilen filtern"
keys 'gepackt 4999' Enter
check "... & filters it" eventually shows "4999 gepackt 4999"
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

# A stream longer than the view has read: the filter sees all of it.
start_behind "seq 1 2000000"
check "a long stream: the text is shown" wait_for "║1 " 3
keys '&'
wait_for "Zeilen filtern"
keys '1999999' Enter
check "... & filters it to its end" eventually shows "1999999 1999999"
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start_behind "echo text" "$WORK/fehlt"
check "no temporary directory: a message that names it" eval 'wait_for "Kann keine temporäre Datei" 3 && shows "fehlt"'
keys Enter
keys M-x
check "... and the program carries on" test "$(wait_exit 2)" = 0
stop

finish
