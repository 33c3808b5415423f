#!/usr/bin/env bash
# Archives whose names hold shell syntax or start with dashes, unpackers that never end,
# print escape sequences or fail at once, and damaged configuration files.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fixtures/hostile_lib.sh"

TEMP_DIR=$WORK/t
UNZIP="sh -c 'exec unzip -o \"\$0\" -d \"\$1\"'"
printf 'Hallo aus dem Archiv\r\n' > "$WORK/inhalt.txt"
(cd "$WORK" && zip -q archiv.zip inhalt.txt && rm inhalt.txt)

# config LINES...: VELUTIX.CFG in the current directory (searched before the program's
# own), the lines ended with CR LF.
config() { printf '%s\r\n' "$@" > "$WORK/VELUTIX.CFG"; }

no_pwned() { test -z "$(find "$WORK" -name PWNED)"; }
runs() { pgrep -f "$1" > /dev/null; }
ended() { ! runs "$1"; }

# unpacked: the dialog on the temporary directory offers the archive's file; none of
# the names acted as shell syntax; Esc and Ja remove the run's directory again.
unpacked() {
  local run
  run=$(run_dir "$TEMP_DIR") && wait_for "inhalt.txt" && no_pwned && press Escape &&
    message "Temporäre Dateien löschen?" && gone "$run"
}

NAMES=(-rf.zip --help.zip 'a;touch PWNED.zip' '$(touch PWNED).zip' '`touch PWNED`.zip'
  "it's \"q\".zip" 'x|touch PWNED&.zip' $'neue\nzeile.zip')
for name in "${NAMES[@]}"; do cp "$WORK/archiv.zip" "$WORK/$name"; done
# unpacks NAME: through F3, unpacked; a name with a line feed cannot be typed, a mask
# finds it (the last entry, after the directories).
unpacks() {
  if [[ $1 = *$'\n'* ]]; then
    through F3 "${1//$'\n'/?}" && wait_for "${1//$'\n'/◙}" && press Tab End Enter && unpacked
  else
    through F3 "$1" && unpacked
  fi
}
config "$TEMP_DIR" "$UNZIP"
start
for name in "${NAMES[@]}"; do check "unzip gets the archive ${name@Q} as data" unpacks "$name"; done
check "no name acted as shell syntax" no_pwned
check "the program answers" answers
check "and quits" quits
stop

# Unpackers that misbehave; the archive's name and directory are commented out.
# offered_and_removed: the dialog on the temporary directory, then Esc and Ja.
offered_and_removed() {
  run_dir "$TEMP_DIR" > /dev/null && press Escape && message "Temporäre Dateien löschen?" && temp_empty "$TEMP_DIR"
}
for kind in zip arj lzh hyp; do cp "$WORK/archiv.zip" "$WORK/unpacker.$kind"; done
config "$TEMP_DIR" "sleep 31337 #" \
  "printf '\033]0;PWNED\007\033[2JQZX \233[31mROT \302\233[32mGRUEN \300\233[2JQZX \377\n'; read x #" \
  "false #" "head -c 20000 /dev/urandom; read x #"
record
start
through F3 unpacker.zip
check "an unpacker that never ends runs" wait_for "Entpacke ZIP-Archiv"
check "... as a child" runs "[s]leep 31337"
press C-c
check "Ctrl-C ends it, which is told" message "Fehler (Signal 2)!"
check "... then the dialog follows" offered_and_removed
check "... and the child is gone" ended "[s]leep 31337"
through F3 unpacker.arj
check "escape sequences from the unpacker are drawn as text or dropped" wait_for "║QZX ¢[31mROT "
check "... the title sequence dropped whole" not_shows "PWNED"
press Enter
check "... the dialog follows" offered_and_removed
through F3 unpacker.lzh
check "an unpacker that fails at once is told" message "Fehler (Status 1)!"
check "... then the dialog follows" offered_and_removed
through F3 unpacker.hyp
check "an unpacker that writes random bytes runs" wait_for "Entpacke Hyper-Archiv"
press Enter
check "... and the dialog follows" offered_and_removed
check "the program answers" answers
check "and quits" quits
check "the terminal received nothing raw from the unpackers" terminal_clean
stop
use_program

# Damaged configuration files: each gives a message or working values.
# cfg_case TITLE MESSAGE ARCHIVE OUTCOME: the program starts (MESSAGE, when not empty,
# shows first); ARCHIVE through F3 then gives OUTCOME: "unpacked" or a message's text.
cfg_case() {
  start
  [ -z "$2" ] || check "$1: the message at start-up" message "$2"
  through F3 "$3"
  if [ "$4" = unpacked ]; then
    check "$1: $3 unpacked" unpacked
  else
    check "$1: $3 gives \"$4\"" message "$4"
  fi
  check "$1: the program answers" answers
  check "$1: and quits" quits
  stop
}
cp "$WORK/archiv.zip" "$WORK/archiv.arj"

# Over 255 characters: the rest of the line is skipped, the next line is the next entry.
long=$(printf '%-255s; touch PWNED' "$UNZIP")
config "$TEMP_DIR" "$long" "$UNZIP"
cfg_case "a line over 255 characters" "" archiv.zip unpacked
check "... the part past 255 never runs" no_pwned
cfg_case "the line after a long one" "" archiv.arj unpacked
printf '%s\r\n%s' "$TEMP_DIR" "$UNZIP" > "$WORK/VELUTIX.CFG"
cfg_case "no line end at the end" "" archiv.zip unpacked
printf '%s\n%s\n' "$TEMP_DIR" "$UNZIP" > "$WORK/VELUTIX.CFG"
cfg_case "line feeds as Linux writes them" "" archiv.zip unpacked
printf '%s\n%s\r\n%s\r' "$TEMP_DIR" "$UNZIP" "$UNZIP" > "$WORK/VELUTIX.CFG"
cfg_case "mixed line ends" "" archiv.arj unpacked
printf '%s\r\n%s\0 garbage\r\n' "$TEMP_DIR" "$UNZIP" > "$WORK/VELUTIX.CFG"
cfg_case "a NUL in a command" "" archiv.zip unpacked
printf '%s\0garbage\r\n%s\r\n' "$TEMP_DIR" "$UNZIP" > "$WORK/VELUTIX.CFG"
cfg_case "a NUL in the directory" "" archiv.zip unpacked
: > "$WORK/VELUTIX.CFG"
cfg_case "an empty file" "" archiv.zip "Kein Pfad für temporäre Dateien!"
rm "$WORK/VELUTIX.CFG"
mkfifo "$WORK/VELUTIX.CFG"
TEMP_DIR=/tmp
cfg_case "a FIFO in the start directory: the program's own is used" "" archiv.zip unpacked
finish
