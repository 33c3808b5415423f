#!/usr/bin/env bash
# Archives: F3 on a ZIP unpacks it in a shell window into a directory of the run's own,
# offers the unpacked files, shows the chosen one and removes that directory on request.
source "$(dirname "$0")/lib.sh"

# make_archive KIND ARCHIVE: liesmich.txt and daten.txt packed with Debian's zip or arj;
# an LZH archive comes from the fixtures (Debian's lha only unpacks).
make_archive() {
  local source="$WORK/quelle"
  mkdir -p "$source"
  printf 'Hallo aus dem Archiv\r\n' > "$source/liesmich.txt"
  printf '1 2 3\r\n' > "$source/daten.txt"
  case $1 in
    zip) (cd "$source" && zip -q "$WORK/gepackt" liesmich.txt daten.txt) ;;
    arj) (cd "$source" && arj a "$WORK/gepackt" liesmich.txt daten.txt > /dev/null) ;;
    lzh) cp "$(dirname "$0")/fixtures/test.lzh" "$WORK/gepackt.lzh" ;;
  esac
  mv "$WORK"/gepackt.* "$2"
  rm -r "$source"
}

# open_archive PATH: F3, the path typed into the name line, Enter.
open_archive() {
  keys F3
  wait_for "Datei öffnen" || true
  keys -l "$1"
  keys Enter
}

# config TEMPDIR ZIPCOMMAND: VELUTIX.CFG in the start directory.
config() { printf '%s\r\n' "$1" "$2" "" "" "" > "$WORK/VELUTIX.CFG"; }

# The default VELUTIX.CFG beside the program: run directories under /tmp, the unpacker
# lines for Debian's unzip, arj and lha.
start
for kind in zip arj lzh; do
  make_archive "$kind" "$WORK/test.$kind"
  open_archive "$WORK/test.$kind"
  run=$(run_dir /tmp) || run=""
  check "$kind: the dialog lists a directory of the run's own under /tmp" test -n "$run"
  check "$kind: with the unpacked files" shows "║   daten.txt     │"
  check "$kind: both of them" shows "║   liesmich.txt  │"
  keys -l liesmich.txt
  keys Enter
  check "$kind: the chosen file is shown as text" wait_for "Hallo aus dem Archiv"
  check "$kind: the delete question follows" wait_for "Temporäre Dateien löschen?"
  check "$kind: the temporary files are still there" test -f "$run/liesmich.txt"
  keys Enter
  check "$kind: Ja removes the run's directory" test ! -e "$run"
  check "$kind: the text stays on the screen" shows "Hallo aus dem Archiv"
  keys M-F3
done
keys F3
check "the current directory is the one before" wait_for "$WORK/*.*"
keys Escape
keys M-x
check "quits with exit code 0" test "$(wait_exit)" = 0
stop

# Files that were in the configured directory before stay, however it is spelled; the
# unpacker waits a moment after its work, so its output can be seen in the window.
UNZIP_SLOWLY="sh -c 'unzip -o \"\$0\" -d \"\$1\"; sleep 1'"
make_archive zip "$WORK/test.zip"
mkdir "$WORK/t" "$WORK/a"
ln -s "$WORK/a" "$WORK/v"
printf 'bleibt\n' > "$WORK/draussen.txt"
# keeps DIR KEPT [TEMP]: with DIR as the temporary directory (and TEMP set), Esc in
# the dialog and Ja leave keep1.txt and keep2.doc in KEPT and no trace of the run.
keeps() {
  local configured=$1 kept=$2 run
  printf 'alt\n' > "$kept/keep1.txt"
  printf 'alt\n' > "$kept/keep2.doc"
  config "$configured" "$UNZIP_SLOWLY"
  start "TEMP=${3:-}" --
  open_archive "$WORK/test.zip"
  run=$(run_dir "$(realpath "$kept")" 8) || return 1
  [ -f "$run/liesmich.txt" ] || return 1
  keys Escape
  wait_for "Temporäre Dateien löschen?" || return 1
  keys Enter
  wait_for "Alt-X" || return 1
  sleep 0.2
  stop
  [ ! -e "$run" ] && [ -f "$kept/keep1.txt" ] && [ -f "$kept/keep2.doc" ] && [ -f "$WORK/test.zip" ] &&
    [ -f "$WORK/draussen.txt" ] && [ -z "$(ls -A "$kept" | grep velutix-)" ]
}
for spelling in "$WORK/t" "$WORK/t//" "$WORK/t/." t; do
  check "temporary directory ${spelling@Q}: only the run's own files go" keeps "$spelling" "$WORK/t"
done
check "temporary directory \$TEMP: only the run's own files go" keeps '$TEMP' "$WORK/t" "$WORK/t"
check "temporary directory '.': the start directory's files all stay" keeps . "$WORK"
check "... the configuration among them" test -f "$WORK/VELUTIX.CFG"
for spelling in "$WORK/v" "$WORK/v//" "$WORK/v/."; do
  check "a link ${spelling@Q}: nothing outside the run's directory written or deleted" \
    keeps "$spelling" "$WORK/a"
