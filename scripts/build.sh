#!/usr/bin/env bash
# Configures and builds one flavour of the tree.
#   scripts/build.sh release   optimised binary in build/release
#   scripts/build.sh test      tests with AddressSanitizer and UBSan in build/test
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) build_type=Release; sanitize=OFF; tests=OFF; werror=OFF; unity=ON; batch=8 ;;
  test) build_type=Debug; sanitize=ON; tests=ON; werror=ON; unity=ON; batch=${ZARVANE_UNITY_BATCH_SIZE:-0} ;;
  *) echo "unknown flavour: $flavour (release or test)" >&2; exit 2 ;;
esac
# The test build's debug information is line tables only (-g1): sanitizer reports keep their
# files and lines, and the build takes about a third less time than with full information.
# A compiler warning fails the test build, so CI refuses it. Both flavours compile their sources
# in batches (ZARVANE_UNITY), which reads the shared headers once a batch: eight to a unit, but
# for the test build each module's library in one, which takes the least compiler time from a
# clean tree (CI) but compiles the whole library again for one changed source;
# ZARVANE_UNITY_BATCH_SIZE=8 gives it batches of eight while editing.

build_dir=build/$flavour
jobs=${ZARVANE_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Clones in other folders (CI) share the cache: paths are hashed relative to the tree.
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi

started=$(date +%s)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=$build_type -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DZARVANE_SANITIZE=$sanitize -DZARVANE_TESTS=$tests -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror \
  -DZARVANE_UNITY=$unity -DZARVANE_UNITY_BATCH_SIZE=$batch "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"
echo "build ($flavour) took $(( $(date +%s) - started )) s"
