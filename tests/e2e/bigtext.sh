#!/usr/bin/env bash
# Text windows over texts of any size: every line there, the end at once, lines
# appended while the window is open, and long lines kept whole: without the limits, and
# in Linux form under them.
source "$(dirname "$0")/lib.sh"

seq -f 'Zeile %g' 1 100000 > "$WORK/hundert.txt"
printf 'erste\nzweite\n' > "$WORK/log.txt"
{ head -c 2990 /dev/zero | tr '\0' 'x'; printf 'SCHLUSS!!!\n'; } > "$WORK/breit.txt"
{ head -c 2990 /dev/zero | tr '\0' 'x'; printf 'SCHLUSS!!!\r\n'; } > "$WORK/breit-dos.txt"

start -- hundert.txt
check "the first screen" shows "║Zeile 1 "
keys C-PgDn
check "Ctrl-PgDn: the last line of 100,000" wait_for "║Zeile 100000 "
keys PgUp
check "PgUp from the end" shows "║Zeile 99960 "
check "no notice of a line cap" not_shows "zu lang"
keys C-PgUp C-g
wait_for "Gehe zu" || true
keys 77777 Enter
check "go to line 77,777" wait_for "║Zeile 77777 "
stop

start -- log.txt
check "a log of two lines" shows "║zweite "
printf 'dritte\n' >> "$WORK/log.txt"
keys C-PgDn
check "a line appended appears at Ctrl-PgDn" wait_for "║dritte "
printf 'vierte\n' >> "$WORK/log.txt"
keys Down
check "... and scrolling down past the last line" wait_for "║vierte "
stop

start VELUTIX_LIMITS=none -- breit.txt
keys End
check "without the limits a 3,000-character line is whole" wait_for "SCHLUSS!!!"
stop

start -- breit.txt
keys End
check "a Linux-form line is whole under the DOS limits too" wait_for "SCHLUSS!!!"
keys Home C-PgUp F7
wait_for "Suchtext" || true
keys -l "SCHLUSS"
keys Enter
check "... and F7 finds the text at its end" wait_for "xxxSCHLUSS"
check "... with no message" not_shows "nicht gefunden"
stop

start -- breit-dos.txt
keys End
check "the DOS limits still cut a DOS line at 255 characters" not_shows "SCHLUSS"
check "... showing its x up to there" shows "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
stop

finish
