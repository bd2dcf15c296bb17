#pragma once

#include <string_view>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// The kinds of document a command reads, as its refusals name them.
struct ReadKinds {
  std::string_view names;     // "OpenAPI", as in "this is not an OpenAPI document"
  std::string_view members;   // the top-level members that mark them: "\"openapi\""
  std::string_view readable;  // what the command reads: "Zarvane reads OpenAPI 3.0 and 3.1 documents"
};

// What every command but format reads.
inline constexpr ReadKinds openAPIOnly{"OpenAPI", "\"openapi\"", "Zarvane reads OpenAPI 3.0 and 3.1 documents"};

// Refuses a document that is not OpenAPI 3.0 or 3.1 (no "openapi" member, another version,
// a Swagger 2.0 document) with one std::runtime_error line naming the file, the place and the
// kinds the command reads; root is the document's root object.
void requireOpenAPI3(const jv::JV& root, std::string_view file, const ReadKinds& kinds = openAPIOnly);

}  // namespace zarvane::openapi
