#!/usr/bin/env bash
# Terminals smaller than 80 x 25, and resizes while a dialog, the busy notice, a picture
# or an unpacker's window is shown: nothing crashes, the program goes on at the new size.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fixtures/hostile_lib.sh"

# resize_to COLS ROWS: the terminal takes the new size.
resize_to() {
  COLS=$1 ROWS=$2
  tmx resize-window -t "$SESSION" -x "$1" -y "$2"
}

# desktop_fits: the desktop has been drawn anew at the terminal's size: menu bar on the
# first row, status line on the last, every row between them full.
desktop_fits() {
  local i
  for ((i = 0; i < 30; i++)); do
    screen | head -1 | grep -qF "≡" && screen | tail -1 | grep -qF "Alt-X Ende" && rows_full_width && return 0
    sleep 0.1
  done
  return 1
}

# menus_and_boxes DIALOG ABOUT: the menu opens and its first item the About box (which
# shows ABOUT); the file dialog (which shows DIALOG) opens and closes.
menus_and_boxes() {
  press F10 && press Down && wait_for "Über Velutix" && press Enter && wait_for "$2" && dismiss "$2" &&
    press F3 && wait_for "$1" && press Escape && wait_gone "$1"
}

printf 'Notiz\r\n' > "$WORK/notiz.txt"
COLS=60 ROWS=15
start -- notiz.txt missing.txt
check "60 x 15: the missing file's message fits" message "Kann Datei MISSING.TXT"
check "60 x 15: the window is shown" shows " NOTIZ.TXT "
check "60 x 15: menus and boxes work" menus_and_boxes "Abbruch" "Velutix V3.0"
press F1
check "60 x 15: the About box's last line is centred" wait_for "║         für Linux-Terminals          ║"
dismiss "für Linux"
check "60 x 15: quits" quits
stop

COLS=20 ROWS=5
start
check "20 x 5: the desktop fits" desktop_fits
check "20 x 5: menus and boxes are cut, not broken" menus_and_boxes "Name" "Veluti"
resize_to 1 1
press F3 Escape F1 Enter C-F3 Escape
resize_to 20 5
check "1 x 1 and back: the desktop fits again" desktop_fits
check "20 x 5: quits" quits
stop

seq 1 300000 > "$WORK/gross.txt"
truncate -s 600M "$WORK/leer.txt"
mkdir "$WORK/pcx"
python3 "$FIXTURES/make_pcx.py" "$WORK/pcx"
printf '%s\r\n%s\r\n' "$WORK/t" "i=0; while [ \$i -lt 100 ]; do echo Zeile \$i; i=\$((i+1)); sleep 0.02; done; read x #" \
  > "$WORK/VELUTIX.CFG"
printf 'PK' > "$WORK/langsam.zip"
# The printer command takes the job only once $WORK/go exists (or the test has ended).
COLS=80 ROWS=25
start "VELUTIX_PRINTER='|until [ -e $WORK/go ] || [ ! -d $WORK ]; do sleep 0.1; done; cat > /dev/null'" --

press F3
wait_for "Datei öffnen" || true
resize_to 60 15
check "dialog open, smaller: the dialog stays" wait_for "Datei öffnen"
press Escape
check "... and the desktop comes back at 60 x 15" desktop_fits
resize_to 100 30
check "larger again: 100 x 30" desktop_fits
check "... with the whole status line" shows "Alt-F3 Schließen"

through F4 "$WORK/gross.txt"
check "busy notice while printing" wait_for "Drucke Datei..."
resize_to 70 20
touch "$WORK/go"
check "resized meanwhile: the job ends" message "gedruckt!"
check "... and the desktop fits 70 x 20" desktop_fits

through F3 "$WORK/leer.txt"
check "a 600 MB file opens at once" wait_for "LEER.TXT" 5
resize_to 80 25
check "resized while its lines are counted: the desktop fits 80 x 25" desktop_fits
press M-F3

through F3 "$WORK/pcx/16-ok.pcx"
check "a picture is shown" wait_gone "Alt-X Ende"
resize_to 72 22
press Space
check "resized meanwhile: the desktop comes back at 72 x 22" desktop_fits

through F3 "$WORK/langsam.zip"
check "an unpacker writes into its window" wait_for "Zeile 10"
resize_to 90 28
check "resized meanwhile: its output goes on" wait_for "Zeile 60"
press Enter
check "... the dialog follows" eval 'run_dir "$WORK/t" > /dev/null'
press Escape
check "... the delete question" message "Temporäre Dateien löschen?"
check "... and the desktop fits 90 x 28" desktop_fits
check "the program answers" answers
check "and quits" quits
finish
