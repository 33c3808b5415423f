#!/usr/bin/env python3
"""Checks the layers of src/ against their rules in cmake/layers.txt.

Each line there names a folder and the folders below it that it may use; a folder may
include its own headers and those of the folders named for it, and names only folders
on lines above its own. Fails on an #include between folders that the rules do not
allow, on rules out of that order, and on a folder of src/ that the rules or
docs/ARCHITECTURE.md do not name. The build checks the links by the same rules.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
RULES = ROOT / "cmake" / "layers.txt"
ARCHITECTURE = ROOT / "docs" / "ARCHITECTURE.md"
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def read_rules(text):
    """The folders in their order, each with the set of folders it may use."""
    rules = {}
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if words:
            rules[words[0]] = set(words[1:])
    return rules


def order_faults(rules):
    faults = []
    above = set()
    for folder, used in rules.items():
        for name in sorted(used - above):
            faults.append(f"cmake/layers.txt: {folder} uses {name}, which is not on a line above it")
        above.add(folder)
    return faults


def source_folders():
    return sorted({file.parent.relative_to(SRC).as_posix() for file in SRC.rglob("*") if file.suffix in (".h", ".cpp")})


def naming_faults(rules, architecture):
    faults = []
    for folder in source_folders():
        if folder not in rules:
            faults.append(f"src/{folder} is not named in cmake/layers.txt")
        if architecture is not None and f"`{folder}`" not in architecture:
            faults.append(f"src/{folder} is not named in docs/ARCHITECTURE.md")
    for folder in rules:
        if not (SRC / folder).is_dir():
            faults.append(f"cmake/layers.txt names {folder}, which is not a folder of src/")
    return faults


def include_faults(rules):
    faults = []
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        own = file.parent.relative_to(SRC).as_posix()
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = pathlib.PurePosixPath(match.group(1)).parent.as_posix()
            if target != own and target not in rules.get(own, set()):
                faults.append(f"{file.relative_to(ROOT)}:{number}: {own} -> {target}")
    return faults


def main():
    rules = read_rules(RULES.read_text())
    architecture = ARCHITECTURE.read_text() if ARCHITECTURE.exists() else None
    faults = order_faults(rules) + naming_faults(rules, architecture) + include_faults(rules)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
