#pragma once

#include <string>
#include <unordered_set>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_lint {

// The shared components that the document's text refers to anywhere, as the JSON Pointers
// of their values ("/components/schemas/Pet"): every local "$ref" (in extensions, examples
// and whatever the model does not read too; one into a component counts for the
// component) and every value of a discriminator's mapping (a reference or a schema name).
std::unordered_set<std::string> referencedComponents(const jv::JV& root);

}  // namespace zarvane::openapi_lint
