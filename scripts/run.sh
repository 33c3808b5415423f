#!/usr/bin/env bash
# Builds Velutix and starts it in this terminal on the sample files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUTIX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target velutix
exec build/velutix "$@" samples/LIESMICH.TXT
