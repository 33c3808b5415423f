"""Timing a program on a fresh 80x25 pseudo-terminal until a text shows."""
import fcntl
import os
import pty
import signal
import struct
import termios
import time


def time_until(argv, marker, limit):
    """Seconds until `marker` was on the pty (None if it never came within `limit`), and
    the bytes read until then."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    seen = b""
    elapsed = None
    while time.perf_counter() - start < limit:
        try:
            seen += os.read(fd, 65536)
        except OSError:
            break
        if marker in seen:
            elapsed = time.perf_counter() - start
            break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed, len(seen)
