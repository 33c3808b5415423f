#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz,
# runs each once over its seeds and the reproducers of earlier findings, then fuzzes
# each for a bounded time on a copy of its seeds, so the repository is not written.
# Fails on any finding; the input that caused it is kept in build-fuzz/findings/<target>/
# (copy it to tests/fuzz/regressions/<target>/ once the fault is fixed).
#   VELUTIX_FUZZ_SECONDS  seconds per target (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VELUTIX_FUZZ_SECONDS:-10}
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# The libraries get coverage instrumentation and the sanitizers; the fuzz executables
# add the fuzzer's main themselves. -O1 keeps the build short and the runs fast; code
# that only runs along is kept out of the coverage tracing (see the ignore list).
flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=undefined -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage-ignorelist.txt"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVELUTIX_FUZZ=ON -DVELUTIX_TESTS=ON -DVELUTIX_WERROR=$werror >/dev/null
cmake --build build-fuzz -j"$jobs" --target velutix_fuzzers
(cd build-fuzz && ctest --output-on-failure -j"$jobs" -L fuzz)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"

# fuzz_one <target>: fuzzes it for $seconds; its log and exit status go to $work.
fuzz_one() {
  local target=$1
  local corpus="$work/corpus/$target" findings="$PWD/build-fuzz/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  cp tests/fuzz/seeds/"$target"/* "$corpus"/
  if [ -d tests/fuzz/regressions/"$target" ]; then cp tests/fuzz/regressions/"$target"/* "$corpus"/; fi
  local status=0
  TMPDIR="$work/tmp" UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}

targets=()
for dir in tests/fuzz/seeds/*/; do targets+=("$(basename "$dir")"); done

running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for target in "${targets[@]}"; do
  status=$(cat "$work/$target.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  if [ "$status" -eq 0 ]; then
    printf '%-18s %10s Ausführungen, keine Befunde\n' "$target" "${runs:-?}"
  else
    printf '%-18s BEFUND (Status %s), Eingaben in build-fuzz/findings/%s/\n' "$target" "$status" "$target"
    tail -n 40 "$work/$target.log"
    failed=1
  fi
done
exit "$failed"
