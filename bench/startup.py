#!/usr/bin/env python3
"""Start-up until the first line of a file is on an 80x25 pty, for velutix and less on the
same file and pty settings, median of 100 runs each taken in turns (TERM=xterm-256color): a file of
16,380 lines, and a file of one line (the start without the loading of a long file).
Also the bytes each sent until then. With a second build named (an earlier one), it runs
in the same turns and is shown beside.

Usage: bench/startup.py path/to/velutix [path/to/earlier/velutix]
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
    velutix, earlier = sys.argv[1], sys.argv[2:3]
    for lines in (16380, 1):
        path = write_file(lines)
        try:
            argvs = [[velutix, path], ["less", path]] + [[build, path] for build in earlier]
            times, sent = medians_in_turns(argvs, FIRST_LINE, RUNS, 5)
            ours, less = times[0] * 1000, times[1] * 1000
            line = (f"{lines:5} lines: velutix {ours:.2f} ms ({sent[0]} B), less {less:.2f} ms ({sent[1]} B), "
                    f"ratio {ours / less:.2f}")
            if earlier:
                line += f"; earlier build {times[2] * 1000:.2f} ms ({sent[2]} B), ratio {times[0] / times[2]:.3f}"
            print(line + f" (median of {RUNS})")
        finally:
            os.unlink(path)


if __name__ == "__main__":
    main()
