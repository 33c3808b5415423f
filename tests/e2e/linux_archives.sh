#!/usr/bin/env bash
# Linux archives, unpacked by the program itself: F3 recognises them by their first bytes
# whatever their names, a notice shows how far unpacking has come and Esc stops it, the
# dialog offers the run's directory, the chosen file is shown, Ja removes the run. A
# damaged archive tells so once; a ZIP goes to the program itself when no ZIP unpacker
# is configured.
source "$(dirname "$0")/lib.sh"

# config ZIPCOMMAND: VELUTIX.CFG in the start directory, the run directories in $WORK/t.
config() { printf '%s\r\n' "$WORK/t" "$1" "" "" "" > "$WORK/VELUTIX.CFG"; }

open_archive() {
  keys F3
  wait_for "Datei öffnen" || true
  keys -l "$1"
  keys Enter
}

# shows_and_removes NAME FILE TEXT: the dialog on a run's directory, FILE (a path in it)
# typed and shown with TEXT, then Ja removes the run.
shows_and_removes() {
  local run
  run=$(run_dir "$WORK/t" 8) || return 1
  keys -l "$2"
  keys Enter
  wait_for "$3" || return 1
  wait_for "Temporäre Dateien löschen?" || return 1
  keys Enter
  gone "$run" && shows "$3"
}

mkdir -p "$WORK/q/usr/share/doc/t" "$WORK/q/DEBIAN"
printf 'Hallo aus dem Paket\n' > "$WORK/q/usr/share/doc/t/liesmich.txt"
printf 'Package: t\nVersion: 1\nArchitecture: all\nMaintainer: t <t@t>\nDescription: ein Test\n' \
  > "$WORK/q/DEBIAN/control"
dpkg-deb --root-owner-group -b "$WORK/q" "$WORK/paket.deb" > /dev/null
mkdir "$WORK/s"
printf 'Hallo aus 7z\n' > "$WORK/s/sieben.txt"
(cd "$WORK/s" && 7z a -bd "$WORK/sieben.7z" sieben.txt > /dev/null)
printf 'Hallo aus der CD\n' > "$WORK/s/cd.txt"
genisoimage -quiet -R -o "$WORK/abbild.dat" "$WORK/s/cd.txt"
printf 'Hallo aus dem ZIP\n' > "$WORK/s/zip.txt"
(cd "$WORK/s" && zip -q "$WORK/gepackt.zip" zip.txt)

config ""
start
open_archive "$WORK/paket.deb"
check "a .deb: its data and control unpacked" shows_and_removes deb usr/share/doc/t/liesmich.txt "Hallo aus dem Paket"
open_archive "$WORK/paket.deb"
check "... the control files in DEBIAN" shows_and_removes deb DEBIAN/control "Description: ein Test"
open_archive "$WORK/sieben.7z"
check "a 7z" shows_and_removes 7z sieben.txt "Hallo aus 7z"
open_archive "$WORK/abbild.dat"
check "an ISO image under another name" shows_and_removes iso cd.txt "Hallo aus der CD"
open_archive "$WORK/gepackt.zip"
check "a ZIP with no ZIP unpacker configured" shows_and_removes zip zip.txt "Hallo aus dem ZIP"
check "no shell window was opened" not_shows "Entpacke ZIP-Archiv"
stop

# Many files: the notice counts entries and bytes, Esc stops, what was unpacked is offered.
python3 - "$WORK/viele.tar.gz" <<'PY'
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w:gz", compresslevel=1) as tar:
    for n in range(60000):
        data = (b"Zeile %d\n" % n) * 50
        info = tarfile.TarInfo("d%d/f%d.txt" % (n // 500, n))
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
PY
# damaged: the first half of a .tar.gz.
python3 - "$WORK/s" "$WORK/kaputt.tgz" <<'PY'
import io, os, sys, tarfile
buf = io.BytesIO()
with tarfile.open(fileobj=buf, mode="w:gz") as tar:
    tar.add(os.path.join(sys.argv[1], "sieben.txt"), "erst.txt")
    data = os.urandom(200000)
    info = tarfile.TarInfo("gross.bin"); info.size = len(data)
    tar.addfile(info, io.BytesIO(data))
open(sys.argv[2], "wb").write(buf.getvalue()[: len(buf.getvalue()) // 2])
PY
config "unzip -o"
start
open_archive "$WORK/viele.tar.gz"
check "a notice while unpacking" wait_for "Entpacke..."
check "... with the entries" wait_for " Einträge"
check "... and the bytes" eval 'shows " KB" || shows " MB"'
keys Escape
run=$(run_dir "$WORK/t" 8) || run=""
check "Esc stops and the dialog follows" test -n "$run"
count=$(find "$run" -type f | wc -l)
check "... with what was unpacked ($count files)" test "$count" -gt 0 -a "$count" -lt 60000
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "... and Ja removes it" gone "$run"
open_archive "$WORK/kaputt.tgz"
check "a damaged archive is told" wait_for "Das Archiv ist beschädigt!"
keys Enter
run=$(run_dir "$WORK/t" 8) || run=""
check "... then the dialog offers what stood before the damage" test -f "$run/erst.txt"
keys Escape
wait_for "Temporäre Dateien löschen?" || true
keys Enter
check "... and Ja removes it" gone "$run"
printf 'nur Text\n' | gzip > "$WORK/text.gz"
open_archive "$WORK/text.gz"
check "a compressed text is no archive" eval 'sleep 0.5; not_shows "Temporäre Dateien" && ! ls "$WORK/t" | grep -q velutix-'
stop
finish
