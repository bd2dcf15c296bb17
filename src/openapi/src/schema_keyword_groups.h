#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// The groups in which the schema reader asks an object for its keywords.
enum class SchemaKeywordGroup : std::uint32_t {
  Identity = 1U << 0,
  EnumAndConst = 1U << 1,
  Annotations = 1U << 2,
  Definitions = 1U << 3,
  Numeric = 1U << 4,
  String = 1U << 5,
  Array = 1U << 6,
  Object = 1U << 7,
  Composite = 1U << 8,
  Conditional = 1U << 9,
  Examples = 1U << 10,
  Children = 1U << 11,
  // Keywords most schemas lack, each its own group.
  Reference = 1U << 12,
  Type = 1U << 13,
  Title = 1U << 14,
  Description = 1U << 15,
  Nullable = 1U << 16,
  Format = 1U << 17,
};

struct SchemaKeyword {
  std::string_view text;
  SchemaKeywordGroup group;
};

// Each keyword the schema reader reads, with its group.
inline constexpr auto schemaKeywords = [] {
  using Group = SchemaKeywordGroup;
  return std::to_array<SchemaKeyword>({
      {"$ref", Group::Reference},
      {"type", Group::Type},
      {"title", Group::Title},
      {"description", Group::Description},
      {"nullable", Group::Nullable},
      {"format", Group::Format},
      {"$id", Group::Identity},
      {"$schema", Group::Identity},
      {"$comment", Group::Identity},
      {"$anchor", Group::Identity},
      {"$dynamicAnchor", Group::Identity},
      {"$dynamicRef", Group::Identity},
      {"$vocabulary", Group::Identity},
      {"enum", Group::EnumAndConst},
      {"const", Group::EnumAndConst},
      {"default", Group::Annotations},
      {"deprecated", Group::Annotations},
      {"readOnly", Group::Annotations},
      {"writeOnly", Group::Annotations},
      {"$defs", Group::Definitions},
      {"definitions", Group::Definitions},
      {"multipleOf", Group::Numeric},
      {"maximum", Group::Numeric},
      {"exclusiveMaximum", Group::Numeric},
      {"minimum", Group::Numeric},
      {"exclusiveMinimum", Group::Numeric},
      {"maxLength", Group::String},
      {"minLength", Group::String},
      {"pattern", Group::String},
      {"contentEncoding", Group::String},
      {"contentMediaType", Group::String},
      {"contentSchema", Group::String},
      {"maxItems", Group::Array},
      {"minItems", Group::Array},
      {"uniqueItems", Group::Array},
      {"prefixItems", Group::Array},
      {"items", Group::Array},
      {"additionalItems", Group::Array},
      {"contains", Group::Array},
      {"maxContains", Group::Array},
      {"minContains", Group::Array},
      {"unevaluatedItems", Group::Array},
      {"maxProperties", Group::Object},
      {"minProperties", Group::Object},
      {"required", Group::Object},
      {"properties", Group::Object},
      {"patternProperties", Group::Object},
      {"additionalProperties", Group::Object},
      {"propertyNames", Group::Object},
      {"dependentRequired", Group::Object},
      {"dependentSchemas", Group::Object},
      {"unevaluatedProperties", Group::Object},
      {"allOf", Group::Composite},
      {"oneOf", Group::Composite},
      {"anyOf", Group::Composite},
      {"not", Group::Composite},
      {"if", Group::Conditional},
      {"then", Group::Conditional},
      {"else", Group::Conditional},
      {"example", Group::Examples},
      {"examples", Group::Examples},
      {"discriminator", Group::Children},
      {"xml", Group::Children},
      {"externalDocs", Group::Children},
  });
}();

// Which keyword groups a schema object holds, found in one pass over its members: most
// schemas hold a few of the many keywords, and asking for each one is most of the cost of
// reading them. A member that no group and no other step of the reader names (an unknown
// keyword) counts as every group, so that the reader then asks for everything.
class SchemaKeywordGroups {
 public:
  explicit SchemaKeywordGroups(const jv::JV& object);
  // From a pass made already: the keywords present as bits by their places in
  // schemaKeywords, and whether a member is neither a keyword nor an extension.
  SchemaKeywordGroups(std::uint64_t presentKeywords, bool unknownKeyword);

  bool has(SchemaKeywordGroup group) const { return (groups_ & static_cast<std::uint32_t>(group)) != 0; }

 private:
  std::uint32_t groups_ = 0;
};

}  // namespace zarvane::openapi
