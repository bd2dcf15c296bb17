#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/ecma_script_regex.h"

namespace zarvane::openapi {

class Schema;

// A document's regular expression compiled, or none when the engine refuses it.
std::optional<EcmaScriptRegex> compileSchemaPattern(std::string_view pattern);
// Why the engine refuses a document's regular expression, or none when it accepts it.
std::optional<std::string> patternProblem(std::string_view pattern);
// Whether the expression matches the whole text; a text on which matching gives up counts
// as not matched. Matching never recurses on the length of the text.
bool matchesWholeText(const EcmaScriptRegex& expression, std::string_view text);
// The problems of a schema's own "pattern" and "patternProperties" keys, each with the
// keyword it stands under, so that a caller can report them at that schema.
std::vector<std::pair<std::string, std::string>> schemaPatternProblems(const Schema& schema);

}  // namespace zarvane::openapi
