#pragma once

#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarvane::openapi {
class Node;
class Schema;
template <typename T>
class CompactArray;
using NodeList = CompactArray<std::unique_ptr<Node>>;
}

// How a schema reads on a documentation page: its type in words and its constraints.
namespace zarvane::openapi_generator::doc_html {

// Which side of an exchange a schema describes: a request carries no readOnly property and
// a response no writeOnly one; a resource shows both.
enum class SchemaSide { Request, Response, Resource };

// Whether the side leaves the property out (its schema may be null: then it does not): it, or
// what it is written with (conjoinedSchemas), is readOnly or writeOnly.
bool leftOut(const openapi::Schema* property, SchemaSide side);

// The schema whose keywords a page draws for this one: the schema itself, or, for a 3.0 alias
// (a component written as a "$ref", where keywords beside it do not apply), its target, along
// a chain of such aliases. The alias keeps only its name, title and description.
const openapi::Schema* drawnSchema(const openapi::Schema* schema);

// The drawn schema and, for one written as a "$ref" with keywords beside it where they apply
// (3.1, or a schema declaring 2019-09 or later), the reference's target, and so on along such
// targets, each once: the schemas whose keywords together are what the page says of the
// schema, its own first.
std::vector<const openapi::Schema*> conjoinedSchemas(const openapi::Schema* schema);

// How a walk through allOf members reads a 3.0 alias: as the other commands read it (its own
// keywords, then its target as a member) or as a page draws it (its target alone).
enum class AliasReading { AsRead, AsDrawn };

// The schema and the schemas its allOf joins, however nested, each once, depth-first in the
// document's order. Walked with a stack and a set: allOf lists may be long, circular, or name
// the same schemas level after level, which a walk along every path repeats without end.
std::vector<const openapi::Schema*> joinedSchemas(const openapi::Schema* schema,
                                                  AliasReading reading = AliasReading::AsRead);
// The same of several schemas a value must fit at once (a property that several allOf members
// write): each with the schemas it joins, in the order given, each schema once.
std::vector<const openapi::Schema*> joinedSchemas(std::span<const openapi::Schema* const> roots,
                                                  AliasReading reading = AliasReading::AsRead);

// "<any>", "<empty>", or the schema's types in words ("integer(int64) or null",
// "array of strings(uuid)"); plural gives "integers", "arrays of ..." for list contexts. A
// tuple reads as its positions in order, then what any further items are
// ("array [string(uuid), object, ...integers]"). Items, a position or further items that
// are several alternatives read in parentheses ("array of (strings or integers)"); the
// alternatives of alternatives join theirs. An items chain leading back to a schema
// already described reads "<recursive>" there, a tuple within its own positions "[...]". A
// schema naming no type reads as its enum or const values' types, else as its allOf members
// or its alternatives say; "<any>" is left for what allows any value. A 3.0 alias reads as its
// target.
std::string schemaTypeString(const openapi::Schema* schema, bool plural);

// A type text, and whether it joins several alternatives ("Cat or Dog", "string or null"): a
// text that nests it groups it in parentheses ("array of (Cat or Dog)").
struct TypeText {
  std::string text;
  bool several = false;
};

// How a page names a schema that a type text nests (an array's items, an alternative of a
// schema naming no type), in the plural where the text is, when it reads it otherwise than by
// its types; none to read its types.
using NestedSchemaName = std::function<std::optional<TypeText>(const openapi::Schema*, bool plural)>;

// The same, each items schema along the items chain, each alternative and each tuple position
// read as name gives it where it gives one ("array of Pet or null", "array of (Cat or Dog)",
// "array [Node, ...Edge]"): the schema's own types are all named whatever its items read as.
TypeText schemaTypeText(const openapi::Schema* schema, bool plural, const NestedSchemaName& name);

// How a page titles a schema: its title, translated; none without one.
using SchemaTitle = std::function<std::optional<std::string>(const openapi::Schema*)>;

// Adds the schema's constraints that fit its types to the template data: bounds under the
// key of their comparison ("minimum" or "exclusiveMinimum", "maxLength", ...), "multipleOf",
// "pattern", "uniqueItems", the scalar values the schema allows ("allowedValues") and its
// items allow ("allowedItemValues"), "defaultValue" and "example", each value as its JSON
// text, and the flags "deprecated", "readOnly" and "writeOnly" when set. Bounds, counts
// and multipleOf are JSON texts too, with the document's digits. The keys are the names the
// template package's components take. A schema written as a "$ref" with keywords beside it
// reads as its target with those keywords: the types its own or its target's, each keyword
// its own or else its target's, a bound the tighter of the two, the allowed values those both
// list. The value constraints (types, bounds, counts, multipleOf, pattern, uniqueItems and the
// enums) merge the allOf members' too, however nested, the same way; the default, the example
// and the flags are those of the schema and its "$ref" targets alone, as the page leaves
// properties out by those flags. A 3.0 alias reads as its target. The values a schema allows
// are those its "enum" (or "const") lists, else those its oneOf or anyOf alternatives list
// when each allows only values it lists (choosesValues), a value an alternative lists alone
// followed by that alternative's title ("\"newest-first\" (NEWEST)"), as title gives it (the
// schema's own title without one).
void collectRequirements(const openapi::Schema* schema, nlohmann::json& data, const SchemaTitle& title = {});
// The same of several schemas a value must fit at once (a property that several allOf members
// write; at least one), merged as one schema's allOf members are; the default and the example
// the first's that gives one, each flag set when one of them sets it.
void collectRequirements(std::span<const openapi::Schema* const> schemas, nlohmann::json& data,
                         const SchemaTitle& title = {});

// Whether each of the alternatives (a oneOf or anyOf list, not empty) allows only values it
// lists: a "const", an "enum", the type null alone, or alternatives that do so in turn. Such
// a choice among values is shown as the values a schema allows.
bool choosesValues(const openapi::NodeList& alternatives);

}  // namespace zarvane::openapi_generator::doc_html
