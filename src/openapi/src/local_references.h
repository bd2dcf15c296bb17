#pragma once

#include <vector>

#include "jv/src/fragment_pointer.h"

namespace zarvane::openapi {

struct OpenAPIReadResult;

// The references of the document read to values of its own, with the values they lead to:
// the "$ref" of each reference and schema, the "operationRef" of each link, and each
// discriminator mapping value that is a fragment. Texts that lead nowhere in the document, and
// those of other files it refers to, are left out.
std::vector<jv::FragmentReference> localReferences(const OpenAPIReadResult& result);

}  // namespace zarvane::openapi
