#pragma once

#include <string_view>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// Refuses a document that is not OpenAPI 3.0 or 3.1 (no "openapi" member, another version,
// a Swagger 2.0 document) with one std::runtime_error line naming the file and the place;
// root is the document's root object.
void requireOpenAPI3(const jv::JV& root, std::string_view file);

}  // namespace zarvane::openapi
