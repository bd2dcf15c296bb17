#pragma once

#include <vector>

#include "jv/src/fragment_pointer.h"

namespace zarvane::openapi {

struct OpenAPIReadResult;

// The references of the document read to values of its own, with the values they lead to:
// the "$ref" of each reference and schema, the "operationRef" of each link, each
// discriminator mapping value that is a fragment, every "$ref" and "operationRef" within an
// extension ("x-" member) at any depth, and those met along chains of references (a reference
// object reached, a link reached through a link's reference). Texts that lead nowhere in the
// document, and those of other files it refers to, are left out.
std::vector<jv::FragmentReference> localReferences(const OpenAPIReadResult& result);

}  // namespace zarvane::openapi
