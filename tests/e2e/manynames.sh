#!/usr/bin/env bash
# A long command line: thousands of names open in time linear in their number, Alt-X
# ends the program while they open, and running out of descriptors is told once.
source "$(dirname "$0")/lib.sh"

program=$VELUTIX
# names COUNT DIR [BYTES]: COUNT files n1.txt ... in DIR, each of BYTES (sparse) when given.
names() {
  mkdir -p "$2"
  local i
  for ((i = 1; i <= $1; i++)); do
    printf 'Zeile der Datei %d\n' "$i" > "$2/n$i.txt"
    if [ -n "${3:-}" ]; then truncate -s "$3" "$2/n$i.txt"; fi
  done
}
# open_all DIR [LIMIT]: the program on every file of DIR, through a shell that expands the
# names, with at most LIMIT descriptors when given.
open_all() {
  printf '#!/bin/sh\n%s\nexec "%s" "%s"/n*.txt\n' "${2:+ulimit -n $2}" "$program" "$1" > "$WORK/open-all.sh"
  chmod +x "$WORK/open-all.sh"
  VELUTIX="$WORK/open-all.sh" start --
}

for count in 1000 10000; do
  names "$count" "$WORK/names$count"
  open_all "$WORK/names$count"
  # The last name in the shell's order is the front window.
  check "$count names: all open, the last one in front" wait_for "Zeile der Datei 999" 20
  keys F6
  check "$count names: the first one follows" shows "Zeile der Datei 1 "
  keys M-x
  check "$count names: Alt-X ends the program" test "$(wait_exit)" = 0
done

names 2000 "$WORK/large" 2M
open_all "$WORK/large"
keys M-x
check "Alt-X while the files open ends the program" test "$(wait_exit)" = 0

open_all "$WORK/large" 100
check "running out of descriptors is told" wait_for "Zu viele offene Dateien!" 20
keys Enter
check "... once" eventually not_shows "Zu viele offene Dateien!"
check "the files opened before are shown" shows "N1.TXT"
keys M-x
check "and the program ends normally" test "$(wait_exit)" = 0

finish
