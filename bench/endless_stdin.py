#!/usr/bin/env python3
"""`yes | velutix` on an 80x25 pty: after 5 seconds without a key, the resident set
(VmRSS, and its peak VmHWM) and the size of the spool file (the unlinked temporary file
the program holds open). `yes | less` beside it in the same run, for its resident set.

Usage: bench/endless_stdin.py path/to/velutix
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

SECONDS = 5


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def spool_bytes(pid, directory):
    """The size of the files the process holds open in `directory` (its spool)."""
    total = 0
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            target = os.readlink(os.path.join(fds, fd))
        except OSError:
            continue
        if target.startswith(directory + "/"):
            total += os.stat(os.path.join(fds, fd)).st_size
    return total


def run_behind_yes(argv, tmpdir):
    """Starts argv with `yes` on its standard input and a pty as its terminal; answers
    (VmRSS KB, VmHWM KB, spool bytes) after SECONDS."""
    read_end, write_end = os.pipe()
    yes = os.fork()
    if yes == 0:
        os.dup2(write_end, 1)
        os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
        os.close(read_end)
        os.close(write_end)
        os.execvp("yes", ["yes"])
    pid, fd = pty.fork()
    if pid == 0:
        os.dup2(read_end, 0)
        os.close(read_end)
        os.close(write_end)
        os.environ["TERM"] = "xterm-256color"
        os.environ["TMPDIR"] = tmpdir
        os.execvp(argv[0], argv)
    os.close(read_end)
    os.close(write_end)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    end = time.monotonic() + SECONDS
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                break
    figures = (status_kb(pid, "VmRSS"), status_kb(pid, "VmHWM"), spool_bytes(pid, tmpdir))
    for child in (pid, yes):
        os.kill(child, 9)
        os.waitpid(child, 0)
    os.close(fd)
    return figures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tmpdir = tempfile.mkdtemp(prefix="velutix-bench-")
    try:
        rss, hwm, spool = run_behind_yes([sys.argv[1]], tmpdir)
        print(f"yes | velutix after {SECONDS} s: RSS {rss / 1024:.1f} MB (peak {hwm / 1024:.1f} MB), "
              f"spool {spool / 2**20:.2f} MB")
        if shutil.which("less"):
            rss, hwm, _ = run_behind_yes(["less"], tmpdir)
            print(f"yes | less    after {SECONDS} s: RSS {rss / 1024:.1f} MB (peak {hwm / 1024:.1f} MB)")
    finally:
        shutil.rmtree(tmpdir, ignore_errors=True)


if __name__ == "__main__":
    main()
