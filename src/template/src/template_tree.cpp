/*
 * Turns byte offsets into line and column numbers, and raises template errors at those places.
 */
#include "template/src/template_tree.h"

#include <algorithm>

#include "template/src/template_error.h"

namespace zarvane::templating {

std::pair<std::int32_t, std::int32_t> TemplateTree::position(std::uint32_t offset) const {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  const auto lineIndex = after - lineStarts.begin() - 1;
  const auto line = static_cast<std::int32_t>(lineIndex + 1);
  const auto column = static_cast<std::int32_t>(offset - lineStarts[lineIndex] + 1);
  return {line, column};
}

void TemplateTree::fail(std::uint32_t offset, std::string_view problem) const {
  const auto [line, column] = position(offset);
  throw TemplateError(name, line, column, problem);
}

}  // namespace zarvane::templating
