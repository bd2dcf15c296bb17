#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "openapi/src/model_fwd.h"
#include "openapi/src/node_map.h"
#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

class Context;

// Which alternatives of two anyOf, oneOf or allOf lists stand for each other.
struct AlternativePairs {
  // For each destination alternative, the index of its source alternative; noIndex for
  // one the source lacks.
  std::vector<std::size_t> sourceOf;
  // For each source alternative, whether a destination alternative stands for it.
  std::vector<bool> sourcePaired;
};

// Pairs alternatives by identity before position, so that inserting one alternative does
// not make every later one a changed one: first those written alike (the same schema, or a
// reference to the same component), then those that are so once a described reference is
// read as its "$ref", then those whose properties hold the same single values (a const or a
// one-value enum, such as an event's "action"); the rest in order, save two whose single
// values tell them apart. A missing list counts as empty.
AlternativePairs pairAlternatives(const Context& context, const openapi::NodeList* source,
                                  const openapi::NodeList* destination);

// Whether no value can satisfy two of the alternatives of holder: each pair either states types
// sharing no value (among the holder's types where it states some), or lists values (an enum
// or a const) none of which the other lists (nor a null both may accept), or accepts only
// objects that hold a property (required, or named by a discriminator: the holder's or one of
// theirs) whose single value differs from the other's. Each alternative says so itself,
// through its "$ref" or in its allOf members; one that is a choice (anyOf or oneOf) of its own
// states the types its alternatives state. Any pair telling itself apart in no such way is
// taken to overlap.
bool alternativesApart(const openapi::Schema& holder, const openapi::NodeList& alternatives);

// How the alternatives of a schema written as them stand for the other version of the schema.
struct WrappedVersion {
  // The alternative standing for the whole other version; noIndex where none does.
  std::size_t kept = noIndex;
  // Where instead each alternative stating one of the types the other version lists stands
  // for that version read for that type: for each alternative, that type's bit, 0 for one
  // added or removed around them; empty otherwise.
  std::vector<unsigned> typeRead;
  // Of the types that version lists, those no alternative states: bit n for SchemaType n.
  unsigned typesLeft = 0;
  // Where the kept alternative is a reference and the other version a described reference
  // (its one allOf "$ref", or in 3.1 its own "$ref", with nothing but notes beside it, and a
  // "nullable", which adds nothing beside no type): the schema that "$ref" leads to, through
  // every described reference it leads to in turn up to the one the alternative names, which the alternative
  // stands for as it would for the "$ref" itself, the notes of the described references on
  // the way and those beside the alternatives compared with each other. Null otherwise.
  const openapi::Schema* describedMember = nullptr;

  bool wraps() const { return kept != noIndex || !typeRead.empty(); }
};

// A version of a schema written as its alternatives under keyword, with nothing beside them
// but notes to the reader, one alternative of which stands for the other version (the same
// component, or a schema written alike but for its notes, wherever they sit, a described
// reference standing for its "$ref" on either side), as when a null is added around a schema
// or dropped: that alternative kept. Failing that, wherever either is
// written, the other version writes its "type" as an array and has no alternatives or allOf
// members of its own, and every alternative states one type (itself, or through its "$ref")
// other than every other's, under oneOf no two of them overlapping (alternativesApart), at
// least one of them listed in the array and the others sharing no value with those listed:
// each alternative of a listed type stands for the other version read for that type. Failing
// that, where both are written in place, the other version has types and no alternatives of
// its own, and exactly one alternative is written in place with its very types while every
// other states types sharing no value with them: that alternative kept, the other version
// changed as it is wrapped. Wrapping nothing for any other pair.
WrappedVersion wrappedVersion(const Context& context, const openapi::Schema& wrapper, std::string_view keyword,
                              const openapi::NodeList& alternatives, const openapi::Schema& other,
                              bool wrapperInSource);

}  // namespace zarvane::openapi_diff
