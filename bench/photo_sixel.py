#!/usr/bin/env python3
"""A 12-megapixel JPEG (4000x3000, ImageMagick's plasma:fractal, made once under /tmp) in
sixel graphics on an 80x25 pty with cells of 10x20 pixels: velutix from Enter in its file
dialog until the whole sixel image has been sent, beside `chafa -f sixel -s 80x25` on the
same file and pty from its start until it ends; median of 7 runs each, taken in turns.

Usage: bench/photo_sixel.py path/to/velutix
"""
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import sys
import termios
import time

RUNS = 7
PHOTO_DIR = "/tmp/velutix-bench-photo"
PHOTO = os.path.join(PHOTO_DIR, "photo.jpg")
WINSIZE = struct.pack("HHHH", 25, 80, 800, 500)
SIXEL_DA1 = b"\x1b[?62;4;22c"


def make_photo():
    if os.path.exists(PHOTO):
        return
    os.makedirs(PHOTO_DIR, exist_ok=True)
    subprocess.run(["convert-im6.q16", "-seed", "7", "-size", "4000x3000", "plasma:fractal",
                    "-quality", "90", PHOTO], check=True)


def read_until(fd, wanted, seen, limit=20.0, on_chunk=None):
    """Reads until `wanted` is in what was seen; the time it came (None on timeout). Only
    the bytes that came since the last look are searched, so that the reader's own work
    stays the same for every chunk the pty hands over."""
    deadline = time.perf_counter() + limit
    searched = 0
    while seen[0].find(wanted, searched) < 0:
        searched = max(0, len(seen[0]) - len(wanted) + 1)
        left = deadline - time.perf_counter()
        if left <= 0:
            return None
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 1 << 20)
        except OSError:
            return None
        seen[0] += chunk
        if on_chunk:
            on_chunk(chunk)
    return time.perf_counter()


def velutix_run(velutix):
    """Seconds from Enter in the dialog until the sixel image's end; bytes of the image."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("TMUX", None)
        os.environ.pop("VELUTIX_SNAPSHOT", None)
        os.execvp(velutix, [velutix])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, WINSIZE)
    seen = [bytearray()]
    try:
        read_until(fd, b"Ende", seen)
        os.write(fd, b"\x1bOR")  # F3
        read_until(fd, "öffnen".encode(), seen)
        time.sleep(0.3)
        os.write(fd, PHOTO.encode())
        time.sleep(0.3)
        seen[0] = bytearray()
        answered = [False]

        def answer(chunk):
            # Only the new bytes, and the two before them, can complete the query.
            if not answered[0] and b"\x1b[c" in seen[0][-(len(chunk) + 2):]:
                answered[0] = True
                os.write(fd, SIXEL_DA1)

        start = time.perf_counter()
        os.write(fd, b"\r")
        read_until(fd, b"\x1bP", seen, on_chunk=answer)
        sixel_start = seen[0].index(b"\x1bP")
        rest = [bytearray(seen[0][sixel_start:])]
        if read_until(fd, b"\x1b\\", rest, on_chunk=answer) is None:
            return None, 0
        end = rest[0].index(b"\x1b\\")
        done = time.perf_counter()
        size = end
        os.write(fd, b" ")
        time.sleep(0.3)
        os.write(fd, b"\x1bx")  # Alt-X
        time.sleep(0.3)
        return done - start, size
    finally:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
        os.close(fd)


def chafa_run():
    """Seconds from chafa's start until it ends on the same pty; the bytes it sent."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("TMUX", None)
        fcntl.ioctl(1, termios.TIOCSWINSZ, WINSIZE)
        os.execvp("chafa", ["chafa", "-f", "sixel", "-s", "80x25", PHOTO])
    out = bytearray()
    while True:
        try:
            chunk = os.read(fd, 1 << 20)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(fd)
    return elapsed, len(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    make_photo()
    ours, theirs = [], []
    ours_bytes = theirs_bytes = 0
    for _ in range(RUNS):
        seconds, ours_bytes = velutix_run(sys.argv[1])
        if seconds is None:
            sys.exit("velutix sent no whole sixel image")
        ours.append(seconds)
        seconds, theirs_bytes = chafa_run()
        theirs.append(seconds)
    ours_median, theirs_median = statistics.median(ours), statistics.median(theirs)
    print(f"12 MP JPEG in sixels, 80x25 cells of 10x20 pixels, median of {RUNS}:")
    print(f"  velutix {ours_median * 1000:8.1f} ms ({ours_bytes} bytes of sixels)")
    print(f"  chafa   {theirs_median * 1000:8.1f} ms ({theirs_bytes} bytes of output)")
    print(f"  ratio   {ours_median / theirs_median:8.2f}x")


if __name__ == "__main__":
    main()
