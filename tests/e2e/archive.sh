#!/usr/bin/env bash
# Archives: F3 on a ZIP unpacks it in a shell window into a directory of the run's own,
# offers the unpacked files, shows the chosen one and removes that directory on request;
# a temporary directory where others could rename a run away is refused, directories
# the unpacker closed are removed for an ordinary user, and a run renamed during the
# unpack keeps its files.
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
check "the desktop's menu bar stays" shows "  ≡  Datei  Suchen  Ansicht  Fenster"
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
check "a file the group may write: no question" eval 'idle && not_shows "Startverzeichnis"'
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

# answer_delete: Esc in the dialog, Ja to the question.
answer_delete() {
  keys Escape
  wait_for "Temporäre Dateien löschen?" 8 || return 1
  keys Enter
}

# zip_tree ARCHIVE: oben.txt, zu/ (mode 000, a file inside, a folder deeper), schreib/
# (mode 0300, a file inside), lesen/ (mode 0500); zip keeps the modes, unzip restores them.
zip_tree() {
  local q="$WORK/quelle"
  mkdir -p "$q/zu/tiefer" "$q/schreib" "$q/lesen"
  printf 'oben\r\n' > "$q/oben.txt"
  printf 'a\r\n' > "$q/zu/a.txt"
  printf 'b\r\n' > "$q/schreib/b.txt"
  printf 'c\r\n' > "$q/lesen/c.txt"
  chmod 000 "$q/zu/tiefer"
  chmod 500 "$q/lesen"
  chmod 000 "$q/zu"
  chmod 300 "$q/schreib"
  (cd "$q" && zip -q -r "$1" .)
  chmod -R u+rwx "$q"
  rm -r "$q"
}

UNZIP="sh -c 'unzip -o \"\$0\" -d \"\$1\"'"

# An unpacker that fails: its output stays in the window under the message, which gives
# its status; the dialog and the question follow. One that succeeds is not told.
config "$WORK/t" "sh -c 'echo Prüfsumme falsch; exit 9'"
start
open_archive "$WORK/test.zip"
check "a failing unpacker is told with its status" wait_for "Fehler (Status 9)!"
check "... in an error box" shows "Fehler"
check "... over its window" shows "Entpacke ZIP-Archiv"
check "... which keeps its output" shows "Prüfsumme falsch"
keys Enter
run=$(run_dir "$WORK/t" 8) || run=""
check "... then the dialog follows" test -n "$run"
check "... and the window is gone" not_shows "Entpacke ZIP-Archiv"
check "... and the question" answer_delete
check "... Ja removes the run" gone "$run"
stop
config "$WORK/t" "sh -c 'echo alles gut; sleep 0.5'"
start
open_archive "$WORK/test.zip"
check "an unpacker that succeeds: the dialog follows" eval 'run_dir "$WORK/t" 8 > /dev/null'
check "... and nothing is told" not_shows "meldete einen Fehler"
answer_delete
stop

# A directory anyone (or the group) may write without the sticky bit: refused as one
# that cannot be entered, and nothing is made in it.
for mode in 777 770; do
  rm -rf "$WORK/offen"
  mkdir "$WORK/offen"
  chmod "$mode" "$WORK/offen"
  config "$WORK/offen" "$UNZIP"
  start
  open_archive "$WORK/test.zip"
  check "mode $mode: refused" wait_for "temporäre Dateien wechseln!"
  check "mode $mode: in an error box" shows "Fehler"
  check "mode $mode: nothing made in it" is_empty_dir "$WORK/offen"
  check "mode $mode: no unpacker ran" not_shows "Entpacke ZIP-Archiv"
  stop
done
chmod 1777 "$WORK/offen"
start
open_archive "$WORK/test.zip"
run=$(run_dir "$WORK/offen" 8) || run=""
check "with the sticky bit: accepted" test -n "$run"
answer_delete
check "... and the run removed" temp_empty "$WORK/offen"
stop

# The run's directory renamed and replaced by a link during the unpack: the files stay
# in the renamed directory, the link's target is untouched.
mkdir "$WORK/opfer"
printf 'eigene Datei\n' > "$WORK/opfer/liesmich.txt"
rm -rf "$WORK/t"
mkdir -m 700 "$WORK/t"
config "$WORK/t" "sh -c 'run=\$(pwd -P); mv \"\$run\" \"\$run.weg\"; ln -s $WORK/opfer \"\$run\"; unzip -o \"\$0\" -d \"\$1\"'"
start
open_archive "$WORK/test.zip"
run_dir "$WORK/t" 8 > /dev/null || true
check "renamed during the unpack: the link's target keeps its file" grep -qx 'eigene Datei' "$WORK/opfer/liesmich.txt"
check "... and gets no other" test "$(ls "$WORK/opfer")" = liesmich.txt
check "... the files are in the renamed directory" eval 'test -f "$WORK"/t/velutix-*.weg/liesmich.txt'
answer_delete
check "... Ja removes nothing through the link" wait_for "Dateien nicht löschen!"
keys Enter
check "... which is still there" test -f "$WORK/opfer/liesmich.txt"
stop
rm -rf "$WORK/t"

# Closed directories as an ordinary user (permissions do not stop root).
# As root, the program runs as nobody, with a configuration and a temporary directory
# of nobody's; any other user is ordinary already.
as_nobody() {
  chown nobody "$WORK/t" "$WORK/VELUTIX.CFG"
  printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "%s" "$@"\n' "$VELUTIX" \
    > "$WORK/als-nobody"
  chmod 755 "$WORK/als-nobody"
  echo "$WORK/als-nobody"
}
if [ "$(id -u)" -ne 0 ] || { id nobody > /dev/null 2>&1 && command -v setpriv > /dev/null; }; then
  chmod 755 "$WORK"
  zip_tree "$WORK/zu.zip"
  chmod 644 "$WORK/zu.zip"
  mkdir -m 700 "$WORK/t"
  config "$WORK/t" "$UNZIP"
  program=$VELUTIX
  [ "$(id -u)" -eq 0 ] && program=$(as_nobody)
  VELUTIX=$program start
  open_archive "$WORK/zu.zip"
  run=$(run_dir "$WORK/t" 8) || run=""
  check "nobody: the archive is unpacked" test -f "$run/oben.txt"
  check "... with a directory of mode 000" test "$(stat -c %a "$run/zu")" = 0
  check "... and one of mode 0300" test "$(stat -c %a "$run/schreib")" = 300
  answer_delete
  check "Ja: no message" wait_for "Alt-X"
  check "... no error" not_shows "nicht löschen"
  check "... and nothing of the run is left" temp_empty "$WORK/t"
  stop
else
  echo "skip - closed directories: no user nobody or no setpriv"
fi
finish
