#!/usr/bin/env bash
# Configures and builds one flavour of the tree.
#   scripts/build.sh release   optimised binary in build/release
#   scripts/build.sh test      tests with AddressSanitizer and UBSan in build/test
#   scripts/build.sh clang     every module and the fuzz targets built by clang, unoptimised, in
#                              build/clang: keeps the code building with both compilers at little cost
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) build_type=Release; sanitize=OFF; tests=OFF ;;
  test) build_type=Debug; sanitize=ON; tests=ON ;;
  clang) build_type=Debug; sanitize=OFF; tests=OFF ;;
  *) echo "unknown flavour: $flavour (release, test or clang)" >&2; exit 2 ;;
esac
# The test build's debug information is line tables only (-g1): sanitizer reports keep their
# files and lines, and the build takes about a third less time than with full information.
compiler=(-DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1")
if [[ $flavour == clang ]]; then
  # Its fuzz targets only replay their seeds: the libraries go without the coverage
  # instrumentation that fuzzing needs (scripts/fuzz.sh builds its own), which would almost
  # double their compile time.
  compiler=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DZARVANE_FUZZ=ON
            -DZARVANE_FUZZ_COVERAGE=OFF)
fi

build_dir=build/$flavour
jobs=${ZARVANE_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Clones in other folders (CI) share the cache: paths are hashed relative to the tree.
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi

started=$(date +%s)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=$build_type "${compiler[@]}" \
  -DZARVANE_SANITIZE=$sanitize -DZARVANE_TESTS=$tests "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"
echo "build ($flavour) took $(( $(date +%s) - started )) s"
