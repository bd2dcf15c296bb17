#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zarvane::openapi_lint {

class Context;

// Groups the context's issues by file (indices into its list; a name that is not UTF-8 with
// U+FFFD for each stray byte) and orders each group by line, then column; issues without a
// position last.
void sortIssues(const Context& context, std::map<std::string, std::vector<std::size_t>>& issuesByFile);

}  // namespace zarvane::openapi_lint
