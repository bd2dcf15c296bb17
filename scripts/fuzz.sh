#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one on its seeds (scripts/fuzz_seeds.sh).
#   scripts/fuzz.sh fuzz_NAME [seconds]   (default 60 s; new inputs go to build/fuzz/corpus/NAME)
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz.sh fuzz_NAME [seconds]}
seconds=${2:-60}
scripts/setup.sh
command -v clang++ >/dev/null || { echo "fuzzing needs clang++ (apt-get install clang)" >&2; exit 2; }
# Not read through a process substitution, whose failure would go unnoticed.
folders=$(scripts/fuzz_seeds.sh "$name")
mapfile -t seeds <<<"$folders"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZARVANE_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "${ZARVANE_JOBS:-$(nproc)}" --target "$name"
corpus=build/fuzz/corpus/${name#fuzz_}
mkdir -p "$corpus"
# Without -max_len libFuzzer takes the longest seed (at least 4096 bytes), so whole fixture
# documents are read as they are.
build/fuzz/fuzz/"$name" -max_total_time="$seconds" "$corpus" "${seeds[@]}"
