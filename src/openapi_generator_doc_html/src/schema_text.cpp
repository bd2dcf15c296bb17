#include "openapi_generator_doc_html/src/schema_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/sorted_properties.h"
#include "number/src/number.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi_generator::doc_html {

using openapi::Schema;
using openapi::SchemaType;

namespace {

struct TypeWord {
  SchemaType type;
  std::string_view singular;
  std::string_view plural;
  bool showsFormat;
};

// The reading order, which is not the order of the type enumeration.
constexpr std::array<TypeWord, 7> typeWords = {{
    {SchemaType::Boolean, "boolean", "booleans", false},
    {SchemaType::Integer, "integer", "integers", true},
    {SchemaType::Number, "number", "numbers", true},
    {SchemaType::String, "string", "strings", true},
    {SchemaType::Array, "array", "arrays", false},
    {SchemaType::Object, "object", "objects", false},
    {SchemaType::Null, "null", "nulls", false},
}};

std::string joinedWords(const std::vector<std::string>& words) {
  std::string joined = words.front();
  for (std::size_t index = 1; index < words.size(); ++index) {
    joined += index + 1 == words.size() ? " or " : ", ";
    joined += words[index];
  }
  return joined;
}

// The types of a schema that names none: those of its enum (or const) values.
bool holdsType(const Schema* schema, SchemaType type) {
  if (schema->typeCount() > 0) return schema->hasType(type);
  return std::ranges::any_of(schema->enumValues(), [type](const auto& value) {
    switch (value->type()) {
      case jv::JV::Type::Null: return type == SchemaType::Null;
      case jv::JV::Type::Boolean: return type == SchemaType::Boolean;
      case jv::JV::Type::Number: return type == (value->number().isInteger() ? SchemaType::Integer : SchemaType::Number);
      case jv::JV::Type::String: return type == SchemaType::String;
      case jv::JV::Type::Array: return type == SchemaType::Array;
      case jv::JV::Type::Object: return type == SchemaType::Object;
    }
    return false;
  });
}

// How deep a schema without types of its own is read through its allOf, oneOf and anyOf
// members; deeper (or circular) ones stay "<any>".
constexpr int kCompositionDepth = 4;

// The schema whose text is nested in this one's, if any.
const Schema* describedItems(const Schema* schema) {
  if (schema->isTruthy() || schema->isFalsy() || !schema->hasType(SchemaType::Array)) return nullptr;
  return schema->items();
}

// Reads one schema's type text. Alternatives that are compositions of alternatives in turn
// (shared schemas, each an anyOf of the next level's) are met again along every path down to
// them: each composition's text at each depth is worked out once and remembered.
class TypeTextReader {
 public:
  std::string typeText(const Schema* schema, bool plural, int depth) {
    // The items chain is followed in a loop, not by recursion: documents nest arrays freely.
    std::vector<const Schema*> chain{schema};
    std::unordered_set<const Schema*> described{schema};
    std::string text;
    for (const Schema* items = describedItems(schema); items != nullptr; items = describedItems(items)) {
      if (!described.insert(items).second) {
        text = "<recursive>";
        break;
      }
      chain.push_back(items);
    }
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
      const bool outermost = std::next(level) == chain.rend();
      text = ownTypeText(*level, outermost ? plural : true, text, depth);
    }
    return text;
  }

 private:
  struct Key {
    const Schema* schema;
    bool plural;
    int depth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return (std::hash<const Schema*>()(key.schema) * (kCompositionDepth + 1) + key.depth) * 2 + (key.plural ? 1 : 0);
    }
  };

  // For a schema with neither types nor enum values: the text its allOf members agree on (the
  // first that says something), else its oneOf/anyOf alternatives' texts, each once.
  std::string composedTypeText(const Schema* schema, bool plural, int depth) {
    if (depth >= kCompositionDepth) return {};
    const Key key{schema, plural, depth};
    if (const auto found = composedTexts_.find(key); found != composedTexts_.end()) return found->second;
    std::string text = composedTypeTextOnce(schema, plural, depth);
    composedTexts_.emplace(key, text);
    return text;
  }

  std::string composedTypeTextOnce(const Schema* schema, bool plural, int depth) {
    for (const auto& node : schema->allOfNodes()) {
      const auto* member = openapi::resolveAs<Schema>(node.get());
      if (member == nullptr) continue;
      if (std::string text = typeText(member, plural, depth + 1); text != "<any>") return text;
    }
    std::vector<std::string> alternatives;
    for (const openapi::NodeList* nodes : {&schema->oneOfNodes(), &schema->anyOfNodes()}) {
      for (const auto& node : *nodes) {
        const auto* alternative = openapi::resolveAs<Schema>(node.get());
        if (alternative == nullptr) continue;
        std::string text = typeText(alternative, plural, depth + 1);
        if (text == "<any>") return {};  // one alternative allows anything, so does the schema
        if (std::ranges::find(alternatives, text) == alternatives.end()) alternatives.push_back(std::move(text));
      }
    }
    return alternatives.empty() ? std::string() : joinedWords(alternatives);
  }

  // itemsText stands for the items' own text; it is used only when the schema has items.
  std::string ownTypeText(const Schema* schema, bool plural, std::string_view itemsText, int depth) {
    if (schema->isTruthy()) return "<any>";
    if (schema->isFalsy()) return "<empty>";
    std::vector<std::string> words;
    for (const TypeWord& word : typeWords) {
      if (!holdsType(schema, word.type)) continue;
      std::string text(plural ? word.plural : word.singular);
      if (word.showsFormat && schema->format() != nullptr) {
        text += "(" + schema->format()->name() + ")";
      }
      if (word.type == SchemaType::Array && schema->items() != nullptr) {
        text += " of ";
        text += itemsText;
      }
      words.push_back(std::move(text));
    }
    if (words.empty()) {
      std::string composed = composedTypeText(schema, plural, depth);
      return composed.empty() ? "<any>" : composed;
    }
    return joinedWords(words);
  }

  std::unordered_map<Key, std::string, KeyHash> composedTexts_;
};

}  // namespace

