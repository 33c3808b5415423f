#!/usr/bin/env bash
# A picture in a real sixel terminal: xterm as a VT340 under a virtual X server shows a
# test frame whole, in its proportions, every row of it on screen (a sixel image that
# reached the last row would make the terminal scroll its top row away).
source "$(dirname "$0")/lib.sh"

for tool in Xvfb xterm xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "skip - $tool is missing (scripts/install-deps.sh test installs it)"; exit 0; }
done

# The frame: grey, with a corner square of its own colour in each corner.
frame=$WORK/RAHMEN.PNG
convert -size 400x300 'xc:rgb(128,128,128)' \
  -fill red -draw 'rectangle 0,0 39,39' -fill lime -draw 'rectangle 360,0 399,39' \
  -fill blue -draw 'rectangle 0,260 39,299' -fill yellow -draw 'rectangle 360,260 399,299' "$frame"

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 number <&"$displayfd" || { echo "FAIL - Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
mkdir -p "$WORK/temp"
xterm -ti vt340 -geometry 100x30+0+0 -bg black -fg white -xrm 'XTerm*numColorRegisters: 256' \
  -xrm 'XTerm*allowSendEvents: true' -e env TEMP="$WORK/temp" TMP="$WORK/temp" "$VELUTIX" &
xterm_pid=$!
trap 'kill "$xterm_pid" "$xvfb" 2>/dev/null || true; cleanup' EXIT
window=$(timeout 10 xdotool search --sync --class xterm 2>/dev/null | head -1)
xkeys() { xdotool "$@" 2>/dev/null || true; sleep 0.5; }

# shot: the xterm's part of the screen, in $WORK/shot.png.
shot() { import -window root -crop 604x394+0+0 +repage "$WORK/shot.png"; }
# colour_box COLOUR: the width and height of the part of the shot in that colour.
colour_box() { convert "$WORK/shot.png" -fuzz 25% -fill black +opaque "$1" -trim -format '%w %h\n' info:; }
picture_shown() { shot && [ "$(colour_box red)" != "1 1" ]; }

sleep 1
xkeys key --window "$window" F3
xkeys type --window "$window" "$frame"
xkeys key --window "$window" Return
check "the picture is shown" eventually picture_shown
sleep 1
shot
read -r width height x y < <(convert "$WORK/shot.png" -bordercolor black -border 1 -fuzz 5% -trim -format '%w %h %X %Y\n' info: | tr -d +)
echo "     the picture: ${width}x$height at $x,$y"
check "in its proportions, 4:3" test $((width * 300 * 100 / (height * 400))) -ge 98 -a $((width * 300 * 100 / (height * 400))) -le 102
check "off the last row" test $((y + height)) -le $((2 + 29 * 13))

# Each corner square: square, a tenth of the picture's width, and the top ones as high
# as the bottom ones: no row of the picture lost.
declare -A side
for colour in red lime blue yellow; do
  read -r w h < <(colour_box "$colour")
  side[$colour]="$w $h"
  check "the $colour corner square is square (${w}x$h)" test $((w - h)) -ge -2 -a $((w - h)) -le 2
  check "the $colour corner square is a tenth of the width" test $((w * 10 - width)) -ge -20 -a $((w * 10 - width)) -le 20
done
check "the top squares are as high as the bottom ones" test "${side[red]#* }" = "${side[blue]#* }" -a "${side[lime]#* }" = "${side[yellow]#* }"

# Beside ImageMagick's scaling of the frame to the size shown.
convert "$WORK/shot.png" -crop "${width}x$height+$((x - 1))+$((y - 1))" +repage "$WORK/shown.png"
convert "$frame" -resize "${width}x$height!" "$WORK/scaled.png"
error=$( (compare -metric RMSE "$WORK/shown.png" "$WORK/scaled.png" null: 2>&1 || true) | sed -E 's/.*\((.*)\).*/\1/')
echo "     difference to ImageMagick's scaling (RMSE): $error"
check "as ImageMagick scales the frame" awk -v e="$error" 'BEGIN { exit !(e < 0.08) }'

xkeys key --window "$window" Return
xkeys key --window "$window" alt+x
check "the program ends" eventually bash -c "! kill -0 $xterm_pid 2>/dev/null"
finish
