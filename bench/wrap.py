#!/usr/bin/env python3
"""Wrapped long lines in a text window, each figure beside less (which wraps by default)
in the same run, taken in turns:

- F2 (wrapping on) and Ctrl-PgDn, right after opening the 1 GB log of bigtext.py, until
  its last line is on the screen; less's G beside it;
- the same on a text of one line of 100 MB (VELUTIX_LIMITS=none), and End there (the top
  line's last rows), until the line's end is on the screen;
- the peak RSS of each velutix run.

The screen is read through tmux (capture-pane, polled), so those times include a few
milliseconds of polling. Usage: bench/wrap.py path/to/velutix
"""
import os
import statistics
import subprocess
import sys
import time

from bigtext import DIR, LAST, LOG, TmuxSession, make_log, screen

LINE = os.path.join(DIR, "line-100m.txt")
LINE_BYTES = 100_000_000
LINE_FIRST = '{"id":0,'
LINE_END = "QXQXENDEQXQX"
ROUNDS = 5


def make_line():
    if os.path.exists(LINE) and os.path.getsize(LINE) > LINE_BYTES:
        return
    os.makedirs(DIR, exist_ok=True)
    with open(LINE + ".part", "w") as f:
        written, n, chunk = 0, 0, []
        while written < LINE_BYTES:
            record = f'{{"id":{n},"name":"item {n * 7919 % 100000:05d}"}},'
            chunk.append(record)
            written += len(record)
            n += 1
            if len(chunk) == 100_000:
                f.write("".join(chunk))
                chunk.clear()
        f.write("".join(chunk) + LINE_END + "\n")
    os.rename(LINE + ".part", LINE)


PEER_LIMIT = 30


def wait_for(text, timeout=60):
    """The time `text` was on the screen; None when it was not within `timeout` seconds."""
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        if text in screen():
            return time.perf_counter()
        time.sleep(0.001)
    return None


class Session(TmuxSession):
    """A program on a file, its first screen shown."""

    def __init__(self, command, first):
        super().__init__(f"VELUTIX_LIMITS=none {command}")
        if wait_for(first) is None:
            raise RuntimeError(f"never shown: {first}")

    def until(self, keys, marker, timeout=60):
        """Seconds from sending `keys` until `marker` is on the screen (None past `timeout`)."""
        start = time.perf_counter()
        self.keys(*keys)
        shown = wait_for(marker, timeout)
        return None if shown is None else shown - start


def ours(velutix, path, first, last, keys, peaks):
    s = Session(f"'{velutix}' '{path}'", first)
    taken = s.until(["F2", keys], last)
    peaks.append(s.peak_rss_kb())
    s.close()
    if taken is None:
        raise RuntimeError(f"velutix never showed {last}")
    return taken


def less(path, first, last):
    s = Session(f"less '{path}'", first)
    taken = s.until(["G"], last, PEER_LIMIT)
    s.close()
    return taken


def compare(what, velutix, path, first, last, keys, peaks):
    mine, peer = [], []
    for _ in range(ROUNDS):
        mine.append(ours(velutix, path, first, last, keys, peaks))
        # A peer that did not get there once is not waited for again.
        if None not in peer:
            peer.append(less(path, first, last))
    mine = statistics.median(mine) * 1000
    if None in peer:
        print(f"{what}: velutix {mine:.1f} ms (median of {ROUNDS}), less G: not on the screen within {PEER_LIMIT} s")
        return
    peer = statistics.median(peer) * 1000
    print(f"{what}: velutix {mine:.1f} ms, less G {peer:.1f} ms, ratio {mine / peer:.2f} (median of {ROUNDS})")


def main():
    velutix = sys.argv[1]
    make_log()
    make_line()
    for path in (LOG, LINE):
        subprocess.run(["cat", path], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    peaks = []
    compare("F2 and Ctrl-PgDn right after opening the 1 GB log", velutix, LOG, "00000001 ", LAST, "C-NPage", peaks)
    compare("F2 and Ctrl-PgDn right after opening one line of 100 MB", velutix, LINE, LINE_FIRST, LINE_END, "C-NPage",
            peaks)
    compare("F2 and End right after opening one line of 100 MB", velutix, LINE, LINE_FIRST, LINE_END, "End", peaks)
    print(f"peak RSS of the velutix runs: {max(peaks) / 1024:.1f} MB ({', '.join(f'{p / 1024:.1f}' for p in peaks)})")


if __name__ == "__main__":
    main()
