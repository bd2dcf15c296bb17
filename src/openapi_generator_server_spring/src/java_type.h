#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/node_map.h"
#include "openapi_generator_server_spring/src/type_info.h"

namespace zarvane::code_morph::java {
class SourceFile;
}
namespace zarvane::openapi {
class Node;
class Schema;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator::server_spring {

class Context;

// The Java type of the schema from the context's type table. A schema that was never typed
// (an array without items) is a nullable Object, which takes any value and so does not
// check the schema's types.
TypeInfo javaTypeOf(const Context& context, const openapi::Node* schema);

// The schema of the members an object schema admits beside those it declares, where its
// "additionalProperties" gives one that admits some (true gives a schema too): they are held
// in a map. Null where it gives none, or false.
const openapi::Schema* additionalMembers(const openapi::Schema& schema);
// The property names the schemas declare (the members of an allOf, oneOf or anyOf), and those
// of the schemas they reach through allOf, oneOf and anyOf, in the order found.
std::vector<std::string> declaredMembers(const openapi::NodeList& schemas);
// Whether the object schema takes members of any name and value as they come: it declares no
// property, nor do the schemas its allOf, oneOf and anyOf reach, and says nothing of other
// members (its "additionalProperties" and "unevaluatedProperties", and those of its allOf
// members, are absent or admit every value). "patternProperties" and "propertyNames" leave it
// so: the members they speak of may come, of any value as far as a map of Object goes.
bool isFreeForm(const openapi::Schema& schema);
// Whether the schema's values are maps of its additional members: an object schema that
// declares no property and admits others, through "additionalProperties" or as a free-form
// object, whose members are held as Object.
bool isMap(const openapi::Schema& schema);
// Whether some of those members may be of other schemas: "patternProperties" give the names
// they match schemas of their own, so that only Object holds every such member.
bool additionalMembersVary(const openapi::Schema& schema);

// "its type (array)", "its types (string, integer)": what Object does not check of a schema.
std::string uncheckedTypes(const openapi::Schema& schema);
// "its oneOf alternatives", "its oneOf and anyOf alternatives": the choices of a schema and of
// the schemas its allOf reaches that Object, holding any value, does not check; none for a
// schema that makes none.
std::optional<std::string> uncheckedAlternatives(const openapi::Schema& schema);
// ["a", "b"]: names as the document would write them.
std::string jsonNameList(const std::vector<std::string>& names);
// The warning for a schema bound as the holder ("Object", "the record Pet") that does not
// check what the list names ("minLength 2", "maxItems 3").
std::string uncheckedWarning(std::string_view holder, const std::vector<std::string>& unchecked);
// The warning for a schema bound as the holder ("a List", "the record Pet") of elements
// ("items", "additional properties") whose constraints it does not check ("maxLength 2").
std::string uncheckedElementsWarning(std::string_view holder, std::string_view elements,
                                     const std::vector<std::string>& checks);
// Tells, once per schema, what the schemas of a value bound as the type ask that the type
// does not check; a schema that nothing binds is not told of.
void reportUnchecked(Context& context, const TypeInfo& type);

// The type as the file writes it ("Pet", "List<Map<String, Pet>>"), its classes imported there.
// With cascade, records two or more collections deep are marked @Valid where they stand
// ("List<Map<String, @Valid Pet>>"), for a value whose validation reaches into them.
std::string typeText(const TypeInfo& type, code_morph::java::SourceFile& file, bool cascade = false);

// The validation of a value of the type, each annotation after a space: @NotNull when the
// value is required and admits no null, then the schema's constraints, then, when cascade
// is set and the type is a record or a collection of records, @Valid, which carries the
// validation into it; their imports are added to the file.
std::string validationText(const TypeInfo& type, bool required, code_morph::java::SourceFile& file,
                           bool cascade = true);

// The sample value of Boolean, Integer, Long, BigInteger, Float, Double and Object (by their
// class names), the types of the schemas that are no string, list or record; for Object an
// empty map, which Jackson writes (it refuses a bare Object). None for any other type.
std::optional<std::string> scalarSampleValue(std::string_view typeName);

}  // namespace zarvane::openapi_generator::server_spring
