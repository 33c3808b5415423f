#!/usr/bin/env bash
# Keys typed ahead around a picture, and dialogs, message boxes and windows after the
# terminal was resized.
source "$(dirname "$0")/lib.sh"

python3 "$(dirname "$0")/fixtures/make_pcx.py" "$WORK" > /dev/null
resize_to() { tmx resize-window -t "$SESSION" -x "$1" -y "$2"; sleep 0.3; }
# picture_shown: the desktop is gone, the picture stands on the screen.
picture_shown() { eventually eval '! shows "Alt-X Ende"'; }
# open_picture [KEYS...]: F3, the picture's name, Enter and KEYS in one go.
open_picture() {
  keys F3
  wait_for "Datei öffnen" || true
  keys -l "$WORK/16-ok.pcx"
  tmx send-keys -t "$SESSION" Enter "$@"
}

start
open_picture
check "a picture is shown" picture_shown
tmx send-keys -t "$SESSION" a F3
check "the key after the one that ends the picture is kept: F3 opens the dialog" wait_for "Datei öffnen"
keys Escape
open_picture a
check "a key typed with the Enter that showed the picture ends it" wait_for "Alt-X Ende"
check "... and no other key is needed" eval 'idle && not_shows "Datei öffnen"'
open_picture a F1
check "... and the keys after it stay" wait_for "Velutix V3.0"
keys Enter
stop

start
keys F3
wait_for "Datei öffnen" || true
resize_to 10 5
resize_to 80 25
check "the file dialog is whole again after 10 x 5 and back" eval 'screen | grep -q "║ $WORK/\*\.\*  *║"'
check "... at its own width, centred" eval 'screen | grep -q "^░\{15\}╔═\[■\]═*  *Datei öffnen ═*╗░\{16\}$"'
keys Escape
keys F3
keys -l "$WORK/fehlt.txt"
keys Enter
check "a message box" wait_for "FEHLT.TXT"
resize_to 12 6
resize_to 80 25
check "the message box is whole again" eval 'wait_for "═ Fehler ═" && wait_for "Kann Datei" && shows "FEHLT.TXT"'
check "... with its button" shows " OK "
keys Enter
check "... and closes" wait_for "Alt-X Ende"
stop

seq 1 30 > "$WORK/zahlen.txt"
# switches PID: its voluntary context switches so far.
switches() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$1/status"; }
idle_without_wakeups() {
  local pid before
  pid=$(pgrep -f "^$VELUTIX zahlen.txt" | head -1)
  [ -n "$pid" ] || return 1
  before=$(switches "$pid")
  sleep 5
  test "$(switches "$pid")" = "$before"
}
start -- zahlen.txt zahlen.txt
sleep 0.5
check "idle with two windows: no wake-up for 5 seconds" idle_without_wakeups
keys F3
wait_for "Datei öffnen" || true
keys Escape
check "... an Esc still closes a dialog at once" eval 'sleep 0.2; ! shows "Datei öffnen"'
stop
start -- zahlen.txt
keys C-F5
keys -N 60 Right
keys Enter
resize_to 40 20
check "a window beyond the right edge comes back into reach" eval 'screen | sed -n 2p | grep -qF "╔═[■]"'
keys M-x
check "quits" test "$(wait_exit)" = 0
finish
