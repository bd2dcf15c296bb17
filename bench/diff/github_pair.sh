# Sourced by the diff benchmarks: installs GitHub's REST description in two releases (npm
# @octokit/openapi 22.0.0 and 23.0.2, 13 MB each), with the npm packages a caller lists in
# extra_packages, into a scratch folder rather than the tree, and sets scratch,
# source_document, destination_document and config (the formats the descriptions use
# beyond the built-in ones; diff keeps its recommended rules). Run from the repository's root.
scratch=${ZARVANE_SCRATCH:-/work/scratch}/peers/diff-bench
mkdir -p "$scratch"
packages=(octokit-openapi-22@npm:@octokit/openapi@22.0.0 octokit-openapi-23@npm:@octokit/openapi@23.0.2
          "${extra_packages[@]}")
installed=yes
for package in "${packages[@]}"; do
  name=${package%%@npm:*}                       # an alias: the name it is installed under
  [ "$name" != "$package" ] || name=${package%@*} # else the name without its version
  [ -d "$scratch/node_modules/$name" ] || installed=no
done
if [ $installed = no ]; then
  npm install --silent --no-audit --no-fund --prefix "$scratch" "${packages[@]}"
fi
source_document="$scratch/node_modules/octokit-openapi-22/generated/api.github.com.json"
destination_document="$scratch/node_modules/octokit-openapi-23/generated/api.github.com.json"
config=$PWD/bench/github_config.yaml