std::string schemaTypeString(const Schema* schema, bool plural) { return TypeTextReader().typeText(schema, plural, 0); }

bool leftOut(const Schema* property, SchemaSide side) {
  if (property == nullptr) return false;
  return (side == SchemaSide::Request && property->readOnly()) ||
         (side == SchemaSide::Response && property->writeOnly());
}

std::vector<const Schema*> joinedSchemas(const Schema* schema) {
  std::vector<const Schema*> joined;
  std::unordered_set<const Schema*> met{schema};
  std::vector<const Schema*> pending{schema};
  while (!pending.empty()) {
    const Schema* current = pending.back();
    pending.pop_back();
    joined.push_back(current);
    const openapi::NodeList& members = current->allOfNodes();
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
      const auto* resolved = openapi::resolveAs<Schema>(member->get());
      if (resolved != nullptr && met.insert(resolved).second) pending.push_back(resolved);
    }
  }
  return joined;
}

namespace {

std::string compactJson(const jv::JV& value) {
  jv::JSONWriter writer;
  writer.setIndentSize(0);
  writer.setPropertyFactory(jv::sourceOrderFactory);
  writer.write(value);
  return writer.takeOutput();
}

// The scalar values each as its JSON text, as default and example are: numbers keep every
// digit and read unquoted, strings quoted.
void addEnum(const Schema* schema, const char* key, nlohmann::json& data) {
  nlohmann::json values = nlohmann::json::array();
  for (const auto& value : schema->enumValues()) {
    if (value->type() != jv::JV::Type::Array && value->type() != jv::JV::Type::Object) {
      values.push_back(compactJson(*value));
    }
  }
  if (!values.empty()) data[key] = std::move(values);
}

// A count in decimal text, as bounds are: a page's script would round one above 2^53.
void addCount(nlohmann::json& data, const char* key, const std::optional<std::uint64_t>& count) {
  if (count) data[key] = std::to_string(*count);
}

// A number as the document wrote it ("9223372036854775807", "0.10"), as JSON text: a page
// shows the document's digits, which a floating-point value on the way would round.
std::string numberText(const number::Number& value) { return compactJson(jv::JV(value)); }

// A bound under the key of its comparison: 3.0's flag and 3.1's number both make it exclusive.
void addBound(nlohmann::json& data, const std::optional<number::Limit>& bound, const char* inclusiveKey,
              const char* exclusiveKey) {
  if (bound) data[bound->exclusive ? exclusiveKey : inclusiveKey] = numberText(bound->value);
}

// The value the schema gives as its example: "example", else the first of "examples".
const jv::JV* schemaExample(const Schema* schema) {
  if (const jv::JV* example = schema->embeddedExample()) return example;
  const auto& values = schema->exampleValues();
  return values.empty() ? nullptr : values.front().get();
}

}  // namespace

void collectRequirements(const Schema* schema, nlohmann::json& data) {
  if (schema->hasType(SchemaType::Integer) || schema->hasType(SchemaType::Number)) {
    addBound(data, schema->effectiveMinimum(), "minimum", "exclusiveMinimum");
    addBound(data, schema->effectiveMaximum(), "maximum", "exclusiveMaximum");
    if (schema->multipleOf()) data["multipleOf"] = numberText(*schema->multipleOf());
  }
  if (schema->hasType(SchemaType::String)) {
    addCount(data, "minLength", schema->minLength());
    addCount(data, "maxLength", schema->maxLength());
    if (schema->pattern()) data["pattern"] = *schema->pattern();
  }
  if (schema->hasType(SchemaType::Array)) {
    addCount(data, "minItems", schema->minItems());
    addCount(data, "maxItems", schema->maxItems());
    if (schema->uniqueItems()) data["uniqueItems"] = true;
    if (const Schema* items = schema->items()) addEnum(items, "allowedItemValues", data);
  }
  if (schema->hasType(SchemaType::Object)) {
    addCount(data, "minProperties", schema->minProperties());
    addCount(data, "maxProperties", schema->maxProperties());
  }
  addEnum(schema, "allowedValues", data);
  if (const jv::JV* value = schema->defaultValue()) data["defaultValue"] = compactJson(*value);
  if (const jv::JV* value = schemaExample(schema)) data["example"] = compactJson(*value);
  if (schema->deprecated()) data["deprecated"] = true;
  if (schema->readOnly()) data["readOnly"] = true;
  if (schema->writeOnly()) data["writeOnly"] = true;
}

}  // namespace zarvane::openapi_generator::doc_html
