#!/usr/bin/env bash
# Every key of the program's tables, under the terminal types users have: the window
# keys, the menus, and the order F6 and Shift-F6 bring windows to the front.
source "$(dirname "$0")/lib.sh"

for name in eins zwei drei; do seq 1 40 | sed "s/^/$name /" > "$WORK/$name.txt"; done
# front TITLE: the window in front (the one with the active frame) is TITLE.
front() { screen | grep "╔" | grep -qF " $1 "; }

for term in xterm-256color screen-256color; do
  start "TERM=$term" -- eins.txt zwei.txt drei.txt
  check "$term: the last window is in front" front DREI.TXT
  keys F6
  check "$term: F6 brings the window at the back to the front" front EINS.TXT
  keys F6
  check "$term: ... then the next one" front ZWEI.TXT
  keys S-F6
  check "$term: Shift-F6 sends the front window to the back" front EINS.TXT
  keys M-3
  check "$term: Alt-3" front DREI.TXT
  keys S-F5
  check "$term: Shift-F5 tiles" eval 'screen | sed -n 2p | grep -q "╗.*┐\|┐.*╔"'
  keys M-F5
  check "$term: Alt-F5 cascades" eval 'screen | sed -n 3p | grep -q "^│┌"'
  keys F5
  check "$term: F5 zooms" eval 'screen | sed -n 2p | grep -q "^╔.*DREI.TXT.*╗$"'
  keys C-F5
  check "$term: Ctrl-F5 takes the window to move it" eval 'screen | sed -n 2p | grep -q "^┌─"'
  keys Escape
  keys F3
  check "$term: F3 opens the file dialog" wait_for "Datei öffnen"
  check "$term: ... the window behind is passive meanwhile" eval '! screen | grep -q "═ DREI.TXT ═"'
  keys Escape
  check "$term: ... and active again after it" wait_for "═ DREI.TXT ═"
  keys C-F3
  check "$term: Ctrl-F3 opens the hex dialog" wait_for "Hexadezimal öffnen"
  keys Escape
  keys F4
  check "$term: F4 opens the print dialog" wait_for "Datei zum Drucken öffnen"
  keys Escape
  keys F1
  check "$term: F1 shows the About box" wait_for "Velutix V3.0"
  keys Enter
  keys M-Space
  check "$term: Alt-Space opens the ≡ menu" wait_for "Über Velutix"
  keys Escape
  keys M-f
  check "$term: Alt-F opens the Fenster menu" wait_for "Nebeneinander"
  keys Escape
  keys M-d
  check "$term: Alt-D opens the Datei menu" wait_for "Hex-Öffnen"
  keys Escape
  keys F10
  keys Enter
  check "$term: F10 takes the menu bar" wait_for "Über Velutix"
  keys Escape
  keys Escape
  keys M-F3
  check "$term: Alt-F3 closes the front window" eval '! shows "DREI.TXT"'
  keys M-x
  check "$term: Alt-X ends the program" test "$(wait_exit)" = 0
  stop
done
finish
