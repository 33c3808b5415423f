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

# The tests whose code starts threads (reading ahead, decompressing, the picture module)
# once more under ThreadSanitizer; glib's thread pool, which chafa uses, is not
# instrumented and is left out by the suppressions.
threaded=(tests_textview tests_decompress tests_host_video tests_picture_photos)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUTIX_TESTS=ON -DVELUTIX_WERROR=$werror -DVELUTIX_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target velutix_chafa "${threaded[@]}"
suppressions=$PWD/scripts/tsan.supp
for binary in "${threaded[@]}"; do
  (cd "$(dirname "$(find build-tsan/tests -name "$binary" -type f)")" &&
     TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$suppressions" "./$binary" --gtest_brief=1) ||
    { echo "$binary: gescheitert unter ThreadSanitizer"; exit 1; }
done

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
echo "Alle Tests bestanden."
