#!/usr/bin/env python3
"""Start-up until the first line of a file is on an 80x25 pty, for velutix and less on the
same file and pty settings, median of 20 runs each (TERM=xterm-256color): a file of
16,380 lines, and a file of one line (the start without the loading of a long file).
Also the bytes each sent until then.

Usage: bench/startup.py path/to/velutix
"""
import os
import statistics
import sys
import tempfile

from ptyclock import time_until

RUNS = 20
FIRST_LINE = b"Erste Zeile der Datei"


def time_until_first_line(argv):
    """Seconds until the first line was on the pty (None if it never came), and the bytes read."""
    return time_until(argv, FIRST_LINE, 5)


def median_run(argv):
    runs = [time_until_first_line(argv) for _ in range(RUNS)]
    times = [t for t, _ in runs if t is not None]
    median = statistics.median(times) * 1000 if times else float("nan")
    return median, runs[-1][1]


def write_file(lines):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(FIRST_LINE.decode() + "\n")
        for i in range(2, lines + 1):
            f.write(f"Zeile {i} eines langen Textes\n")
        return f.name


def main():
    velutix = sys.argv[1]
    for lines in (16380, 1):
        path = write_file(lines)
        try:
            ours, our_bytes = median_run([velutix, path])
            less, less_bytes = median_run(["less", path])
            print(f"{lines:5} lines: velutix {ours:.2f} ms ({our_bytes} B), less {less:.2f} ms ({less_bytes} B), "
                  f"ratio {ours / less:.2f} (median of {RUNS})")
        finally:
            os.unlink(path)


if __name__ == "__main__":
    main()
