#!/usr/bin/env bash
# Special files on the command line and through F3, Ctrl-F3 and F4; files that shrink
# or grow while a hex window shows them. Every case ends in a message or the described
# behaviour, and the program goes on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fixtures/hostile_lib.sh"

mkfifo "$WORK/fifo"
mkdir "$WORK/dir"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$WORK/sock"
ln -s nowhere "$WORK/dangling"
ln -s loop "$WORK/loop"
printf 'geheim\r\n' > "$WORK/secret.txt"
chmod 000 "$WORK/secret.txt"
printf 'Hallo\r\n' > "$WORK/ok.txt"
: > "$WORK/lpt"

# Each row: a file and its kind. refused: every road refuses it with its message;
# directory: a dialog enters it; ioerror: reading fails (the critical-error line, Esc
# gives up); sizeless: its size reads 0 although it has content.
CASES=(fifo:refused /dev/zero:refused /dev/urandom:refused dir:directory sock:refused
  dangling:refused loop:refused /proc/self/mem:ioerror /proc/self/status:sizeless)
if permissions_hold; then
  CASES+=(secret.txt:refused)
  [ "$(id -u)" = 0 ] && use_wrapper unprivileged "$UNPRIVILEGED"
else
  echo "skip - secret.txt: running as root and the capabilities cannot be dropped"
fi

# give_up_read TEXT: the critical-error line of a failed read; Esc gives up, TEXT follows.
give_up_read() { message "Lesefehler auf C" Escape && message "$1"; }

# On the command line: one message each in turn, then the file after them opens; a
# directory opens the file dialog on it once the files are open.
names=()
for row in "${CASES[@]}"; do names+=("${row%%:*}"); done
start -- "${names[@]}" ok.txt
for row in "${CASES[@]}"; do
  name=${row%%:*} upper=$(tr a-z A-Z <<<"${row%%:*}")
  case ${row#*:} in
    refused) check "command line: $name refused" message "Kann Datei $upper" ;;
    ioerror) check "command line: $name, a read error, given up" give_up_read "Lesefehler in Datei $upper" ;;
    sizeless) check "command line: $name shown with its content" wait_for "Name:" ;;
  esac
done
check "command line: the directory comes last, in the file dialog" eval 'wait_for "$WORK/dir/*.*" && press Escape && wait_gone "Datei öffnen"'
check "command line: start-up goes on" wait_for " OK.TXT "
check "command line: the program answers" answers
check "command line: and quits" quits
stop

# nothing_opens: the dialog has gone, leaving neither a window nor a message.
nothing_opens() {
  wait_gone "$(dialog_title C-F3)" && answers && not_shows "Hexadezimal:" && not_shows "FEHLER"
}

# road KEY FILE KIND: what one dialog gives for one file.
road() {
  local key=$1 path=$2 kind=$3
  through "$key" "$path" || return 1
  case $kind:$key in
    refused:F3) message "Kann Datei" ;;
    refused:C-F3) message "FEHLER: Datei konnte nicht" ;;
    refused:F4) message "Datei nicht gefunden!" ;;
    directory:*) wait_for "║ $path/" && press Escape && wait_gone "$(dialog_title "$key")" ;;
    ioerror:F3) give_up_read "Lesefehler in Datei" ;;
    ioerror:F4) give_up_read "vollständig gedruckt!" ;;
    ioerror:C-F3) give_up_read "FEHLER: Datei konnte nicht" ;;
    sizeless:F3) wait_for "Name:" && press M-F3 && wait_gone "Name:" ;;
    sizeless:C-F3) wait_for "4E 61 6D 65 │ 3A" && press M-F3 && wait_gone "Hexadezimal:" ;;
    sizeless:F4) wait_for "gedruckt!" && not_shows "vollständig" && dismiss "gedruckt!" && grep -q "^Name:" "$WORK/lpt" ;;
    *:C-F3) nothing_opens ;;
  esac
}

start "VELUTIX_PRINTER=$WORK/lpt" --
# The dialog's list holds the directory and the regular files, none of the others.
press F3
check "dialog list: the directory is listed" wait_for "║   dir/ "
for special in fifo sock dangling loop; do check "dialog list: no $special" not_shows "$special"; done
press Escape
wait_gone "Datei öffnen"
for row in "${CASES[@]}"; do
  name=${row%%:*}
  [[ $name = /* ]] && path=$name || path=$WORK/$name
  for key in F3 C-F3 F4; do
    check "$key: $name (${row#*:})" road "$key" "$path" "${row#*:}"
  done
done
check "dialogs: the program answers" answers

# A hex window on a file of 16-byte records that is cut to 100 bytes: the rows past the
# end come out blank, the first 100 bytes stay, nothing else is shown.
for ((i = 0; i < 4096; i++)); do printf 'Satz%05d-ABCD\r\n' "$i"; done > "$WORK/records"
through C-F3 "$WORK/records"
check "hex: the records are shown" wait_for "Satz00000-ABCD"
truncate -s 100 "$WORK/records"
press C-PgDn
check "hex: cut to 100 bytes, the last rows are blank" wait_for "║0FFF0              │             │"
press C-PgUp
check "hex: the first 100 bytes are read again" wait_for "║00060  53 61 74 7A │             │"
check "hex: nothing after them" shows "║00070              │             │"
check "hex: the program answers after the cut" answers
press M-F3

# A file that grows: the window keeps the length it found when it opened.
printf 'ABCDEFGHIJKLMNOPQRST' > "$WORK/growing"
through C-F3 "$WORK/growing"
check "hex: the growing file is shown" wait_for "║00010  51 52 53 54 │             │"
head -c 20000 /dev/zero | tr '\0' Z >> "$WORK/growing"
press C-PgDn
press C-PgUp
check "hex: after it grew, the view keeps its length" wait_for "QRST            "
check "hex: none of the new bytes" not_shows "5A 5A"
press M-F3
through C-F3 "$WORK/growing"
check "hex: opened again, the new bytes are there" wait_for "5A 5A 5A 5A"

# Lengths that wrap 32 bits are still refused as too large.
truncate -s $((2 ** 32 + 16)) "$WORK/past-4-gib"
truncate -s $((2 ** 31 + 16)) "$WORK/past-2-gib"
too_large() { through C-F3 "$WORK/$1" && message "FEHLER: Datei größer 512 kB!"; }
for name in past-4-gib past-2-gib; do check "hex: $name refused as too large" too_large "$name"; done
check "the program quits" quits
stop
use_program
finish
