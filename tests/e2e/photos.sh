#!/usr/bin/env bash
# PNG, JPEG, GIF, BMP and WebP pictures through F3, shown in block symbols in tmux.
source "$(dirname "$0")/lib.sh"

convert-im6.q16 -size 160x90 gradient:yellow-navy "$WORK/wide.png"
convert-im6.q16 "$WORK/wide.png" "$WORK/foto.jpg"
printf 'kein Bild\n' > "$WORK/falsch.gif"

start VELUTIX_SNAPSHOT="$WORK/snap.ppm" --
show_picture wide.png
check "the picture takes the terminal" eval 'eventually test -s "$WORK/snap.ppm" && not_shows "Alt-X Ende"'
check "... drawn in block symbols" eventually bash -c "tmux -S '$WORK/.tmux/$SOCKET' capture-pane -t '$SESSION' -p | grep -q '[▀▄█▌▐]'"
check "the snapshot has the picture's own size" test "$(ppm_size "$WORK/snap.ppm")" = "160 90"
keys Enter
check "a key brings the desktop back" wait_for "Alt-X Ende"
check "... with its menu bar" shows "≡  Datei  Suchen  Ansicht  Fenster"
rm -f "$WORK/snap.ppm"
show_picture foto.jpg
check "a JPEG shows too" eval 'eventually test -s "$WORK/snap.ppm" && not_shows "Alt-X Ende"'
keys Space
check "back again" wait_for "Alt-X Ende"
show_picture falsch.gif
check "a text named .gif is refused with one box" wait_for "Bilddatei kann nicht gelesen"
keys Enter
check "the desktop stays as it was" wait_for "Alt-X Ende"
check "... without the box" not_shows "Bilddatei kann nicht"
keys M-x
check "quits with 0" test "$(wait_exit)" = 0
stop

# A picture picked among an archive's unpacked files is shown as a picture.
(cd "$WORK" && zip -q bilder.zip wide.png)
start VELUTIX_SNAPSHOT="$WORK/archiv.ppm" --
keys F3; wait_for "Datei öffnen" || true
keys -l "$WORK/bilder.zip"; keys Enter
check "the unpacked picture is offered" wait_for "wide.png"
keys -l wide.png; keys Enter; sleep 0.7
check "... and shown as a picture" test "$(ppm_size "$WORK/archiv.ppm")" = "160 90"
keys Enter
check "the delete question follows" wait_for "Temporäre Dateien löschen?"
keys Enter
check "back on the desktop" wait_for "Alt-X Ende"
stop
finish
