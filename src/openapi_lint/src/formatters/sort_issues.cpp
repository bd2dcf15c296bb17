#include "openapi_lint/src/formatters/sort_issues.h"

#include <algorithm>

#include "foundation/src/utf8.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

void sortIssues(const Context& context, std::map<std::string, std::vector<std::size_t>>& issuesByFile) {
  const std::vector<Issue>& issues = context.result.issues;
  // A file name that is not UTF-8 is written with U+FFFD in its place, as every report must be UTF-8.
  for (std::size_t index = 0; index < issues.size(); ++index) {
    issuesByFile[withReplacementCharacters(issues[index].file)].push_back(index);
  }
  // Lines are 1-based and an issue without a position has the largest, so it comes last.
  const auto before = [&issues](std::size_t left, std::size_t right) {
    const Issue& a = issues[left];
    const Issue& b = issues[right];
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
  };
  // Stable, so that findings at one place keep the order the rule gave them.
  for (auto& [file, group] : issuesByFile) std::stable_sort(group.begin(), group.end(), before);
}

}  // namespace zarvane::openapi_lint
