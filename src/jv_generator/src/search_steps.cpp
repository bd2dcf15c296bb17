/*
 * Ends a search whose step budget is used up, with an error stating the total.
 */
#include "jv_generator/src/search_steps.h"

#include <fmt/format.h>

namespace zarvane::jv_generator {

// Unlike take, which may use the last step and return, arriving at 0 here throws.
void SearchSteps::leave(std::uint64_t left) {
  left_ = left;
  if (left_ == 0) throw spentError();
}

SchemaError SearchSteps::spentError() const {
  return SchemaError(fmt::format("No value found within the search's budget of {} steps (parts written and schemas "
                                 "checked), which grows with the schemas the value reaches",
                                 total_));
}

}  // namespace zarvane::jv_generator
