#!/usr/bin/env bash
# Switches, start-up screen, About box, quitting, low memory.
source "$(dirname "$0")/lib.sh"

help=$("$VELUTIX" '/?' more args; echo "rc=$?")
check "help text line 1" grep -qxF "VELUTIX V3.0    Multifile-Dateilister" <<<"$help"
check "help syntax line" grep -qxF "  Syntax:  VELUTIX [/?] [TextDatei] [TextDatei] [TextDatei] [...]" <<<"$help"
check "help example line" grep -qxF "Beispiel: VELUTIX *.TXT DATEI.DAT *.DOC" <<<"$help"
check "help has twelve lines and exit code 0" test "$(grep -c '' <<<"$help")" -eq 13 -a "$(tail -1 <<<"$help")" = "rc=0"

version=$("$VELUTIX" hom 'vakil!'; echo "rc=$?")
check "version text" grep -qxF " Kompilierdatum: 22.06.1994" <<<"$version"
check "version exit code 4" test "$(tail -1 <<<"$version")" = "rc=4"

start -- HOM 'vakil!'
check "HOM vakil! is a file name" wait_for "Kann Datei"
stop

start
check "menu bar" shows "  ≡  Datei  Suchen  Ansicht  Fenster"
check "status line" shows " Alt-X Ende  F3 Öffnen  F4 Drucken  F5 Zoomen  Alt-F3 Schließen"
check "desktop pattern" shows "░░░░░░░░"
keys F10
keys Right
keys Down
check "F10 reaches the Datei menu" shows "Hex-Öffnen...   Strg-F3"
keys Escape
keys Escape
keys M-d
check "Alt-D opens the Datei menu" shows "Hex-Öffnen...   Strg-F3"
keys Escape
keys F1
check "F1 shows the About box" wait_for "Velutix V3.0"
check "About box has OK" shows "OK"
keys Enter
check "About box closes" eval 'keys F3 && wait_for "Datei öffnen" && not_shows "Velutix V3.0" && keys Escape'
keys M-x
check "Alt-X ends with exit code 0" test "$(wait_exit)" = 0
stop

start VELUTIX_HEAP_KB=1 --
keys F1
check "low memory shows the message" wait_for "Nicht genug freier"
keys Enter
keys M-x
check "program goes on and quits" test "$(wait_exit)" = 0
finish
