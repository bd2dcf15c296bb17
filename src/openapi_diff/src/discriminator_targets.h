#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/model_fwd.h"

namespace zarvane::openapi_diff {

// Whether the discriminator's schema lists the target among its oneOf or anyOf alternatives.
bool isAlternative(const openapi::Discriminator& discriminator, const openapi::Schema* target);

// Whether the value the discriminator's mapping sends to target selects what the alternatives
// of its schema select already: target is one of them (either written as a "$ref" alone to
// the other counts as it), and requires the property with that value alone (an enum of one
// value, or a const).
bool mapsAsAlternativesDo(const openapi::Discriminator& discriminator, std::string_view value,
                          std::string_view target);

// Whether each value of the discriminator selects what its schema's alternatives select
// already, so that it changes no value that is valid: each alternative requires the property
// with a value of its own, which the mapping, or without an entry the component's name,
// sends to it, and each entry of the mapping does as mapsAsAlternativesDo says.
bool selectsAsAlternativesDo(const openapi::Discriminator& discriminator);

// The schemas whose discriminator selects the schema: those it extends through a reference
// in its allOf whose discriminator maps a value to it, or has neither a mapping nor
// alternatives and so selects it by its component name.
std::vector<const openapi::Schema*> selectingSchemas(const openapi::Schema& schema);

}  // namespace zarvane::openapi_diff
