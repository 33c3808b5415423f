#!/usr/bin/env bash
# Archives: F3 on a ZIP unpacks it in a shell window, offers the unpacked files, shows
# the chosen one and deletes the temporary files on request.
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

# With the default VELUTIX.CFG beside the program: its own directory under /tmp, and
# the unpacker lines for Debian's unzip, arj and lha.
DEFAULT_TEMP=/tmp/velutix-tmp
if [ -e "$DEFAULT_TEMP" ]; then
  echo "skip - $DEFAULT_TEMP exists already"
else
  start
  for kind in zip arj lzh; do
    make_archive "$kind" "$WORK/test.$kind"
    open_archive "$WORK/test.$kind"
    check "$kind: the dialog lists the temporary directory" wait_for "$DEFAULT_TEMP/*.*"
    check "$kind: with the unpacked files" shows "║   daten.txt     │"
    check "$kind: both of them" shows "║   liesmich.txt  │"
    keys -l liesmich.txt
    keys Enter
    check "$kind: the chosen file is shown as text" wait_for "Hallo aus dem Archiv"
    check "$kind: the delete question follows" wait_for "Temporäre Dateien löschen?"
    check "$kind: the temporary files are still there" test -f "$DEFAULT_TEMP/liesmich.txt"
    keys Enter
    check "$kind: Ja removes the temporary directory" test ! -e "$DEFAULT_TEMP"
    check "$kind: the text stays on the screen" shows "Hallo aus dem Archiv"
    keys M-F3
  done
  keys F3
  check "the current directory is the one before" wait_for "$WORK/*.*"
  keys Escape
  keys M-x
  check "quits with exit code 0" test "$(wait_exit)" = 0
  stop
fi

# A configuration in the current directory: the unpacker waits a moment after its work,
# so its output can be seen in the window.
TEMP_DIR="$WORK/entpackt"
printf '%s\r\n' "$TEMP_DIR" "sh -c 'unzip -o \"\$0\" -d \"\$1\"; sleep 2'" "" "" "" > "$WORK/VELUTIX.CFG"

HOSTILE="-d x; \$(touch PWNED) 'q' \`touch PWNED\`.zip"
make_archive zip "$WORK/$HOSTILE"
start
open_archive "$WORK/$HOSTILE"
check "the shell window shows its title" wait_for "Entpacke ZIP-Archiv"
check "unzip's output stands inside the frame" wait_for "║ extracting: $TEMP_DIR/liesmich.txt"
check "the desktop's menu bar stays" shows "  ≡  Datei  Fenster"
check "the status line stays" shows " Alt-X Ende  F3 Öffnen"
check "then the dialog on the temporary directory" wait_for "$TEMP_DIR/*.*" 8
check "with the unpacked files" shows "║   liesmich.txt  │"
check "the shell window is gone" not_shows "Entpacke ZIP-Archiv"
keys Escape
check "cancelling the dialog still asks" wait_for "Temporäre Dateien löschen?"
keys M-n
check "Nein keeps the files" test -f "$TEMP_DIR/liesmich.txt" -a -f "$TEMP_DIR/daten.txt"
check "no name acted as shell syntax" test -z "$(find "$WORK" -name PWNED)"
open_archive "$WORK/$HOSTILE"
check "a second run unpacks into the same directory" wait_for "$TEMP_DIR/*.*" 8
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "Ja then removes it" test ! -e "$TEMP_DIR"
check "still no PWNED" test -z "$(find "$WORK" -name PWNED)"
stop

# An unpacker that is not installed: its message shows in the window, the (empty)
# directory is offered all the same, and Ja removes it.
printf '%s\r\n' "$TEMP_DIR" "sh -c 'nicht-vorhandener-entpacker \"\$0\"; sleep 2'" "" "" "" > "$WORK/VELUTIX.CFG"
start
open_archive "$WORK/$HOSTILE"
check "the shell's complaint stands in the window" wait_for "not found"
check "the empty directory is offered" wait_for "$TEMP_DIR/*.*" 8
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "the directory is removed" test ! -e "$TEMP_DIR"
stop
finish
