#!/usr/bin/env bash
# Set up, build everything with the sanitizers, run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "${ZARVANE_JOBS:-$(nproc)}"
# Every module must build with clang as well: build them with the fuzz targets, unoptimised,
# and have each target read each of its seeds once (no fuzzing).
scripts/build.sh clang
for target in build/clang/fuzz/fuzz_*; do
  mapfile -t seed_folders < <(scripts/fuzz_seeds.sh "$(basename "$target")")
  [[ ${#seed_folders[@]} -gt 0 ]] || { echo "$target has no seeds" >&2; exit 1; }
  find "${seed_folders[@]}" -type f -print0 | xargs -0 "$target"
done
