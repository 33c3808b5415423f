#!/usr/bin/env bash
# Archives and permissions: a temporary directory where others could rename a run away
# is refused, directories the unpacker closed are removed for an ordinary user, and a
# run renamed during the unpack keeps its files.
source "$(dirname "$0")/lib.sh"

open_archive() {
  keys F3
  wait_for "Datei öffnen" || true
  keys -l "$1"
  keys Enter
}

# config TEMPDIR ZIPCOMMAND: VELUTIX.CFG in the start directory.
config() { printf '%s\r\n' "$1" "$2" "" "" "" > "$WORK/VELUTIX.CFG"; }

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

printf 'Hallo\r\n' > "$WORK/liesmich.txt"
(cd "$WORK" && zip -q test.zip liesmich.txt)
UNZIP="sh -c 'unzip -o \"\$0\" -d \"\$1\"'"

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
