#!/usr/bin/env python3
"""Start-up until the first line of a 16,380-line file is on an 80x25 pty, for velutix
and less on the same file and pty settings, median of 20 runs each (TERM=xterm-256color).

Usage: bench/startup.py path/to/velutix
"""
import fcntl
import os
import pty
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

RUNS = 20
FIRST_LINE = b"Erste Zeile der Datei"


def time_until_first_line(argv):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    seen = b""
    elapsed = None
    while time.perf_counter() - start < 5:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        seen += chunk
        if FIRST_LINE in seen:
            elapsed = time.perf_counter() - start
            break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def median_ms(argv):
    times = [t for t in (time_until_first_line(argv) for _ in range(RUNS)) if t is not None]
    return statistics.median(times) * 1000 if times else float("nan")


def main():
    velutix = sys.argv[1]
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(FIRST_LINE.decode() + "\n")
        for i in range(2, 16381):
            f.write(f"Zeile {i} eines langen Textes\n")
        path = f.name
    try:
        ours = median_ms([velutix, path])
        less = median_ms(["less", path])
        print(f"velutix {ours:.2f} ms, less {less:.2f} ms, ratio {ours / less:.2f} (median of {RUNS})")
    finally:
        os.unlink(path)


if __name__ == "__main__":
    main()
