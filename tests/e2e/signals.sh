#!/usr/bin/env bash
# The terminal is given back however the program ends; a running child is ended.
source "$(dirname "$0")/lib.sh"

pane_state() { tmx display -p -t "$SESSION" '#{alternate_on}#{mouse_any_flag}'; }

start
check "the program holds the alternate screen and the mouse" test "$(pane_state)" = 11
keys M-x
check "Alt-X: exit code 0" test "$(wait_exit)" = 0
check "Alt-X: main screen, mouse off" test "$(pane_state)" = 00
stop

for signal in TERM HUP INT; do
  start
  kill -s "$signal" "$(velutix_pid)"
  check "SIG$signal ends the program" test "$(wait_exit)" != timeout
  check "SIG$signal: main screen, mouse off" test "$(pane_state)" = 00
  stop
done

start
kill -s SEGV "$(velutix_pid)"
check "a crash signal ends the program" test "$(wait_exit)" != timeout
check "crash: main screen, mouse off" test "$(pane_state)" = 00
stop

# Stop and continue: the terminal is given back while stopped and taken again after.
pane_raw() { stty -a < "$(tmx display -p -t "$SESSION" '#{pane_tty}')" | grep -q -- "-icanon.*-echo "; }
pane_cooked() { ! pane_raw; }
desktop_whole() { shows "≡  Datei  Suchen  Ansicht  Fenster" && shows "Alt-X Ende"; }
# stop_and_continue WHAT [STATE]: kill -TSTP, then kill -CONT, with the checks on the
# pane; STATE is alternate screen and mouse after continue (11 unless told).
stop_and_continue() {
  local pid
  pid=$(velutix_pid)
  kill -s TSTP "$pid"
  sleep 0.5
  check "$1, stopped: main screen, mouse off" test "$(pane_state)" = 00
  check "$1, stopped: the terminal's own modes" pane_cooked
  check "$1, stopped: the process is stopped" grep -q "^State:.*T" "/proc/$pid/status"
  kill -s CONT "$pid"
  sleep 0.5
  check "$1, continued: alternate screen and mouse again" test "$(pane_state)" = "${2:-11}"
  check "$1, continued: raw mode again" pane_raw
}
printf 'Zeile 1\r\nZeile 2\r\n' > "$WORK/text.txt"
start -- text.txt
stop_and_continue "a text window"
check "... the desktop is drawn whole" desktop_whole
check "... with the window" shows "Zeile 2"
keys F1
check "... keys work at once" wait_for "Velutix V3.0"
keys Enter
keys M-x
check "... and Alt-X" test "$(wait_exit)" = 0
stop

# Ctrl-Z in a shell, then fg.
tmx kill-server 2>/dev/null || true
starts=$((starts + 1))
SOCKET="velutix-e2e-$$-$starts"
tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 "cd '$WORK' && PS1='bereit\$ ' bash --norc --noprofile"
wait_for "bereit" || true
keys -l "'$VELUTIX' text.txt"
keys Enter
wait_for "Alt-X" || true
keys C-z
check "Ctrl-Z: the shell's prompt on the main screen" wait_for "bereit"
check "Ctrl-Z: mouse off" test "$(pane_state)" = 00
keys -l fg
keys Enter
check "fg: the desktop is drawn whole" wait_for "Zeile 2"
check "fg: alternate screen and mouse again" test "$(pane_state)" = 11
check "fg: raw mode again" pane_raw
keys M-x
check "fg: Alt-X ends it" eval 'sleep 0.5; test -z "$(velutix_pid)"'
check "... back at the prompt" test "$(pane_state)" = 00
stop

# While a picture is shown.
python3 "$(dirname "$0")/fixtures/make_pcx.py" "$WORK"
start
keys F3
keys -l "$WORK/16-ok.pcx"
keys Enter
sleep 1
stop_and_continue "a picture" 10
check "... the picture is drawn again" eventually eval 'screen | grep -q "[^ ]" && not_shows "Alt-X Ende"'
keys Space
check "... a key ends it and the desktop comes back" wait_for "Alt-X Ende"
keys M-x
check "... Alt-X" test "$(wait_exit)" = 0
stop

# An unpacker that never ends, and a termination signal meanwhile.
printf '%s\r\nsleep 4242 #\r\n\r\n\r\n\r\n' "$WORK/tmp" > "$WORK/VELUTIX.CFG"
printf 'PK' > "$WORK/hang.zip"
start
keys F3
keys "$WORK/hang.zip" Enter
sleep 0.5
check "the unpacker runs" eval 'pgrep -f "[s]leep 4242" > /dev/null'
stop_and_continue "the unpacker running"
check "... the desktop and its window are drawn whole" desktop_whole
check "... with the unpacker's window" shows "Entpacke ZIP-Archiv"
kill -s TERM "$(velutix_pid)"
check "SIGTERM during a child ends the program" test "$(wait_exit)" != timeout
sleep 0.3
check "the child is ended with it" bash -c "! pgrep -f '[s]leep 4242'"
check "terminal given back" test "$(pane_state)" = 00
finish
