#!/usr/bin/env bash
# Builds Velutix and starts it in this terminal: on the files named, found from the
# caller's directory, or on the sample files when none is named. VELUTIX_BUILD_DIR
# names the build directory (default: build in the repository).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUTIX_BUILD_DIR:-$repo/build}
"$repo/scripts/install-deps.sh"
# A build directory configured before (by scripts/test.sh, say) keeps its settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUTIX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target velutix
build=$(cd "$build" && pwd)
if [ $# -eq 0 ]; then
  cd "$repo"
  exec "$build/velutix" samples/LIESMICH.TXT
fi
exec "$build/velutix" "$@"
