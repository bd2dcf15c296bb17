#include "openapi/src/schema_keyword_groups.h"

#include <string_view>
#include <unordered_map>

#include "jv/src/jv.h"
#include "openapi/src/reader_values.h"

namespace zarvane::openapi {

namespace {

using Group = SchemaKeywordGroup;

constexpr std::uint32_t everyGroup = ~0U;

// Each keyword the schema reader reads, with its group.
const std::unordered_map<std::string_view, std::uint32_t>& keywordGroups() {
  static const std::unordered_map<std::string_view, std::uint32_t> groups = [] {
    std::unordered_map<std::string_view, std::uint32_t> made;
    auto add = [&made](Group group, std::initializer_list<std::string_view> keywords) {
      for (std::string_view keyword : keywords) made.emplace(keyword, static_cast<std::uint32_t>(group));
    };
    add(Group::Reference, {"$ref"});
    add(Group::Type, {"type"});
    add(Group::Title, {"title"});
    add(Group::Description, {"description"});
    add(Group::Nullable, {"nullable"});
    add(Group::Format, {"format"});
    add(Group::Identity, {"$id", "$schema", "$comment", "$anchor", "$dynamicAnchor", "$dynamicRef", "$vocabulary"});
    add(Group::EnumAndConst, {"enum", "const"});
    add(Group::Annotations, {"default", "deprecated", "readOnly", "writeOnly"});
    add(Group::Definitions, {"$defs", "definitions"});
    add(Group::Numeric, {"multipleOf", "maximum", "exclusiveMaximum", "minimum", "exclusiveMinimum"});
    add(Group::String, {"maxLength", "minLength", "pattern", "contentEncoding", "contentMediaType", "contentSchema"});
    add(Group::Array, {"maxItems", "minItems", "uniqueItems", "prefixItems", "items", "additionalItems", "contains",
                       "maxContains", "minContains", "unevaluatedItems"});
    add(Group::Object, {"maxProperties", "minProperties", "required", "properties", "patternProperties",
                        "additionalProperties", "propertyNames", "dependentRequired", "dependentSchemas",
                        "unevaluatedProperties"});
    add(Group::Composite, {"allOf", "oneOf", "anyOf", "not"});
    add(Group::Conditional, {"if", "then", "else"});
    add(Group::Examples, {"example", "examples"});
    add(Group::Children, {"discriminator", "xml", "externalDocs"});
    return made;
  }();
  return groups;
}

}  // namespace

SchemaKeywordGroups::SchemaKeywordGroups(const jv::JV& object) {
  const auto& known = keywordGroups();
  for (const auto& [key, member] : object.object()) {
    if (isExtensionKey(key)) {
      continue;
    }
    auto found = known.find(key);
    if (found == known.end()) {
      groups_ = everyGroup;
      return;
    }
    groups_ |= found->second;
  }
}

}  // namespace zarvane::openapi
