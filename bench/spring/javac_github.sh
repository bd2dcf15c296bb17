#!/usr/bin/env bash
# Generates the Spring project of GitHub's REST description and compiles every generated file
# with javac --release 17 against Debian's jars (and the Spring Boot stubs of the e2e test),
# printing the number of files and the time of each step. Not a ctest: it takes minutes.
#   bench/spring/javac_github.sh [ZARVANE_BINARY] [OUTPUT_DIR]     (default build/spring-javac)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
zarvane=${1:-$repo/build/release/src/cli/zarvane}
scratch=${2:-$repo/build/spring-javac}
description=$("$repo/bench/jv/github_description.sh")
mkdir -p "$scratch"
rm -rf "$scratch/out" "$scratch/classes"
mkdir "$scratch/classes"

start=$(date +%s.%N)
"$zarvane" generate server spring -o "$scratch/out" --package-name com.github.api -c "$here/github_spring.yaml" "$description"
generated=$(date +%s.%N)

find "$scratch/out" -name '*.java' | sort > "$scratch/sources.txt"
files=$(wc -l < "$scratch/sources.txt")
find "$repo/tests/e2e/spring/stubs" -name '*.java' >> "$scratch/sources.txt"
jars=""
for jar in spring3-web spring3-context spring3-core spring3-beans jackson-annotations jakarta-validation-api \
           junit-jupiter-api apiguardian-api; do
  jars="$jars/usr/share/java/$jar.jar:"
done
javac --release 17 -encoding US-ASCII -Werror -Xlint:-options -proc:none -d "$scratch/classes" -cp "$jars" \
  @"$scratch/sources.txt"
compiled=$(date +%s.%N)

echo "generated files: $files"
echo "generate: $(echo "$generated - $start" | bc) s"
echo "javac:    $(echo "$compiled - $generated" | bc) s"
