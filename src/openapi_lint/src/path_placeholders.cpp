/*
 * Works out which placeholders of a path template still lack a declaration: one function collects
 * the names, the other strikes out those a parameter list declares.
 */
#include "openapi_lint/src/path_placeholders.h"

#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

std::set<std::string> pathPlaceholders(const openapi::PathItem* item) {
  std::set<std::string> names;
  // The cast gives null for any other parent, which leaves the set empty.
  const auto* paths = dynamic_cast<const openapi::Paths*>(item->parent());
  // Every path item that "paths" holds is in its index.
  if (paths != nullptr) pathParameterNames(paths->itemPaths().at(item), names);
  return names;
}

void removeDeclaredPathParameters(const openapi::NodeList& parameters, std::set<std::string>& names) {
  for (const auto& entry : parameters) {
    const auto* parameter = openapi::resolveAs<openapi::Parameter>(entry.get());
    // A query parameter "id" does not declare the placeholder {id}.
    if (parameter != nullptr && parameter->location() == openapi::Parameter::Location::Path) {
      names.erase(parameter->name());
    }
  }
}

}  // namespace zarvane::openapi_lint
