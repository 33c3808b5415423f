#!/usr/bin/env bash
# Installs the Debian packages Velutix needs, where missing: "run" (the default) what
# building and running take, "test" also what the tests, fuzzers and benchmarks take.
set -euo pipefail

packages=(build-essential cmake pkg-config libncurses-dev libchafa-dev libglib2.0-dev libutf8proc-dev libpcre2-dev
          libpng-dev libjpeg62-turbo-dev libgif-dev libwebp-dev zlib1g-dev libbz2-dev liblzma-dev libzstd-dev
          liblz4-dev libarchive-dev libacl1-dev nettle-dev unzip arj lhasa)
# The clang runtime (sanitizers, libFuzzer) of the clang on the PATH; without one, that of
# the distribution's clang, which libclang-rt-dev follows.
clang_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -En '1s/.*clang version ([0-9]+).*/\1/p')
  echo "libclang-rt${major:+-$major}-dev"
}
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev tmux zip netpbm imagemagick python3 clang
             "$(clang_runtime)" man-db dpkg-dev libvterm-dev lintian cups-daemon cups-client util-linux
             chafa locales gzip bzip2 xz-utils zstd lz4 ncompress p7zip-full genisoimage cpio gcab
             xvfb xterm xfonts-base xdotool strace less)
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
