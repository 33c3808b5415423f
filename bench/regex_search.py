#!/usr/bin/env python3
"""F7 with regular expressions the log does not match, without case, over the 1 GB log
of bigtext.py, until "Suchtext nicht gefunden!" shows, beside `grep -ciE` on the same
file; taken in turns, median of 5 rounds, each one run of both. `zz[0-9]+qq` holds
characters that lead to the lines worth matching; `[xy]{3}[0-9]` holds none, so every
line is matched.

Usage: bench/regex_search.py path/to/velutix
"""
import statistics
import subprocess
import sys

from bigtext import LOG, absent_search_rounds, make_log

PATTERNS = ["zz[0-9]+qq", "[xy]{3}[0-9]"]
ROUNDS = 5


def main():
    velutix = sys.argv[1]
    make_log()
    subprocess.run(["cat", LOG], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    for pattern in PATTERNS:
        peaks = []
        ours, peer, grep_out = absent_search_rounds(velutix, [["-l", pattern], ["M-a"]],
                                                    ["grep", "-ciE", pattern, LOG], ROUNDS, peaks)
        ours, peer = statistics.median(ours), statistics.median(peer)
        print(f"F7 {pattern} as a regular expression, without case: velutix {ours:.3f} s, grep -ciE {peer:.3f} s "
              f"({grep_out}), ratio {ours / peer:.2f} (median of {ROUNDS}); peak RSS {max(peaks) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
