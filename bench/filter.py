#!/usr/bin/env python3
"""Filtering the 1 GB log of bigtext.py for a word on 1 line in 9,973 (1,002 lines):
"bytes=0000", typed into the filter dialog (`&`), from Enter until the first matching
line is in the filter window, and until its title says the filter is done; beside
`grep -c` on the same file, taken in turns, median of 3 rounds, each one run of both.

Usage: bench/filter.py path/to/velutix
"""
import statistics
import subprocess
import sys
import time

from bigtext import LOG, Session, make_log, screen, timed, wait_for

WORD = "bytes=0000"
FIRST_MATCH = "00009973 "
ROUNDS = 3


def wait_until_done(timeout=60):
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        title = screen().split("\n")[1]
        if f"Filter: {WORD}" in title and "Suche..." not in title:
            return time.perf_counter()
        time.sleep(0.001)
    raise RuntimeError("the filter never ended")


def main():
    velutix = sys.argv[1]
    make_log()
    subprocess.run(["cat", LOG], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    firsts, alls, peer, peaks, grep_out = [], [], [], [], ""
    for _ in range(ROUNDS):
        s = Session(velutix)
        s.keys("&")
        wait_for("Zeilen filtern")
        s.keys(WORD)
        time.sleep(0.2)
        start = time.perf_counter()
        s.keys("Enter")
        firsts.append(wait_for(FIRST_MATCH) - start)
        alls.append(wait_until_done() - start)
        peaks.append(s.peak_rss_kb())
        s.close()
        grep_time, grep_out = timed(["grep", "-c", WORD, LOG])
        peer.append(grep_time)
    first, every, grep = statistics.median(firsts), statistics.median(alls), statistics.median(peer)
    print(f"filter for {WORD!r}: first line shown {first * 1000:.1f} ms; all found: velutix {every:.3f} s, "
          f"grep -c {grep:.3f} s ({grep_out}), ratio {every / grep:.2f} (median of {ROUNDS}); "
          f"peak RSS {max(peaks) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
