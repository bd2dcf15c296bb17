#pragma once

#include <functional>
#include <string>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_format {

// Calls visit for every object of the tree, the root included, with its JSON Pointer
// text, parents before children. The pointer is built on the way down, as asking each
// value for its own pointer would search every container above it. Containers deeper
// than the readers' nesting bound are not entered.
void forEachObject(const jv::JV& root, const std::function<void(const jv::JV&, const std::string&)>& visit);

}  // namespace zarvane::openapi_format
