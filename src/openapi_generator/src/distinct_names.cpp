/*
 * Searches for a free name against taken_ and records the result, so a later claim of the same
 * base differs.
 */
#include "openapi_generator/src/distinct_names.h"

#include "foundation/src/file_names.h"

namespace zarvane::openapi_generator {

std::string DistinctNames::claim(std::string_view base) {
  std::string name =
      firstFreeFittingName(base, room_, [this](const std::string& candidate) { return !taken_.contains(candidate); });
  taken_.insert(name);
  return name;
}

}  // namespace zarvane::openapi_generator
