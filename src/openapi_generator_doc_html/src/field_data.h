#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>

#include "openapi_generator_doc_html/src/context.h"
#include "openapi_generator_doc_html/src/schema_text.h"

namespace zarvane::openapi {
class Node;
class Schema;
}  // namespace zarvane::openapi

// The data the operation and resource components show for a schema and its properties.
namespace zarvane::openapi_generator::doc_html {

// The translated description as page HTML, trimmed; none without a description.
std::optional<std::string> descriptionHtml(Context& context, const Locale& locale, const openapi::Node* node,
                                           const std::optional<std::string>& description);

// What a resource is called on the site: its title, translated, else its name.
std::string resourceLabel(Context& context, const Locale& locale, const openapi::Schema* schema,
                          const std::string& name);

// Adds "type" (singular), the constraint keys of the schema and "constraintAttributes",
// those keys as the Astro attributes the components take; nothing for no schema.
void addSchemaData(const openapi::Schema* schema, nlohmann::json& data);
// The same of several schemas a value must fit at once (a property that several allOf members
// write): the type the first's that names one, the constraints merged (collectRequirements).
void addSchemaData(std::span<const openapi::Schema* const> schemas, nlohmann::json& data);

// For a schema, or an array of them, which has a resource of its own: adds "href", its
// resource's URL, and "type" by its title or name ("Pet", "array of Pet"), and says so.
bool addResourceLink(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data);

// Adds what the schema's members are: "properties", one entry per property of the schema
// and of its allOf members (the schema's own first, each name once; one that several of them
// write is drawn as their schemas merged into one, however nested) with "name", "type",
// "required", "description" (when it has one), constraints, "href" (the resource page of a
// schema that has one, which is linked rather than repeated) and "members" (an inline
// object's own members); and "alternatives", the oneOf/anyOf schemas, each with "label"
// (title, resource name or type), "kind", "href" (for one that has a resource page) and its
// members (a resource's only near the top, and only when it chooses among no resources
// itself). A schema drawn out within the given one takes the properties of a resource its
// allOf joins but not its alternatives, and links ("href") to that resource instead, unless
// it links elsewhere already. Only what the schema has.
void addMembersData(Context& context, const Locale& locale, const openapi::Schema* schema, SchemaSide side,
                    nlohmann::json& data);

}  // namespace zarvane::openapi_generator::doc_html
