# Sourced by the diff benchmarks: sets source_document and destination_document to GitHub's
# REST description in two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each),
# installed by scripts/published.sh when missing, and config (the formats the descriptions
# use beyond the built-in ones; diff keeps its recommended rules). Run from the repository's
# root.
modules=$(scripts/published.sh octokit-openapi-22 @octokit/openapi)/node_modules
source_document="$modules/octokit-openapi-22/generated/api.github.com.json"
destination_document="$modules/@octokit/openapi/generated/api.github.com.json"
config=$PWD/bench/github_config.yaml
