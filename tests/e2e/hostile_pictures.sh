#!/usr/bin/env bash
# PCX files with header fields at their extremes, cut after the header, with runs that
# cross line, plane and block ends, on each adapter: F3 shows either the picture or the
# message, and the desktop comes back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fixtures/hostile_lib.sh"

mkdir "$WORK/pcx"
python3 "$FIXTURES/make_pcx.py" "$WORK/pcx"
SNAPSHOT=$WORK/snapshot.ppm

# snapshot_written: waits for the snapshot of the picture shown.
snapshot_written() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ -s "$SNAPSHOT" ] && return 0
    sleep 0.1
  done
  return 1
}

# shown NAME: the picture takes the screen (and is written to the snapshot); a key
# brings the desktop back.
shown() {
  rm -f "$SNAPSHOT"
  through F3 "$WORK/pcx/$1.pcx" && wait_gone "Alt-X Ende" && snapshot_written &&
    press Space && wait_for "Alt-X Ende" && shows "░░░░░░░░"
}

# refused NAME TEXT: a message box instead; the display is not touched.
refused() {
  rm -f "$SNAPSHOT"
  through F3 "$WORK/pcx/$1.pcx" && message "$2" && test ! -e "$SNAPSHOT"
}

# expected ADAPTER KIND: what the adapter makes of a file of this kind; "shown" or the
# message.
expected() {
  case $1:$2 in
    *:short) echo "Lesefehler beim Lesen der Datei!" ;;
    *:bad) echo "Ununterstütztes PCX-Format!" ;;
    cga:*) echo "Ununterstützte Grafikkarte!" ;;
    ega:256) echo "Unterstützte Grafikkarte für dieses" ;;
    *) echo shown ;;
  esac
}

for adapter in vga ega hercules cga; do
  start "VELUTIX_VIDEO=$adapter" "VELUTIX_SNAPSHOT=$SNAPSHOT" --
  for file in "$WORK"/pcx/*.pcx; do
    name=$(basename "$file" .pcx)
    outcome=$(expected "$adapter" "${name%%-*}")
    # The full table on VGA; the other adapters take one file of each kind and the
    # pictures whose fields test their own writers' limits.
    [ "$adapter" = vga ] || [[ $name = *-ok || $name = short-127 || $name = bad-all-ff ]] ||
      { [ "$outcome" = shown ] && [ "$adapter" = hercules ]; } || continue
    if [ "$outcome" = shown ]; then
      check "$adapter: $name shown, the desktop back" shown "$name"
    else
      check "$adapter: $name refused with \"$outcome\"" refused "$name" "$outcome"
    fi
  done
  check "$adapter: the program answers" answers
  check "$adapter: and quits" quits
  stop
done
finish
