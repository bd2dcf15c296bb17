#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs the ones named, or all of them, with GitHub's REST
# description installed in the folder of published documents that some of them read.
#   scripts/bench.sh [bench_NAME ...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVANE_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build/bench -j "${ZARVANE_JOBS:-$(nproc)}"
ZARVANE_PUBLISHED=$(scripts/published.sh @octokit/openapi)
export ZARVANE_PUBLISHED
names=("$@")
if ((${#names[@]} == 0)); then
  mapfile -t names < <(find build/bench/bench -maxdepth 1 -type f -name 'bench_*' -executable -printf '%f\n' | sort)
fi
for name in "${names[@]}"; do
  echo "== $name"
  build/bench/bench/"$name"
done
