#!/usr/bin/env bash
# Text as Linux writes it: tabs, wide characters and the overstrike of man pages in text
# windows, and DOS files still shown with their glyphs.
source "$(dirname "$0")/lib.sh"

printf 'a\tb\tc\n12345678\tx|\n' > "$WORK/tabs.txt"
printf 'a\tb\tc\r\n12345678\tx|\r\n' > "$WORK/dos.txt"
printf '日本語ABC|\nA😀B|\n' > "$WORK/wide.txt"
printf 'N\bNA\bAM\bME\bE _\bu_\bn_\bt_\be_\br\n' > "$WORK/man.txt"

# column_of TEXT: the screen column (in cells) just after TEXT on the first row holding it.
column_of() {
  screen | python3 -c 'import sys, unicodedata
text = sys.argv[1]
for row in sys.stdin.read().split("\n"):
    if text in row:
        head = row[:row.index(text) + len(text)]
        print(sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in head))
        break' "$1"
}

# looks_of TEXT: the foreground colour of each character of TEXT where it first stands on
# the screen, and "u" after it where it is underlined (from capture-pane -e).
looks_of() {
  screen_colours | python3 -c 'import re, sys
text = sys.argv[1]
fg, ul = "39", False  # the colours carry on from row to row
for row in sys.stdin.read().split("\n"):
    shown = []
    for sgr, ch in re.findall(r"\x1b\[([0-9;]*)m|(.)", row):
        if ch:
            shown.append((ch, fg + ("u" if ul else "")))
            continue
        for p in (sgr or "0").split(";"):
            n = int(p or 0)
            if n == 0: fg, ul = "39", False
            elif n == 4: ul = True
            elif n == 24: ul = False
            elif 30 <= n <= 37 or 90 <= n <= 97: fg = str(n)
    chars = "".join(c for c, _ in shown)
    if text in chars:
        at = chars.index(text)
        print(" ".join(look for _, look in shown[at:at + len(text)]))
        break' "$1"
}

start -- tabs.txt
check "tabs: to the next multiple of 8" shows "║a       b       c "
check "... a tab after 8 characters" shows "║12345678        x|"
stop

start -- dos.txt
check "CR LF file: tabs as their glyphs" shows "║a○b○c "
check "... and not expanded" shows "║12345678○x| "
stop

start -- wide.txt
check "wide text: 日本語ABC| keeps the | in its column" eval '[ "$(column_of "日本語ABC|")" = 11 ]'
check "... and A😀B| too" eval '[ "$(column_of "A😀B|")" = 6 ]'
check "... the frame's right edge in its place" eval '[ "$(column_of "日本語ABC|                                                                    ▲")" = 80 ]'
stop

start -- man.txt
check "overstrike: the letters once" shows "║NAME unter "
# The bold letters in the window's bright text colour (97 on blue), the underlined ones
# underlined, the blank between them in the normal text colour (93).
check "... NAME bold, unter underlined, the blank plain" eval '[ "$(looks_of "NAME unter")" = "97 97 97 97 93 93u 93u 93u 93u 93u" ]'
stop

finish
