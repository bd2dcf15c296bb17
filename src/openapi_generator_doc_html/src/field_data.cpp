#include "openapi_generator_doc_html/src/field_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "foundation/src/strings.h"
#include "markdown/src/markdown_to_html.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/src/overview.h"
#include "openapi_generator_doc_html/src/schema_text.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// The data key and the attribute each constraint is written as, in the components' order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kConstraintAttributes = {{
    {"minimum", "minimum"},
    {"maximum", "maximum"},
    {"minLength", "minLength"},
    {"maxLength", "maxLength"},
    {"minItems", "minItems"},
    {"maxItems", "maxItems"},
    {"minProperties", "minProperties"},
    {"maxProperties", "maxProperties"},
    {"enum", "allowedValues"},
}};

// Each constraint key of the entry as an expression attribute after a space.
std::string constraintAttributes(const nlohmann::json& entry) {
  std::string attributes;
  for (const auto& [key, attribute] : kConstraintAttributes) {
    const auto found = entry.find(key);
    if (found == entry.end()) continue;
    attributes += ' ';
    attributes += attribute;
    attributes += "={ ";
    attributes += toAstroExpressionJson(*found);
    attributes += " }";
  }
  return attributes;
}

}  // namespace

std::optional<std::string> descriptionHtml(Context& context, const Locale& locale, const openapi::Node* node,
                                           const std::optional<std::string>& description) {
  const std::optional<std::string> translated = context.translate(locale, node, "description", description);
  if (!translated) return std::nullopt;
  return trim(markdown::markdownToHtml(*translated));
}

void addSchemaData(const openapi::Schema* schema, nlohmann::json& data) {
  if (schema == nullptr) return;
  data["type"] = schemaTypeString(schema, false);
  collectRequirements(schema, data);
  data["constraintAttributes"] = constraintAttributes(data);
}

void addPropertiesData(Context& context, const Locale& locale, const openapi::Schema* schema, nlohmann::json& data) {
  if (!schema->hasType(openapi::SchemaType::Object)) return;
  nlohmann::json properties = nlohmann::json::array();
  const std::vector<std::string>& required = schema->required();
  for (const auto& [name, node] : schema->properties()) {
    const auto* property = openapi::resolveAs<openapi::Schema>(node.get());
    nlohmann::json entry = {{"name", name}};
    addSchemaData(property, entry);
    entry["required"] = std::find(required.begin(), required.end(), name) != required.end();
    if (property) {
      if (auto html = descriptionHtml(context, locale, property, property->description())) {
        entry["description"] = std::move(*html);
      }
    }
    properties.push_back(std::move(entry));
  }
  data["properties"] = std::move(properties);
}

}  // namespace zarvane::openapi_generator::doc_html
