#!/usr/bin/env bash
# PCX pictures through F3 on each adapter.
source "$(dirname "$0")/lib.sh"

SAMPLE="$(dirname "$0")/../../samples/BILD.PCX"
cp "$SAMPLE" "$WORK/bild.pcx"
ppmrainbow -width=640 -height=480 red blue green 2>/dev/null | pnmquant 16 2>/dev/null | ppmtopcx -planes=4 > "$WORK/bunt.pcx" 2>/dev/null
printf 'kurz' > "$WORK/kurz.pcx"

start VELUTIX_SNAPSHOT="$WORK/snap.ppm" --
show_picture bild.pcx
check "the picture takes the terminal" eval 'eventually test -s "$WORK/snap.ppm" && not_shows "Alt-X Ende"'
check "VGA 256 colours: 320 x 200" test "$(ppm_size "$WORK/snap.ppm")" = "320 200"
tmx send-keys -t "$SESSION" -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d
keys F1
check "a mouse click does not end it: the key after it does" wait_for "Alt-X Ende"
check "... and is not kept: no About box, F3 opens the dialog" eval 'keys F3 && wait_for "Datei öffnen" && not_shows "Velutix V3.0"'
keys Escape
check "a key brings the desktop back whole" wait_for "Alt-X Ende"
check "... with its menu bar" shows "≡  Datei  Suchen  Ansicht  Fenster"
show_picture bunt.pcx
check "VGA 16 colours: 640 x 480" test "$(ppm_size "$WORK/snap.ppm")" = "640 480"
keys Enter
show_picture kurz.pcx
check "a file under 128 bytes" wait_for "Lesefehler beim Lesen der Datei!"
keys Enter
stop

start VELUTIX_VIDEO=ega --
show_picture bild.pcx
check "EGA refuses 256 colours" wait_for "Unterstützte Grafikkarte für"
keys Enter
check "the desktop stays" shows "Alt-X Ende"
stop

start VELUTIX_VIDEO=cga --
show_picture bunt.pcx
check "CGA is refused" wait_for "Ununterstützte Grafikkarte!"
stop

start VELUTIX_VIDEO=hercules VELUTIX_SNAPSHOT="$WORK/herc.ppm" --
show_picture bunt.pcx
check "Hercules: a dithered 720 x 348 picture" test "$(ppm_size "$WORK/herc.ppm")" = "720 348"
keys Enter
check "back on the desktop" wait_for "Alt-X Ende"
keys M-x
check "quits with 0" test "$(wait_exit)" = 0

# A program whose picture module is missing says so on the picture's screen.
mkdir "$WORK/alone" && cp "$VELUTIX" "$(dirname "$VELUTIX")/VELUTIX.CFG" "$WORK/alone/"
VELUTIX="$WORK/alone/velutix" start --
show_picture bild.pcx
check "a missing picture module is named" wait_for "Kann Bildausgabe velutix-chafa.so nicht laden!"
keys Enter
check "the desktop comes back" wait_for "Alt-X Ende"
stop
finish