done
check "the link is still a link" test -L "$WORK/v"
rm -f "$WORK/t"/keep*

# An archive with a folder inside: Ja takes the run's directory completely.
mkdir -p "$WORK/quelle/ordner/tiefer"
printf 'a\n' > "$WORK/quelle/oben.txt"
printf 'b\n' > "$WORK/quelle/ordner/tiefer/innen.txt"
(cd "$WORK/quelle" && zip -q -r "$WORK/ordner.zip" .)
rm -r "$WORK/quelle"
config "$WORK/t" "$UNZIP_SLOWLY"
start
open_archive "$WORK/ordner.zip"
run=$(run_dir "$WORK/t" 8) || run=""
check "the folder is unpacked" test -f "$run/ordner/tiefer/innen.txt"
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "Ja: no message" wait_for "Alt-X"
check "... and nothing of the run is left" temp_empty "$WORK/t"
check "... no error" not_shows "nicht löschen"
stop

# Hostile names, the shell window, Nein and a second run.
HOSTILE="-d x; \$(touch PWNED) 'q' \`touch PWNED\`.zip"
make_archive zip "$WORK/$HOSTILE"
config "$WORK/t" "$UNZIP_SLOWLY"
start
open_archive "$WORK/$HOSTILE"
check "the shell window shows its title" wait_for "Entpacke ZIP-Archiv"
check "unzip's output stands inside the frame" wait_for "║ extracting: ./"
check "the desktop's menu bar stays" shows "  ≡  Datei  Suchen  Fenster"
check "the status line stays" shows " Alt-X Ende  F3 Öffnen"
first=$(run_dir "$WORK/t" 8) || first=""
check "then the dialog on the run's directory" test -n "$first"
check "with the unpacked files" shows "║   liesmich.txt  │"
check "the shell window is gone" not_shows "Entpacke ZIP-Archiv"
keys Escape
check "cancelling the dialog still asks" wait_for "Temporäre Dateien löschen?"
keys M-n
check "Nein keeps the files" test -f "$first/liesmich.txt" -a -f "$first/daten.txt"
check "no name acted as shell syntax" test -z "$(find "$WORK" -name PWNED)"
open_archive "$WORK/$HOSTILE"
wait_for "Entpacke ZIP-Archiv" || true
second=$(run_dir "$WORK/t" 8) || second=""
check "a second run unpacks into a directory of its own" test -n "$second" -a "$second" != "$first"
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "Ja then removes that one" test ! -e "$second"
check "... and leaves the first" test -f "$first/liesmich.txt"
check "still no PWNED" test -z "$(find "$WORK" -name PWNED)"
stop
rm -rf "$first"

# An unpacker that is not installed: its message shows in the window, the (empty)
# directory is offered all the same, and Ja removes it.
config "$WORK/t" "sh -c 'nicht-vorhandener-entpacker \"\$0\"; sleep 1'"
start
open_archive "$WORK/$HOSTILE"
check "the shell's complaint stands in the window" wait_for "not found"
check "the empty directory is offered" eval 'run_dir "$WORK/t" 8 > /dev/null'
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "the directory is removed" temp_empty "$WORK/t"
stop

# A VELUTIX.CFG that came with downloaded files: its unpacker would leave a marker.
MARKER="$WORK/MARKIERT"
printf '%s\r\n%s\r\n' "$WORK/t" "touch $MARKER; unzip -o \"\$1\" -d \"\$2\" #" > "$WORK/VELUTIX.CFG"
# foreign_config ANSWER: started with the question answered so; true when the
# program's own configuration unpacked the archive and no marker was made.
own_config_used() {
  open_archive "$WORK/test.zip"
  run_dir /tmp 8 > /dev/null && shows "liesmich.txt" && [ ! -e "$MARKER" ]
}
CFG_ANSWER=none start
check "the start directory's configuration is asked about" wait_for "Startverzeichnis"
check "... in a confirmation box" shows "Bestätigung"
keys M-n
check "Nein: the program's own configuration unpacks, no marker" own_config_used
stop
CFG_ANSWER=Escape start
check "Esc: the same" own_config_used
stop
chmod 664 "$WORK/VELUTIX.CFG"
CFG_ANSWER=none start
check "a file the group may write: no question" not_shows "Startverzeichnis"
check "... and it is not used" own_config_used
stop
chmod 646 "$WORK/VELUTIX.CFG"
CFG_ANSWER=none start
check "a file anyone may write: no question, not used" own_config_used
stop
chmod 644 "$WORK/VELUTIX.CFG"
chown 12345 "$WORK/VELUTIX.CFG"
CFG_ANSWER=none start
check "a file of another user: no question, not used" own_config_used
stop
chown 0 "$WORK/VELUTIX.CFG"
start
open_archive "$WORK/test.zip"
check "Ja: the start directory's configuration is used" eval 'run_dir "$WORK/t" 8 > /dev/null'
check "... its unpacker ran" test -e "$MARKER"
stop
finish
