#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "openapi_generator_doc_html/src/context.h"

namespace zarvane::openapi {
class Node;
class Schema;
}  // namespace zarvane::openapi

// The data the operation and resource components show for a schema and its properties.
namespace zarvane::openapi_generator::doc_html {

// The translated description as page HTML, trimmed; none without a description.
std::optional<std::string> descriptionHtml(Context& context, const Locale& locale, const openapi::Node* node,
                                           const std::optional<std::string>& description);

// Adds "type" (singular), the constraint keys of the schema and "constraintAttributes",
// those keys as the Astro attributes the components take; nothing for no schema.
void addSchemaData(const openapi::Schema* schema, nlohmann::json& data);

// Adds "properties" when the schema's types hold object: one entry per property in name
// order with "name", "type", "required", "description" (when it has one) and constraints.
void addPropertiesData(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data);

}  // namespace zarvane::openapi_generator::doc_html
