#pragma once

#include <set>
#include <string>

#include "openapi/src/node_map.h"

namespace zarvane::openapi {
class PathItem;
}

namespace zarvane::openapi_lint {

// The placeholder names of the template under which the document's "paths" hold the path
// item; none for a path item held elsewhere (callbacks, webhooks, components).
std::set<std::string> pathPlaceholders(const openapi::PathItem* item);
// Removes from names those of the path parameters in a parameter list (entries resolved).
void removeDeclaredPathParameters(const openapi::NodeList& parameters, std::set<std::string>& names);

}  // namespace zarvane::openapi_lint
