#!/usr/bin/env python3
"""Text windows over a 1 GB log of 10 million lines (generated once under
/tmp/velutix-bench, never committed), each figure beside its peer in the same run:

- first screen on an 80x25 pty, velutix and less (median of 40, taken in turns), also on
  a file of 16,380 lines;
- Ctrl-PgDn right after opening, until the last line is on the screen;
- Ctrl-G to line 9,000,000 right after opening, beside `wc -l` on the file (median of 5
  rounds, each one run of both);
- F7 for a word the log does not hold (without case), beside `grep -ci` (median of 3
  rounds, likewise);
- the peak RSS of each of those runs.

The screen is read through tmux (capture-pane, polled), so those times include a few
milliseconds of polling. Usage: bench/bigtext.py path/to/velutix
"""
import os
import statistics
import subprocess
import sys
import time

from ptyclock import medians_in_turns

DIR = "/tmp/velutix-bench"
LOG = os.path.join(DIR, "log-1g.txt")
LINES = 10_000_000
FIRST = "00000001 "
# Text of the first line without repeated characters (sent whole, not as a repetition).
FIRST_BYTES = b"INFO worker-01 GET /api/items/07919"
LAST = "QXQXENDEQXQX"
ABSENT = "Zebrafink"
RUNS = 40
GOTO_ROUNDS = 5
SEARCH_ROUNDS = 3
SOCKET = f"velutix-bench-{os.getpid()}"


def make_log():
    if os.path.exists(LOG) and os.path.getsize(LOG) > 900_000_000:
        return
    os.makedirs(DIR, exist_ok=True)
    with open(LOG + ".part", "w") as f:
        chunk = []
        for n in range(1, LINES):
            chunk.append(f"{n:08d} 2026-12-25T{n // 3600000 % 24:02d}:{n // 60000 % 60:02d}:{n // 1000 % 60:02d}.{n % 1000:03d}"
                         f" INFO worker-{n % 16:02d} GET /api/items/{n * 7919 % 100000:05d} status=200"
                         f" bytes={n % 9973:04d} took={n % 97:02d}ms\n")
            if len(chunk) == 100_000:
                f.write("".join(chunk))
                chunk.clear()
        chunk.append(f"{LAST} {LINES:08d} the last line\n")
        f.write("".join(chunk))
    os.rename(LOG + ".part", LOG)


def first_screens_ms(velutix, path, marker):
    (ours, less), _ = medians_in_turns([[velutix, path], ["less", path]], marker, RUNS)
    return ours * 1000, less * 1000


def tmux(*args):
    return subprocess.run(["tmux", "-L", SOCKET, *args], check=False, capture_output=True, text=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", "bench")


def wait_for(text, timeout=60):
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        if text in screen():
            return time.perf_counter()
        time.sleep(0.001)
    raise RuntimeError(f"never shown: {text}")


class TmuxSession:
    """A program in tmux at 80x25, started by a shell command (with settings before it)."""

    def __init__(self, command):
        tmux("kill-server")
        tmux("-f", "/dev/null", "new-session", "-d", "-s", "bench", "-x", "80", "-y", "25",
             f"exec env TERM=xterm-256color {command}")
        self.pid = int(tmux("list-panes", "-t", "bench", "-F", "#{pane_pid}").split()[0])

    def keys(self, *keys):
        tmux("send-keys", "-t", "bench", *keys)

    def peak_rss_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        tmux("kill-server")


class Session(TmuxSession):
    """velutix on the log, its first screen shown."""

    def __init__(self, velutix):
        super().__init__(f"'{velutix}' '{LOG}'")
        wait_for(FIRST)


def timed(command):
    start = time.perf_counter()
    out = subprocess.run(command, check=False, capture_output=True, text=True).stdout.strip()
    return time.perf_counter() - start, out


def absent_search_rounds(velutix, typed, peer_command, rounds, peaks):
    """F7, each group of keys in `typed` (the text, then any boxes), until "Suchtext nicht
    gefunden!", in turns with the peer command: the times of both and the peer's output."""
    ours, peer, peer_out = [], [], ""
    for _ in range(rounds):
        s = Session(velutix)
        s.keys("F7")
        wait_for("Groß-/Kleinschreibung")
        for keys in typed:
            s.keys(*keys)
        time.sleep(0.2)
        start = time.perf_counter()
        s.keys("Enter")
        ours.append(wait_for("Suchtext nicht gefunden!") - start)
        peaks.append(s.peak_rss_kb())
        s.close()
        peer_time, peer_out = timed(peer_command)
        peer.append(peer_time)
    return ours, peer, peer_out


def main():
    velutix = sys.argv[1]
    make_log()
    subprocess.run(["cat", LOG], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    size = os.path.getsize(LOG)
    print(f"log: {size / 1e9:.2f} GB, {LINES:,} lines")

    ours, less = first_screens_ms(velutix, LOG, FIRST_BYTES)
    print(f"first screen, 1 GB: velutix {ours:.2f} ms, less {less:.2f} ms, ratio {ours / less:.2f} (median of {RUNS})")
    short = os.path.join(DIR, "short-16380.txt")
    with open(short, "w") as f:
        f.writelines(f"{n:08d} Zeile eines langen Textes\n" for n in range(1, 16381))
    ours, less = first_screens_ms(velutix, short, b"Zeile eines langen Textes")
    print(f"first screen, 16,380 lines: velutix {ours:.2f} ms, less {less:.2f} ms, ratio {ours / less:.2f}")

    peaks = []
    s = Session(velutix)
    start = time.perf_counter()
    s.keys("C-NPage")
    shown = wait_for(LAST)
    print(f"Ctrl-PgDn right after opening: {(shown - start) * 1000:.1f} ms")
    peaks.append(s.peak_rss_kb())
    s.close()

    ours, peer = [], []
    for _ in range(GOTO_ROUNDS):
        s = Session(velutix)
        s.keys("C-g")
        wait_for("Gehe zu")
        start = time.perf_counter()
        s.keys("9000000", "Enter")
        ours.append(wait_for("09000000 ") - start)
        peaks.append(s.peak_rss_kb())
        s.close()
        wc_time, wc_out = timed(["wc", "-l", LOG])
        peer.append(wc_time)
    ours, peer = statistics.median(ours), statistics.median(peer)
    print(f"Ctrl-G 9,000,000 right after opening: velutix {ours:.3f} s, wc -l {peer:.3f} s ({wc_out.split()[0]}), "
          f"ratio {ours / peer:.2f} (median of {GOTO_ROUNDS})")

    ours, peer, grep_out = absent_search_rounds(velutix, [[ABSENT]], ["grep", "-ci", ABSENT, LOG], SEARCH_ROUNDS, peaks)
    ours, peer = statistics.median(ours), statistics.median(peer)
    print(f"F7 absent word, without case: velutix {ours:.3f} s, grep -ci {peer:.3f} s ({grep_out}), "
          f"ratio {ours / peer:.2f} (median of {SEARCH_ROUNDS})")
    print(f"peak RSS of these runs: {max(peaks) / 1024:.1f} MB ({', '.join(f'{p / 1024:.1f}' for p in peaks)})")


if __name__ == "__main__":
    main()
