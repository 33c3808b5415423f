#!/usr/bin/env python3
"""Start-up until the first line of a file is on an 80x25 pty, for velutix and less on the
same file and pty settings, median of 100 runs each taken in turns (TERM=xterm-256color): a file of
16,380 lines, and a file of one line (the start without the loading of a long file).
Also the bytes each sent until then.

Usage: bench/startup.py path/to/velutix
"""
import os
import sys
import tempfile

from ptyclock import medians_in_turns

RUNS = 100
FIRST_LINE = b"Erste Zeile der Datei"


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
            (ours, less), (our_bytes, less_bytes) = medians_in_turns([[velutix, path], ["less", path]], FIRST_LINE, RUNS, 5)
            ours, less = ours * 1000, less * 1000
            print(f"{lines:5} lines: velutix {ours:.2f} ms ({our_bytes} B), less {less:.2f} ms ({less_bytes} B), "
                  f"ratio {ours / less:.2f} (median of {RUNS})")
        finally:
            os.unlink(path)


if __name__ == "__main__":
    main()
