#!/usr/bin/env bash
# scripts/run.sh started from another directory: the files named are found from there,
# the sample file is opened only when none is named.
source "$(dirname "$0")/lib.sh"

BUILD=$(cd "$(dirname "$VELUTIX")" && pwd)
RUN="$(cd "$(dirname "$0")/../.." && pwd)/scripts/run.sh"

# The repository has a README.md and a samples/LIESMICH.TXT of its own; the caller's
# directory has only the README.
printf 'Die README des Aufrufers\n' > "$WORK/README.md"
VELUTIX=$RUN start VELUTIX_BUILD_DIR="$BUILD" -- README.md samples/LIESMICH.TXT
check "a name the caller's directory lacks is not looked for in the repository" \
  eval 'wait_for "Kann Datei SAMPLES/LIESMICH.TXT" 60 && shows "nicht öffnen!"'
keys Enter
check "README.md from the caller's directory" wait_for "Die README des Aufrufers"
check "... and no sample file" not_shows "Willkommen!"
keys M-x
check "... Alt-X ends with exit code 0" test "$(wait_exit)" = 0
stop

VELUTIX=$RUN start VELUTIX_BUILD_DIR="$BUILD" --
check "no file named: the sample file" wait_for "Willkommen! Dies ist eine Beispieldatei" 60
keys M-x
check "... Alt-X ends with exit code 0" test "$(wait_exit)" = 0
stop
finish
