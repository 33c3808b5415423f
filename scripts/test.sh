#!/usr/bin/env bash
# Builds and runs every test: unit tests in a normal build and under AddressSanitizer and
# UndefinedBehaviorSanitizer, the end-to-end tests against the built binary in tmux, and
# the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# Includes across the layers fail the run before anything is built.
python3 scripts/check-layers.py
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUTIX_TESTS=ON -DVELUTIX_WERROR=$werror >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# Every unit-test binary once more, all its tests in one process in a shuffled order, so
# that no test leans on another one's leftovers. The seed changes daily and is printed.
seed=${VELUTIX_SHUFFLE_SEED:-$((10#$(date -u +%y%j)))}
echo "Zufällige Reihenfolge der Tests: --gtest_random_seed=$seed"
for binary in $(find build/tests -name 'tests_*' -type f -perm -u+x | sort); do
  (cd "$(dirname "$binary")" && "./${binary##*/}" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) ||
    { echo "$binary: gescheitert mit --gtest_shuffle --gtest_random_seed=$seed"; exit 1; }
done

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELUTIX_WERROR=$werror -DVELUTIX_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs" -LE e2e)

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
echo "Alle Tests bestanden."
