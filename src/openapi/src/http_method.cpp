/*
 * Maps HttpMethod values to their words and checks words against the same table, operationMethods.
 */
#include "openapi/src/http_method.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace zarvane::openapi {

std::string operationMethodToString(HttpMethod method) {
  const auto index = static_cast<std::uint32_t>(method);
  if (index >= operationMethods.size()) {
    throw std::runtime_error(fmt::format("invalid operation key {}", index));
  }
  // The enum value is the index, so the table must keep enum order: Patch, 6, reads "patch".
  return operationMethods[index].second;
}

bool isValidOperationMethod(std::string_view word) {
  return std::any_of(operationMethods.begin(), operationMethods.end(),
                     [word](const auto& entry) { return word == entry.second; });
}

}  // namespace zarvane::openapi
