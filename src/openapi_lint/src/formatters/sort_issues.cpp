#include "openapi_lint/src/formatters/sort_issues.h"

#include <algorithm>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

void sortIssues(const Context& context, std::map<std::string, std::vector<std::size_t>>& issuesByFile) {
  const std::vector<Issue>& issues = context.result.issues;
  for (std::size_t index = 0; index < issues.size(); ++index) issuesByFile[issues[index].file].push_back(index);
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
