#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>

#include "openapi_generator_doc_html/src/context.h"
#include "openapi_generator_doc_html/src/member_declarations.h"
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

// Adds "type" (singular; items and alternatives that have an entry named by it, items naming
// no type by what their members make them: "array of Pet or null", "array of (Cat or Dog)"), the
// constraint keys of the schema and "constraintAttributes", those keys as the Astro attributes
// the components take; nothing for no schema.
void addSchemaData(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data);
// The same of several schemas a value must fit at once (a property that several allOf members
// write): the type the first's that names one, the constraints merged (collectRequirements).
void addSchemaData(Context& context, const Locale& locale, std::span<const openapi::Schema* const> schemas,
                   nlohmann::json& data);

// Marks the entry deprecated, its attributes with it: a parameter's own deprecation, beside
// any its schema states.
void addDeprecatedFlag(nlohmann::json& data);

// For an array whose items (or, along an items chain, their items) have an entry, or with
// ownEntry for a schema that has one itself (or stands for one as a wrapper): adds "href", that
// entry's URL, and says so; for its own entry, "type" becomes its title or name ("Pet"). The
// array's type, from addSchemaData, names the items already ("array of Pet or null").
bool addResourceLink(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data,
                     bool ownEntry);

// Adds "members" with the schema's alternatives and a tuple's positions, drawn as a
// property's are (addMembersData), but not its own properties, which a page does not draw for
// a parameter; "type" becomes what the alternatives make a schema naming no type, and "href"
// an entry that the schema's allOf joins and whose alternatives are left to it. Nothing more
// where there are none.
void addAlternativesData(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data);

// Adds what the schema's members are: "properties", one entry per property of the schema
// and of its allOf members (the schema's own first, each name once; one that several of them
// write is drawn as their schemas merged into one, however nested) with "name", "type",
// "required", "description" (when it has one), constraints, "href" (the resource page of a
// schema that has one, which is linked rather than repeated) and "members" (an inline
// object's own members); and "alternatives", the oneOf/anyOf schemas, each with "label"
// (title, resource name or type), "kind", "href" (for one that has a resource page, or an
// array of one's) and its members (a resource's only near the top, and only when it chooses
// among no resources itself). An array's members are its items' (along an items chain). A
// schema drawn out within the given one takes the properties of a resource its allOf joins but
// not its alternatives, and links ("href") to that resource instead, unless it links elsewhere
// already; it takes none of the resource's members where that resource is drawn around it
// already, or where eight resources are. Inline schemas are drawn to their end. Only what the
// schema has. The attributes name the nested members by the declarations added to nested,
// which the component declares.
void addMembersData(Context& context, const Locale& locale, const openapi::Schema* schema, SchemaSide side,
                    MemberDeclarations& nested, nlohmann::json& data);

}  // namespace zarvane::openapi_generator::doc_html
