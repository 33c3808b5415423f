"""Timing a program on a fresh 80x25 pseudo-terminal until a text shows."""
import fcntl
import os
import pty
import signal
import statistics
import struct
import termios
import time


def spawn(argv, unset=()):
    """Starts `argv` on a fresh 80x25 pty (TERM=xterm-256color, the variables in `unset`
    removed): its pid and the pty's fd."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        for name in unset:
            os.environ.pop(name, None)
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def time_until(argv, marker, limit):
    """Seconds until `marker` was on the pty (None if it never came within `limit`), and
    the bytes read until then."""
    pid, fd = spawn(argv)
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


def medians_in_turns(argvs, marker, runs, limit=10):
    """The median seconds until `marker` showed, for each argv, the runs taken in turns so
    that a busy moment of the machine falls on all of them alike (nan where it never
    showed); and the bytes each read in its last run."""
    times = [[] for _ in argvs]
    sent = [0] * len(argvs)
    for _ in range(runs):
        for i, argv in enumerate(argvs):
            elapsed, sent[i] = time_until(argv, marker, limit)
            if elapsed is not None:
                times[i].append(elapsed)
    return [statistics.median(t) if t else float("nan") for t in times], sent
