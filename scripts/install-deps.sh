#!/usr/bin/env bash
# Installs the Debian packages Velutix needs, where missing: "run" (the default) what
# building and running take, "test" also what the tests, fuzzers and benchmarks take.
set -euo pipefail

packages=(build-essential cmake pkg-config libncurses-dev libchafa-dev libglib2.0-dev libutf8proc-dev
          unzip arj lhasa)
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev tmux zip netpbm imagemagick python3 clang
             libclang-rt-14-dev man-db dpkg-dev libvterm-dev locales)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq "${missing[@]}"
