#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::openapi {

class Schema;

// Why a document's regular expression cannot be used (the engine refuses it, or it is too
// large to run safely), or none when it can.
std::optional<std::string> patternProblem(std::string_view pattern);
// Whether the pattern matches the whole text; false for a pattern with a problem. Matching
// never recurses on the length of the text.
bool matchesWholeText(std::string_view pattern, std::string_view text);
// The problems of a schema's own "pattern" and "patternProperties" keys, each with the
// keyword it stands under, so that a caller can report them at that schema.
std::vector<std::pair<std::string, std::string>> schemaPatternProblems(const Schema& schema);

}  // namespace zarvane::openapi
