#!/usr/bin/env bash
# At home on Linux: options, a pipe on standard input, a directory as argument, and the
# program installed elsewhere with its manual pages.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$VELUTIX")

out=$("$VELUTIX" --help; echo "rc=$?")
check "--help: the help text, exit code 0" eval 'grep -qxF "VELUTIX V3.0    Multifile-Dateilister" <<<"$out" && tail -1 <<<"$out" | grep -qx rc=0'
short=$("$VELUTIX" -h)
check "-h the same" grep -qF "Syntax:  VELUTIX" <<<"$short"
check "--version: one line" test "$("$VELUTIX" --version)" = "velutix 3.0"
err=$("$VELUTIX" --frobnicate 2>&1 >/dev/null; echo "rc=$?")
check "--frobnicate: a German error and exit code 2" eval 'grep -q "^velutix: Unbekannte Option --frobnicate" <<<"$err" && tail -1 <<<"$err" | grep -qx rc=2'
lists_linux_options() {
  local option
  for option in "  -h, --help " "  --version " "  -  " "  --  " "  VELUTIX_LIMITS=dos " "  VELUTIX_LIMITS=none "; do
    grep -qF -- "$option" <<<"$1" || return 1
  done
}
check "--help: the help text, then the Linux options" eval 'grep -qF "Beispiel: VELUTIX *.TXT" <<<"$out" && lists_linux_options "$out"'
err=$("$VELUTIX" notiz.txt -x 2>&1; echo "rc=$?")
check "-x after a file name: one line on standard error, exit code 2" \
  test "$err" = $'velutix: Unbekannte Option -x (Hilfe: velutix --help)\nrc=2'
check "the help text onto a full disk: exit code 1" eval '! "$VELUTIX" "/?" > /dev/full; test "$("$VELUTIX" "/?" > /dev/full; echo $?)" = 1'

# start_piped COMMAND: the program at the end of a pipe in the pane.
start_piped() {
  rm -f "$WORK/rc"
  tmx kill-server 2>/dev/null || true
  starts=$((starts + 1))
  SOCKET="velutix-e2e-$$-$starts"
  tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 "sh -c \"cd '$WORK' && $1 | '$VELUTIX'; echo \\\$? > '$WORK/rc'\"; sleep 30"
  wait_for "Alt-X" || true
}
start_piped "seq 1 300"
check "seq 1 300 | velutix: a window (Standardeingabe)" wait_for "(Standardeingabe)"
check "... from line 1" shows "║1 "
keys C-PgDn
check "... to line 300" wait_for "║300 "
keys F3
check "... F3 works, the keyboard comes from the terminal" wait_for "Datei öffnen"
keys Escape
keys M-x
check "... and Alt-X" test "$(wait_exit)" = 0
stop

printf 'Die Datei namens -x\n' > "$WORK/-x"
start -- -- -x
check "-- -x: -x is a file name" wait_for "Die Datei namens -x"
stop
start -- /usr/share
check "velutix /usr/share: the file dialog on it" wait_for "/usr/share/*.*"
stop
start -- /no/such/dir
check "a missing directory: the message as before" eval 'wait_for "Kann Datei" && shows "/NO/SUCH/DIR"'
stop

P="$WORK/P"
cmake --install "$BUILD" --prefix "$P" > /dev/null
check "installed: the program, its picture and codec modules and its configuration in lib/velutix" \
  test -x "$P/lib/velutix/velutix" -a -f "$P/lib/velutix/velutix-chafa.so" -a -f "$P/lib/velutix/velutix-codecs.so" \
  -a -f "$P/lib/velutix/VELUTIX.CFG"
check "... a link in bin" test "$(readlink "$P/bin/velutix")" = ../lib/velutix/velutix
check "... the manual pages" test -f "$P/share/man/man1/velutix.1.gz" -a -f "$P/share/man/de/man1/velutix.1.gz"
check "... the READMEs" test -f "$P/share/doc/velutix/README.md"
check "the manual page renders without warnings" eval 'test -z "$(man --warnings -l "$P/share/man/man1/velutix.1.gz" 2>&1 >/dev/null)"'
check "... the German one too" eval 'test -z "$(man --warnings -l "$P/share/man/de/man1/velutix.1.gz" 2>&1 >/dev/null)"'
check "lexgrog reads both" eval 'lexgrog "$P/share/man/man1/velutix.1.gz" "$P/share/man/de/man1/velutix.1.gz" > /dev/null'
mkdir "$WORK/anderswo"
printf 'Hallo aus dem Archiv\n' > "$WORK/anderswo/inhalt.txt"
(cd "$WORK/anderswo" && zip -q archiv.zip inhalt.txt && rm inhalt.txt)
VELUTIX="$P/bin/velutix" start
check "the installed program, started elsewhere: no configuration message" eval 'idle && not_shows "Konfigurationsdatei"'
keys F3
keys -l "$WORK/anderswo/archiv.zip"
keys Enter
check "... F3 on a ZIP unpacks it" eval 'run_dir /tmp > /dev/null && shows "inhalt.txt"'
stop
printf 'Hallo aus gzip\n' | gzip > "$WORK/anderswo/notiz.gz"
VELUTIX="$P/bin/velutix" start -- "$WORK/anderswo/notiz.gz"
check "... a gzip file shows its text through the installed codec module" wait_for "Hallo aus gzip" 3
stop

finish
