#!/usr/bin/env bash
# Set up, build everything with the sanitizers, run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/setup.sh
echo "set-up took $(( SECONDS - started )) s"
scripts/build.sh test
# Every module must build with clang as well: build them with the fuzz targets, unoptimised,
# and have each target read each of its seeds once (no fuzzing). Its output is shown only
# when a seed fails, so that ctest's summary closes the run.
scripts/build.sh clang
replay_log=build/clang/seed_replay.log
started=$SECONDS
: >"$replay_log"
for target in build/clang/fuzz/fuzz_*; do
  mapfile -t seed_folders < <(scripts/fuzz_seeds.sh "$(basename "$target")")
  [[ ${#seed_folders[@]} -gt 0 ]] || { echo "$target has no seeds" >&2; exit 1; }
  if ! find "${seed_folders[@]}" -type f -print0 | xargs -0 "$target" >>"$replay_log" 2>&1; then
    cat "$replay_log"
    echo "$target failed on one of its seeds" >&2
    exit 1
  fi
done
echo "fuzz targets read every seed"
echo "seed replay took $(( SECONDS - started )) s"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "${ZARVANE_JOBS:-$(nproc)}"
