#!/usr/bin/env bash
# Compressed files open as their text, whatever their names; the hex window shows their
# own bytes.
source "$(dirname "$0")/lib.sh"

printf 'Eintrag %s\n' $(seq 1 300000) | gzip > "$WORK/notiz.txt"
printf 'Eintrag %s\n' $(seq 1 300000) | zstd -q > "$WORK/protokoll"

start -- notiz.txt
check "a gzip file under another name: its text" wait_for "Eintrag 1 " 3
check "... titled with its own name" shows "NOTIZ.TXT"
keys C-PgDn
check "... Ctrl-PgDn shows its last line" wait_for "Eintrag 300000" 5
keys C-g
keys 150000 Enter
check "... Ctrl-G goes back to a line" wait_for "║Eintrag 150000 " 3
keys C-F3
keys "$WORK/notiz.txt" Enter
check "... Ctrl-F3 shows the file's own bytes" wait_for "1F 8B 08" 3
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start -- protokoll
check "a zstd file without a name's hint: its text" wait_for "Eintrag 1 " 3
keys C-PgDn
check "... to its last line" wait_for "Eintrag 300000" 5
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

start VELUTIX_SPOOL_MB=1 -- protokoll
keys C-PgDn
check "a decompressed text stops at the spool cap and says so" wait_for "Nur die ersten 1 MB der" 5
keys Enter
check "... what was read stays shown" wait_for "Eintrag " 3
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

message=$(cd "$WORK" && VELUTIX_SPOOL_MB=0 "$VELUTIX" protokoll 2>&1 >/dev/null; echo "rc=$?")
check "a malformed cap ends start-up with status 2" grep -qF "rc=2" <<<"$message"
check "... naming the valid values" grep -qF 'velutix: Ungültiger Wert "0" für VELUTIX_SPOOL_MB; gültig: eine ganze Zahl von Megabyte von 1 bis 16777216.' <<<"$message"

# A program whose codec module is missing says so and shows the file's own bytes.
mkdir "$WORK/alone" && cp "$VELUTIX" "$(dirname "$VELUTIX")/VELUTIX.CFG" "$WORK/alone/"
VELUTIX="$WORK/alone/velutix" start -- notiz.txt
check "a missing codec module is named" eval 'wait_for "Kann Entpackmodul velutix-codecs.so" 3 && shows "nicht laden!"'
keys Enter
check "... the file's own bytes are shown" eval 'idle && not_shows "Eintrag 1 "'
keys M-x
check "... Alt-X" test "$(wait_exit 2)" = 0
stop

finish
