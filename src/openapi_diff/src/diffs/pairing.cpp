/*
 * Lets pointers to document values key hash maps by content; neither functor accepts a null
 * pointer.
 */
#include "openapi_diff/src/diffs/pairing.h"

#include "jv/src/jv.h"

namespace zarvane::openapi_diff {

std::size_t PlainValueHash::operator()(const jv::JV* value) const { return value->hash(); }

bool PlainValueEqual::operator()(const jv::JV* a, const jv::JV* b) const { return a->equal(*b); }

}  // namespace zarvane::openapi_diff
