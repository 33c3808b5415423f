#!/usr/bin/env bash
# Escape sequences, C0 and C1 controls (raw and UTF-8 encoded), overlong and invalid
# UTF-8 in file contents and file names: the terminal receives none of them raw, and
# names are shown cleaned in titles, lists and messages.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fixtures/hostile_lib.sh"

# The markers: an OSC title, a screen clear with a tail no drawing produces, C1 CSI raw,
# UTF-8 encoded and as an overlong ESC; then BEL, BS, DEL, NUL and invalid UTF-8.
printf 'A\033]0;PWNED\007B\033[2JQZX C\2332JQZX D\302\2332JQZX E\300\233[2JQZX F\007\010\177\000G\377\376\303(H\r\n' \
  > "$WORK/inhalt.txt"
NAMES=($'n\033]0;PWNED\007.txt' $'c\2332JQZX.txt' $'u\302\233[2JQZX.txt' $'o\300\233[2JQZX.txt'
  $'i\377\376.txt' $'\033[2JQZX.txt' 'w日本.txt' $'e\314\201.txt')
mkdir "$WORK/namen"
for name in "${NAMES[@]}"; do printf 'x\r\n' > "$WORK/namen/$name"; done
mkfifo "$WORK/"$'f\033]0;PWNED\007.fifo'
: > "$WORK/lpt"

NBSP=$(printf '\302\240')
record
start "VELUTIX_PRINTER=$WORK/lpt" -- inhalt.txt $'f\033]0;PWNED\007.fifo' "${NAMES[@]/#/namen/}"

# In a message and the window titles: control bytes and bytes that are not UTF-8 as their
# CP437 glyphs.
check "message: the name with its controls as glyphs" message "Kann Datei F←]0;PWNED•.FIFO"
check "title: ESC and BEL as glyphs" wait_for " NAMEN/N←]0;PWNED•.TXT "
check "title: raw C1 as its CP437 glyph" shows " NAMEN/C¢2JQZX.TXT "
check "title: invalid UTF-8 as CP437 glyphs" shows " NAMEN/I$NBSP■.TXT "
check "title: an ESC at the start as its glyph" shows " NAMEN/←[2JQZX.TXT "
check "title: the overlong ESC as two glyphs" shows " NAMEN/O└¢[2JQZX.TXT "

# In the text window: every byte as its glyph, nothing swallowed.
press M-1
check "text: the markers as glyphs" wait_for "║A←]0;PWNED•B←[2JQZX C¢2JQZX D┬¢2JQZX E└¢[2JQZX F•◘⌂ G$NBSP■├(H"

# In the dialog's list and information pane: names with wide and combining characters
# keep the columns in place.
through F3 "$WORK/namen/*.txt"
check "list: names cleaned" wait_for "   n←]0;PWNED•.t…│"
check "list: a wide character in two cells" shows "│ w日本.txt "
check "list: a combining character joined to its letter" shows " é.txt "
check "list: every row keeps its width" rows_full_width
# The list runs ../, ←[2J…, c…, e…, i…, n…: five steps down to the OSC name.
press Tab
for ((i = 0; i < 5; i++)); do press Down; done
check "information pane: the focused name shown cleaned" wait_for "║ n←]0;PWNED•.txt "
press Escape
wait_gone "Datei öffnen"

# In the hex window: title and character column.
pick C-F3 "$WORK/namen/?[2J*" "←[2JQZX.txt"
check "hex title: cleaned" wait_for "Hexadezimal: ${WORK^^}/NAMEN/←[2JQZX.TXT"
press M-F3
through C-F3 "$WORK/inhalt.txt"
check "hex: the bytes as glyphs" wait_for "A←]0;PWNED•B←[2J"
press M-F3

# In the print message.
pick F4 "$WORK/namen/n*" "n←]0;PWNED•.t…"
check "print message: the name cleaned" wait_for "/NAMEN/N←]0;PWNE"
check "... to its end" shows "D•.TXT wurde gedruckt!"
dismiss "gedruckt!"

check "the program answers" answers
check "the program quits" quits
check "the terminal received nothing raw" terminal_clean
stop
finish
