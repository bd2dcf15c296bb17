#!/usr/bin/env bash
# Set up, build everything with the sanitizers, run every test (the fuzz targets' seed replays
# among them).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/setup.sh
echo "set-up took $(( SECONDS - started )) s"
scripts/build.sh test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "${ZARVANE_JOBS:-$(nproc)}"
