/*
 * Drives the methods of a generated class in two passes. collectMethods must run first, as it
 * fills each method's data and checks that their names differ; generateCode then renders them and
 * passes the bodies to the class template.
 */
#include "openapi_generator_server_spring/src/method_part.h"

#include <fmt/format.h>

#include <set>

#include "openapi/src/operation.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

bool MethodPart::collectMethods(std::string_view what, const std::string& className) {
  std::set<std::string> names;
  for (const auto& method : methods) {
    std::string name;
    method->collectData(name);
    if (!names.insert(name).second) {
      context->addIssue(IssueSeverity::Error,
                        fmt::format("More than one operation maps to the '{}' method in the {} '{}'", name, what,
                                    className),
                        method->operationInfo().operation);
      return false;
    }
  }
  return true;
}

void MethodPart::generateCode() {
  // Starts from a fresh array, so that a repeated call does not add the bodies twice.
  data["methodBodies"] = nlohmann::json::array();
  for (const auto& method : methods) data["methodBodies"].push_back(method->generateCode());
  Part::generateCode();
}

}  // namespace zarvane::openapi_generator::server_spring
