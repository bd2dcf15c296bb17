#include "openapi/src/schema_keyword_groups.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/reader_values.h"

namespace zarvane::openapi {

namespace {

using Group = SchemaKeywordGroup;

constexpr std::uint32_t everyGroup = ~0U;

struct Keyword {
  std::string_view text;
  std::uint32_t group;
};

// No keyword the schema reader reads is longer.
constexpr std::size_t longestKeyword = 24;

// Each keyword the schema reader reads, with its group, listed by length: the few of a key's
// length are compared, which for these short keys is cheaper than hashing the key.
const std::array<std::vector<Keyword>, longestKeyword + 1>& keywordGroups() {
  static const std::array<std::vector<Keyword>, longestKeyword + 1> groups = [] {
    std::array<std::vector<Keyword>, longestKeyword + 1> made;
    auto add = [&made](Group group, std::initializer_list<std::string_view> keywords) {
      for (std::string_view keyword : keywords) {
        made.at(keyword.size()).push_back({keyword, static_cast<std::uint32_t>(group)});
      }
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
    const Keyword* found = nullptr;
    if (key.size() <= longestKeyword) {
      for (const Keyword& keyword : known[key.size()]) {
        if (keyword.text == key) {
          found = &keyword;
          break;
        }
      }
    }
    if (found == nullptr) {
      groups_ = everyGroup;
      return;
    }
    groups_ |= found->group;
  }
}

}  // namespace zarvane::openapi
