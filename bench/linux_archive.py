#!/usr/bin/env python3
"""The program's own unpacking beside GNU tar: a .tar.xz of about 200 MB holding text
files (generated once under /tmp/velutix-bench, never committed), opened with F3 and
timed from Enter until the file dialog shows the run's directory, beside
`tar -xJf FILE -C EMPTYDIR`; the rounds taken in turns in one run, the medians printed.

Usage: bench/linux_archive.py path/to/velutix
"""
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from bigtext import DIR, TmuxSession, screen

ARCHIVE = os.path.join(DIR, "texte.tar.xz")
TARGET_BYTES = 200 << 20
FILE_BYTES = 1 << 20
ROUNDS = 3
DIALOG = re.compile(r"/velutix-[a-z0-9]{6}/\*\.\*")


def make_archive():
    """Text files of numbered lines of random words, packed with xz -0 in one block (as
    tar's own xz writes it), until the archive is about TARGET_BYTES."""
    if os.path.exists(ARCHIVE):
        return
    os.makedirs(DIR, exist_ok=True)
    source = tempfile.mkdtemp(dir=DIR)
    rng = random.Random(7)
    letters = "abcdefghijklmnopqrstuvwxyzäöü"
    words = ["".join(rng.choice(letters) for _ in range(rng.randint(2, 10))) for _ in range(5000)]
    # xz -0 packs such text about 2.4 to 1.
    files = TARGET_BYTES * 12 // 5 // FILE_BYTES
    for number in range(files):
        lines, size = [], 0
        while size < FILE_BYTES:
            line = "%05d %s\n" % (rng.randrange(100000), " ".join(rng.choices(words, k=rng.randint(4, 14))))
            lines.append(line)
            size += len(line.encode())
        folder = os.path.join(source, "teil%02d" % (number // 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "text%04d.txt" % number), "w") as out:
            out.write("".join(lines))
    subprocess.run(["tar", "-cf", ARCHIVE + ".part", "-I", "xz -0 -T1", "-C", source, "."], check=True)
    os.rename(ARCHIVE + ".part", ARCHIVE)
    shutil.rmtree(source)


def wait_until(found, timeout=600):
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        if found(screen()):
            return time.perf_counter()
        time.sleep(0.02)
    raise RuntimeError("the screen never showed what was waited for")


class Session(TmuxSession):
    """velutix with its own configuration (run directories under /tmp)."""

    def __init__(self, velutix):
        super().__init__(f"'{velutix}'")
        wait_until(lambda text: "Alt-X" in text)

    def unpack(self):
        """Seconds from Enter on the archive's name until the dialog shows its files."""
        self.keys("F3")
        wait_until(lambda text: "Datei öffnen" in text)
        self.keys("-l", ARCHIVE)
        time.sleep(0.2)
        start = time.perf_counter()
        self.keys("Enter")
        shown = wait_until(lambda text: DIALOG.search(text) is not None)
        self.keys("Escape")
        wait_until(lambda text: "Temporäre Dateien löschen?" in text)
        self.keys("Enter")
        wait_until(lambda text: "Lösche" not in text and "Alt-X" in text and "Bestätigung" not in text)
        return shown - start


def tar_unpack():
    target = tempfile.mkdtemp(dir="/tmp")
    start = time.perf_counter()
    subprocess.run(["tar", "-xJf", ARCHIVE, "-C", target], check=True)
    elapsed = time.perf_counter() - start
    shutil.rmtree(target)
    return elapsed


def main():
    velutix = os.path.abspath(sys.argv[1])
    make_archive()
    session = Session(velutix)
    ours, tars = [], []
    for _ in range(ROUNDS):
        ours.append(session.unpack())
        tars.append(tar_unpack())
    session.close()
    ours_s, tar_s = statistics.median(ours), statistics.median(tars)
    print(f"{os.path.getsize(ARCHIVE) / 2**20:.0f} MB .tar.xz: velutix until the dialog {ours_s:.2f} s, "
          f"tar -xJf {tar_s:.2f} s, ratio {ours_s / tar_s:.2f} (goal <= 1.1)")


if __name__ == "__main__":
    main()
