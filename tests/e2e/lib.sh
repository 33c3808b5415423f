# Helpers for end-to-end tests: the built program runs in a detached tmux session of its
# own (80 x 25 unless told), keys go in with send-keys, the screen comes back with
# capture-pane.
set -euo pipefail

VELUTIX=${VELUTIX:?path of the velutix binary}
WORK=$(mktemp -d)
SOCKET="velutix-e2e-$$-0"
starts=0
SESSION=e2e
failures=0

# The servers' sockets lie in $WORK, so that they go with it.
mkdir "$WORK/.tmux"
tmx() { tmux -S "$WORK/.tmux/$SOCKET" "$@"; }

cleanup() {
  tmx kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# start [env assignments...] -- [arguments...]: starts the program in $WORK; its exit
# code lands in $WORK/rc when it ends.
start() {
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  # The run's own temporary directory for "\$TEMP" and "\$TMP".
  mkdir -p "$WORK/temp"
  local cmd="cd '$WORK' && env TEMP='$WORK/temp' TMP='$WORK/temp' ${envs[*]:-} '$VELUTIX'"
  local a
  for a in "$@"; do cmd+=" '$a'"; done
  cmd+="; echo \$? > '$WORK/rc'"
  rm -f "$WORK/rc"
  # A server of its own for every start: a server still shutting down is never reused.
  tmx kill-server 2>/dev/null || true
  starts=$((starts + 1))
  SOCKET="velutix-e2e-$$-$starts"
  tmx -f /dev/null new-session -d -s "$SESSION" -x "${COLS:-80}" -y "${ROWS:-25}" "sh -c \"$cmd\"; sleep 30"
  wait_for "Alt-X" || true
  answer_config_question
}

# A VELUTIX.CFG of the test's own in $WORK is asked about at start-up: answered with
# CFG_ANSWER (Enter, the default: "Ja"; "none" leaves the question standing).
answer_config_question() {
  [ -f "$WORK/VELUTIX.CFG" ] && [ "${CFG_ANSWER:-Enter}" != none ] || return 0
  wait_for "Startverzeichnis" 3 || return 0
  keys "${CFG_ANSWER:-Enter}"
}

# run_dir DIR [seconds]: waits for the file dialog on a run's own directory inside DIR;
# prints that directory's name.
run_dir() {
  local limit=${2:-5} i found
  for ((i = 0; i < limit * 10; i++)); do
    found=$(screen | grep -oE -- "$1/velutix-[a-z0-9]{6}/\*\.\*" | head -n 1)
    [ -n "$found" ] && { echo "${found%/\*.\*}"; return 0; }
    sleep 0.1
  done
  return 1
}

# eventually COMMAND...: COMMAND succeeds within two seconds.
eventually() {
  local i
  for ((i = 0; i < 20; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# gone PATH: PATH no longer exists, within two seconds.
gone() { eventually test ! -e "$1"; }

# temp_empty DIR: the configured temporary directory holds nothing (no run left a
# trace), within two seconds.
is_empty_dir() { [ -d "$1" ] && [ -z "$(ls -A "$1")" ]; }
temp_empty() { eventually is_empty_dir "$1"; }

keys() { tmx send-keys -t "$SESSION" "$@"; sleep 0.3; }
screen() { tmx capture-pane -t "$SESSION" -p; }
screen_colours() { tmx capture-pane -t "$SESSION" -p -e; }

# wait_for TEXT [seconds]: waits until TEXT stands on the screen.
wait_for() {
  local text=$1 limit=${2:-5} i
  for ((i = 0; i < limit * 10; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}

# wait_exit [seconds]: waits until the program has ended; prints its exit code.
wait_exit() {
  local limit=${1:-5} i
  for ((i = 0; i < limit * 10; i++)); do
    [ -s "$WORK/rc" ] && { cat "$WORK/rc"; return 0; }
    sleep 0.1
  done
  echo "timeout"
}

# velutix_pid: the process of the program started in $WORK.
velutix_pid() {
  local pid
  for pid in $(pgrep -f "^$VELUTIX"); do
    case "$(readlink "/proc/$pid/cwd")/" in "$WORK"/*) echo "$pid"; return ;; esac
  done
}

stop() { tmx kill-server 2>/dev/null || true; }

# instrumented: the program is built with a sanitizer, whose shadow memory makes its
# memory figures meaningless.
instrumented() { ldd "$VELUTIX" 2>/dev/null | grep -qE 'lib(a|t)san'; }

# check_memory WHAT COMMAND...: a check of a memory figure, in an uninstrumented build only.
check_memory() {
  if instrumented; then echo "skip - $1: the program is built with a sanitizer"; else check "$@"; fi
}

check() {
  local what=$1; shift
  if "$@"; then
    echo "ok   - $what"
  else
    echo "FAIL - $what"
    failures=$((failures + 1))
  fi
}

shows() { screen | grep -qF -- "$1"; }
not_shows() { ! screen | grep -qF -- "$1"; }
# idle: the program has handled every key sent before and waits on the desktop: F1 brings
# the About box (no dialog or message box is open to take it), Enter takes it away.
idle() { keys F1; wait_for "Velutix V3.0" && keys Enter && eventually not_shows "Velutix V3.0"; }

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; screen || true; exit 1; }
}

# ppm_size FILE: the width and height a PPM file names.
ppm_size() { head -c 20 "$1" | sed -n 2p; }

# show_picture NAME: opens $WORK/NAME with F3 and gives the picture a moment.
show_picture() { keys F3; keys "$WORK/$1" Enter; sleep 0.7; }
