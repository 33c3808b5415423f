#!/usr/bin/env python3
"""F7 with a regular expression the log does not match (`zz[0-9]+qq`, without case) over
the 1 GB log of bigtext.py, until "Suchtext nicht gefunden!" shows, beside
`grep -ciE` on the same file; taken in turns, median of 5 rounds, each one run of both.

Usage: bench/regex_search.py path/to/velutix
"""
import statistics
import subprocess
import sys
import time

from bigtext import LOG, Session, make_log, timed, wait_for

PATTERN = "zz[0-9]+qq"
ROUNDS = 5


def main():
    velutix = sys.argv[1]
    make_log()
    subprocess.run(["cat", LOG], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    ours, peer, peaks = [], [], []
    for _ in range(ROUNDS):
        s = Session(velutix)
        s.keys("F7")
        wait_for("Reguläre Ausdrücke")
        s.keys("-l", PATTERN)
        s.keys("M-a")
        time.sleep(0.2)
        start = time.perf_counter()
        s.keys("Enter")
        ours.append(wait_for("Suchtext nicht gefunden!") - start)
        peaks.append(s.peak_rss_kb())
        s.close()
        grep_time, grep_out = timed(["grep", "-ciE", PATTERN, LOG])
        peer.append(grep_time)
    ours, peer = statistics.median(ours), statistics.median(peer)
    print(f"F7 {PATTERN} as a regular expression, without case: velutix {ours:.3f} s, grep -ciE {peer:.3f} s "
          f"({grep_out}), ratio {ours / peer:.2f} (median of {ROUNDS}); peak RSS {max(peaks) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
