#!/usr/bin/env bash
# The terminal is given back however the program ends; a running child is ended.
source "$(dirname "$0")/lib.sh"

pane_state() { tmx display -p -t "$SESSION" '#{alternate_on}#{mouse_any_flag}'; }
# The program started by this script: the one working in our directory or below it.
velutix_pid() {
  local pid
  for pid in $(pgrep -f "^$VELUTIX"); do
    case "$(readlink "/proc/$pid/cwd")/" in "$WORK"/*) echo "$pid"; return ;; esac
  done
}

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

# An unpacker that never ends, and a termination signal meanwhile.
printf '%s\r\nsleep 4242 #\r\n\r\n\r\n\r\n' "$WORK/tmp" > "$WORK/VELUTIX.CFG"
printf 'PK' > "$WORK/hang.zip"
start
keys F3
keys "$WORK/hang.zip" Enter
sleep 0.5
check "the unpacker runs" pgrep -f "[s]leep 4242"
kill -s TERM "$(velutix_pid)"
check "SIGTERM during a child ends the program" test "$(wait_exit)" != timeout
sleep 0.3
check "the child is ended with it" bash -c "! pgrep -f '[s]leep 4242'"
check "terminal given back" test "$(pane_state)" = 00
finish
