#pragma once
#include <optional>
#include <string>

#include "number/src/number.h"

namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Why no value fits a schema that accepts none, in the user's words: the pair of bounds
// that conflict ("The bounds conflict: minimum 10 is above maximum 5"), a schema that is
// false, or keywords that exclude one another. Bounds of allOf members count too.
std::string noValueReason(const openapi::Schema& schema);

// The conflict of a lower and an upper numeric bound, as noValueReason words it; none when
// a value lies between them.
std::optional<std::string> boundsConflict(const std::optional<number::Limit>& low,
                                          const std::optional<number::Limit>& high);

}  // namespace zarvane::jv_generator
