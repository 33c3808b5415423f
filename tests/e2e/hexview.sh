#!/usr/bin/env bash
# Hex windows through Ctrl-F3.
source "$(dirname "$0")/lib.sh"

printf 'ABCDEFGHIJKLMNOP\r\n\x00\x1b[2J' > "$WORK/ap.bin"
: > "$WORK/empty.bin"
head -c 1048577 /dev/zero > "$WORK/big.bin"

start
keys C-F3
check "the hex dialog" wait_for "Hexadezimal öffnen"
check "its label" shows "Dateiname"
keys "$WORK/ap.bin" Enter
check "title" wait_for "Hexadezimal: $(tr a-z A-Z <<<"$WORK")/AP.BIN"
check "the first row exactly" shows "║00000  41 42 43 44 │ 45 46 47 48 │ 49 4A 4B 4C │ 4D 4E 4F 50  ABCDEFGHIJKLMNOP▲"
check "control bytes as glyphs" shows "║00010  0D 0A 00 1B │ 5B 32 4A    │             │              ♪◙ ←[2J"
check "rows past the end show their offset" shows "║00020 "
covers_desktop() { screen | sed -n 2p | grep -q '^╔.*╗$' && screen | sed -n 24p | grep -q '^╚.*┘$'; }
check "80 x 23 over the desktop" covers_desktop
keys C-F3
keys "$WORK/empty.bin" Enter
check "an empty file: no window and no message" eval 'idle && not_shows "EMPTY.BIN"'
check "... no message" not_shows "FEHLER"
keys C-F3
keys "$WORK/big.bin" Enter
check "over 1 MiB refused" wait_for "FEHLER: Datei größer 512 kB!"
keys Enter
keys C-F3
keys "$WORK/fehlt.bin" Enter
check "a missing file" wait_for "FEHLER: Datei konnte nicht"
keys Enter
keys M-x
check "quits with 0" test "$(wait_exit)" = 0
finish
