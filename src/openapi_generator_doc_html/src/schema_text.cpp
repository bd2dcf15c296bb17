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
#include "foundation/src/strings.h"
#include "number/src/number.h"
#include "openapi/src/dialect_keywords.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi_generator::doc_html {

using openapi::Schema;
using openapi::SchemaType;

namespace {

// Whether keywords beside the schema's "$ref" apply together with its target: in 3.1 and in a
// schema declaring 2019-09 or later. 3.0 ignores them: a page draws its aliases as their targets.
bool keywordsBesideReferenceApply(const Schema* schema) {
  if (const openapi::SchemaDialect* dialect = schema->dialectInForce()) {
    return openapi::appliesKeywordsBesideReference(*dialect);
  }
  const openapi::OpenAPI* document = openapi::documentOf(schema);
  return document != nullptr && !startsWith(document->specVersion(), "3.0");
}

}  // namespace

const Schema* drawnSchema(const Schema* schema) {
  // Aliases may lead back to one another; such a ring has no target to draw.
  std::vector<const Schema*> aliases;
  while (schema->leadsWithOwnReference() && !keywordsBesideReferenceApply(schema)) {
    const Schema* target = schema->ownReferenceTarget();
    if (target == nullptr || target == schema || std::ranges::find(aliases, target) != aliases.end()) break;
    aliases.push_back(schema);
    schema = target;
  }
  return schema;
}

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

// Several texts as alternatives: "a", "a or b", "a, b or c".
TypeText joinedWords(const std::vector<std::string>& words) {
  TypeText joined{.text = words.front(), .several = words.size() > 1};
  for (std::size_t index = 1; index < words.size(); ++index) {
    joined.text += index + 1 == words.size() ? " or " : ", ";
    joined.text += words[index];
  }
  return joined;
}

// A text nested in another (an array's items, a tuple's position), grouped in parentheses
// when it joins several alternatives: "array of (nulls or Snowflake)" is one array, where
// "array of nulls or Snowflake" would read as three alternatives.
std::string nestedPart(const TypeText& nested) {
  return nested.several ? "(" + nested.text + ")" : nested.text;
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
// members; deeper (or circular) ones stay "<any>". Inline schemas nest only as deep as the
// document's text, and a page names an alternative that has an entry rather than reading it:
// the bound holds against allOf chains through "$ref" (a ring reads "<any>" at it), far below
// what a stack holds.
constexpr int kCompositionDepth = 64;

// The schema whose text is nested in this one's, if any: the items, or a tuple's further items.
const Schema* describedItems(const Schema* schema) {
  if (schema->isTruthy() || schema->isFalsy() || !schema->hasType(SchemaType::Array)) return nullptr;
  const Schema* items = schema->items();
  return items != nullptr ? drawnSchema(items) : nullptr;
}

// Reads one schema's type text. Alternatives that are compositions of alternatives in turn
// (shared schemas, each an anyOf of the next level's) are met again along every path down to
// them: each composition's text at each depth is worked out once and remembered.
class TypeTextReader {
 public:
  explicit TypeTextReader(const NestedSchemaName* name) : name_(name) {}

  TypeText typeText(const Schema* written, bool plural, int depth) {
    const Schema* schema = drawnSchema(written);
    // The items chain is followed in a loop, not by recursion: documents nest arrays freely.
    std::vector<const Schema*> chain{schema};
    std::unordered_set<const Schema*> described{schema};
    TypeText text;
    for (const Schema* items = describedItems(schema); items != nullptr; items = describedItems(items)) {
      if (std::optional<TypeText> named = nestedName(chain.back()->items(), true)) {
        text = std::move(*named);
        break;
      }
      if (!described.insert(items).second) {
        text = {.text = "<recursive>"};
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
  // first that says something), else its oneOf/anyOf alternatives' texts, each once; none
  // when they say nothing.
  std::optional<TypeText> composedTypeText(const Schema* schema, bool plural, int depth) {
    if (depth >= kCompositionDepth) return std::nullopt;
    const Key key{schema, plural, depth};
    if (const auto found = composedTexts_.find(key); found != composedTexts_.end()) return found->second;
    std::optional<TypeText> text = composedTypeTextOnce(schema, plural, depth);
    composedTexts_.emplace(key, text);
    return text;
  }

  std::optional<TypeText> composedTypeTextOnce(const Schema* schema, bool plural, int depth) {
    for (const auto& node : schema->allOfNodes()) {
      const auto* member = openapi::resolveAs<Schema>(node.get());
      if (member == nullptr) continue;
      if (TypeText text = typeText(member, plural, depth + 1); text.text != "<any>") return text;
    }
    // The alternatives of alternatives are alternatives of the schema: they join as one list.
    std::vector<std::string> alternatives;
    for (const openapi::NodeList* nodes : {&schema->oneOfNodes(), &schema->anyOfNodes()}) {
      for (const auto& node : *nodes) {
        const auto* alternative = openapi::resolveAs<Schema>(node.get());
        if (alternative == nullptr) continue;
        std::string text = nestedText(alternative, plural, depth + 1).text;
        if (text == "<any>") return std::nullopt;  // one alternative allows anything, so does the schema
        if (std::ranges::find(alternatives, text) == alternatives.end()) alternatives.push_back(std::move(text));
      }
    }
    if (alternatives.empty()) return std::nullopt;
    return joinedWords(alternatives);
  }

  // itemsText stands for the items' own text; it is used only when the schema has items.
  TypeText ownTypeText(const Schema* schema, bool plural, const TypeText& itemsText, int depth) {
    if (schema->isTruthy()) return {.text = "<any>"};
    if (schema->isFalsy()) return {.text = "<empty>"};
    std::vector<std::string> words;
    for (const TypeWord& word : typeWords) {
      if (!holdsType(schema, word.type)) continue;
      std::string text(plural ? word.plural : word.singular);
      if (word.showsFormat && schema->format() != nullptr) {
        text += "(" + schema->format()->name() + ")";
      }
      if (word.type == SchemaType::Array && !schema->prefixItemNodes().empty()) {
        text += positionsText(schema, itemsText, depth);
      } else if (word.type == SchemaType::Array && schema->items() != nullptr) {
        text += " of ";
        text += nestedPart(itemsText);
      }
      words.push_back(std::move(text));
    }
    if (words.empty()) return composedTypeText(schema, plural, depth).value_or(TypeText{.text = "<any>"});
    return joinedWords(words);
  }

  // A tuple's positions in order, then "..." and what any further items are (restText, the
  // items' own text), in brackets. Positions are read as deep as compositions are; a tuple met
  // again within its own positions reads "[...]" there.
  std::string positionsText(const Schema* tuple, const TypeText& restText, int depth) {
    if (depth >= kCompositionDepth || std::ranges::find(openTuples_, tuple) != openTuples_.end()) return " [...]";
    openTuples_.push_back(tuple);
    std::vector<std::string> positions;
    for (const auto& node : tuple->prefixItemNodes()) {
      const auto* position = openapi::resolveAs<Schema>(node.get());
      positions.push_back(position != nullptr ? nestedPart(nestedText(position, false, depth + 1)) : "<any>");
    }
    openTuples_.pop_back();
    if (const Schema* rest = tuple->items(); rest != nullptr && !drawnSchema(rest)->isFalsy()) {
      positions.push_back("..." + nestedPart(restText));
    }
    std::string text = " [";
    for (const std::string& position : positions) {
      if (text.size() > 2) text += ", ";
      text += position;
    }
    return text + "]";
  }

  std::optional<TypeText> nestedName(const Schema* nested, bool plural) const {
    return name_ != nullptr ? (*name_)(nested, plural) : std::nullopt;
  }

  // A schema nested in another's text (an alternative, a tuple's position): by the name the
  // page gives it, as the items are, else by its types.
  TypeText nestedText(const Schema* nested, bool plural, int depth) {
    std::optional<TypeText> named = nestedName(nested, plural);
    return named ? std::move(*named) : typeText(nested, plural, depth);
  }

  const NestedSchemaName* name_;
  std::unordered_map<Key, std::optional<TypeText>, KeyHash> composedTexts_;
  std::vector<const Schema*> openTuples_;
};

}  // namespace

std::string schemaTypeString(const Schema* schema, bool plural) {
  return TypeTextReader(nullptr).typeText(schema, plural, 0).text;
}

TypeText schemaTypeText(const Schema* schema, bool plural, const NestedSchemaName& name) {
  return TypeTextReader(&name).typeText(schema, plural, 0);
}

bool leftOut(const Schema* property, SchemaSide side) {
  if (property == nullptr || side == SchemaSide::Resource) return false;
  return std::ranges::any_of(conjoinedSchemas(property), [side](const Schema* each) {
    return side == SchemaSide::Request ? each->readOnly() : each->writeOnly();
  });
}

std::vector<const Schema*> conjoinedSchemas(const Schema* schema) {
  std::vector<const Schema*> conjoined{drawnSchema(schema)};
  // A chain of such references may come back on itself.
  while (conjoined.back()->leadsWithOwnReference() && keywordsBesideReferenceApply(conjoined.back())) {
    const Schema* target = conjoined.back()->ownReferenceTarget();
    if (target == nullptr || std::ranges::find(conjoined, target) != conjoined.end()) break;
    conjoined.push_back(target);
  }
  return conjoined;
}

std::vector<const Schema*> joinedSchemas(const Schema* schema, AliasReading reading) {
  return joinedSchemas(std::span<const Schema* const>(&schema, 1), reading);
}

std::vector<const Schema*> joinedSchemas(std::span<const Schema* const> roots, AliasReading reading) {
  const auto read = [reading](const Schema* each) {
    return reading == AliasReading::AsDrawn ? drawnSchema(each) : each;
  };
  // Most schemas join none: no set to build for them.
  if (roots.size() == 1) {
    if (const Schema* only = read(roots.front()); only->allOfNodes().empty()) return {only};
  }
  std::vector<const Schema*> joined;
  std::unordered_set<const Schema*> met;
  std::vector<const Schema*> pending;
  // Each root once, the first in the order written.
  for (const Schema* root : roots) {
    if (met.insert(read(root)).second) pending.push_back(read(root));
  }
  std::ranges::reverse(pending);
  while (!pending.empty()) {
    const Schema* current = pending.back();
    pending.pop_back();
    joined.push_back(current);
    const openapi::NodeList& members = current->allOfNodes();
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
      const auto* resolved = openapi::resolveAs<Schema>(member->get());
      if (resolved == nullptr) continue;
      if (const Schema* joinedOne = read(resolved); met.insert(joinedOne).second) pending.push_back(joinedOne);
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

// The first of the schemas that has what the test asks for; null for none.
template <typename Test>
const Schema* firstWith(const std::vector<const Schema*>& schemas, Test&& test) {
  const auto found = std::ranges::find_if(schemas, test);
  return found == schemas.end() ? nullptr : *found;
}

// A value a schema allows, and the schema that lists it alone when that is an alternative of
// a choice among values (whose title then names it); null otherwise.
struct ListedValue {
  const jv::JV* value;
  const Schema* alone;
};

// The value null, which a schema of the type null alone allows.
const jv::JV& nullValue() {
  static const jv::JV value;
  return value;
}

// Adds the values the alternatives allow when each allows only values it lists: a "const",
// an "enum", the type null alone, or alternatives that do so in turn; false, adding nothing,
// when one allows any other value. Choices nest only as deep as compositions are read.
bool listAlternativeValues(const openapi::NodeList& nodes, int depth, std::vector<ListedValue>& values) {
  if (nodes.empty() || depth >= kCompositionDepth) return false;
  const std::size_t before = values.size();
  const auto refuse = [&values, before] {
    values.resize(before);
    return false;
  };
  for (const auto& node : nodes) {
    const auto* written = openapi::resolveAs<Schema>(node.get());
    if (written == nullptr) return refuse();
    // In 3.1 a "$ref" to a value, with a title beside it, is that value so titled.
    const std::vector<const Schema*> conjoined = conjoinedSchemas(written);
    const Schema* titled = firstWith(conjoined, [](const Schema* each) { return each->title().has_value(); });
    const Schema* listing = firstWith(conjoined, [](const Schema* each) { return !each->enumValues().empty(); });
    const Schema* alternative = conjoined.front();
    if (listing != nullptr) {
      if (listing->constOutsideEnum()) return refuse();
      const bool alone = listing->enumValues().size() == 1;
      for (const auto& value : listing->enumValues()) values.push_back({value.get(), alone ? titled : nullptr});
    } else if (alternative->typeCount() == 1 && alternative->hasType(SchemaType::Null)) {
      values.push_back({&nullValue(), titled});
    } else if (!listAlternativeValues(alternative->oneOfNodes(), depth + 1, values) &&
               !listAlternativeValues(alternative->anyOfNodes(), depth + 1, values)) {
      return refuse();
    }
  }
  return true;
}

// The values the schemas allow together: those of the first that lists any which every other
// list holds too (all of the first's when the lists share none), the scalar ones each as its
// JSON text, as default and example are: numbers keep every digit and read unquoted, strings
// quoted. A schema lists the values of its "enum" (or "const"), else those of its oneOf and of
// its anyOf when they choose among values, each value an alternative lists alone followed by
// that alternative's title ("\"newest-first\" (NEWEST)"). None where the first list's "enum"
// beside its "const" leaves it out, which allows no value.
void addAllowedValues(const std::vector<const Schema*>& schemas, const char* key, const SchemaTitle& title,
                      nlohmann::json& data) {
  std::vector<std::vector<ListedValue>> listings;
  for (const Schema* each : schemas) {
    if (!each->enumValues().empty()) {
      if (listings.empty() && each->constOutsideEnum()) return;
      std::vector<ListedValue>& own = listings.emplace_back();
      own.reserve(each->enumValues().size());
      for (const auto& value : each->enumValues()) own.push_back({value.get(), nullptr});
      continue;
    }
    for (const openapi::NodeList* nodes : {&each->oneOfNodes(), &each->anyOfNodes()}) {
      std::vector<ListedValue> chosen;
      if (listAlternativeValues(*nodes, 0, chosen)) listings.push_back(std::move(chosen));
    }
  }
  if (listings.empty()) return;
  // Most schemas list values in one place only: those are the values.
  if (listings.size() > 1) {
    std::vector<std::vector<const jv::JV*>> lists;
    lists.reserve(listings.size());
    for (const auto& listing : listings) {
      std::vector<const jv::JV*>& values = lists.emplace_back();
      values.reserve(listing.size());
      for (const ListedValue& each : listing) values.push_back(each.value);
    }
    // The common values are the first list's, in its order.
    const std::vector<const jv::JV*> common = openapi::commonValues(lists);
    std::erase_if(listings.front(), [&common, next = common.begin()](const ListedValue& each) mutable {
      if (next == common.end() || *next != each.value) return true;
      ++next;
      return false;
    });
  }
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& [value, alone] : listings.front()) {
    if (value->type() == jv::JV::Type::Array || value->type() == jv::JV::Type::Object) continue;
    std::string text = compactJson(*value);
    const std::optional<std::string> named =
        alone == nullptr ? std::nullopt : title ? title(alone) : alone->title();
    if (named) text += " (" + *named + ")";
    texts.push_back(std::move(text));
  }
  if (!texts.empty()) data[key] = std::move(texts);
}

// Adds the schema's conjoined schemas (conjoinedSchemas) not among the schemas yet.
void addConjoined(std::vector<const Schema*>& schemas, const Schema* schema) {
  for (const Schema* each : conjoinedSchemas(schema)) {
    if (std::ranges::find(schemas, each) == schemas.end()) schemas.push_back(each);
  }
}

// The count bound of the schemas that holds for them all: the greatest lower or least upper
// one; in decimal text, as bounds are: a page's script would round one above 2^53.
void addCount(nlohmann::json& data, const char* key, const std::vector<const Schema*>& schemas,
              std::optional<std::uint64_t> (Schema::*count)() const, bool upper) {
  std::optional<std::uint64_t> tightest;
  for (const Schema* each : schemas) {
    const std::optional<std::uint64_t> value = (each->*count)();
    if (value && (!tightest || (upper ? *value < *tightest : *value > *tightest))) tightest = value;
  }
  if (tightest) data[key] = std::to_string(*tightest);
}

// A number as the document wrote it ("9223372036854775807", "0.10"), as JSON text: a page
// shows the document's digits, which a floating-point value on the way would round.
std::string numberText(const number::Number& value) { return compactJson(jv::JV(value)); }

// The bound of the schemas that holds for them all (of equal ones the exclusive), under the key
// of its comparison: 3.0's flag and 3.1's number both make it exclusive.
void addBound(nlohmann::json& data, const std::vector<const Schema*>& schemas, bool upper, const char* inclusiveKey,
              const char* exclusiveKey) {
  std::optional<number::Limit> tightest;
  for (const Schema* each : schemas) {
    std::optional<number::Limit> bound = upper ? each->effectiveMaximum() : each->effectiveMinimum();
    if (!bound) continue;
    const int order = tightest ? bound->value.compare(tightest->value) : 0;
    if (!tightest || (upper ? order < 0 : order > 0) || (order == 0 && bound->exclusive)) tightest = std::move(bound);
  }
  if (tightest) data[tightest->exclusive ? exclusiveKey : inclusiveKey] = numberText(tightest->value);
}

// The value the schema gives as its example: "example", else the first of "examples".
const jv::JV* schemaExample(const Schema* schema) {
  if (const jv::JV* example = schema->embeddedExample()) return example;
  const auto& values = schema->exampleValues();
  return values.empty() ? nullptr : values.front().get();
}

}  // namespace

bool choosesValues(const openapi::NodeList& alternatives) {
  std::vector<ListedValue> values;
  return listAlternativeValues(alternatives, 0, values);
}

void collectRequirements(const Schema* schema, nlohmann::json& data, const SchemaTitle& title) {
  collectRequirements(std::span<const Schema* const>(&schema, 1), data, title);
}

void collectRequirements(std::span<const Schema* const> schemas, nlohmann::json& data, const SchemaTitle& title) {
  const std::vector<const Schema*> joined = joinedSchemas(schemas, AliasReading::AsDrawn);
  const Schema* typed = firstWith(joined, [](const Schema* each) { return each->typeCount() > 0; });
  const auto holds = [typed, &joined](SchemaType type) {
    return (typed != nullptr ? typed : joined.front())->hasType(type);
  };
  if (holds(SchemaType::Integer) || holds(SchemaType::Number)) {
    addBound(data, joined, false, "minimum", "exclusiveMinimum");
    addBound(data, joined, true, "maximum", "exclusiveMaximum");
    if (const Schema* each = firstWith(joined, [](const Schema* one) { return one->multipleOf().has_value(); })) {
      data["multipleOf"] = numberText(*each->multipleOf());
    }
  }
  if (holds(SchemaType::String)) {
    addCount(data, "minLength", joined, &Schema::minLength, false);
    addCount(data, "maxLength", joined, &Schema::maxLength, true);
    if (const Schema* each = firstWith(joined, [](const Schema* one) { return one->pattern().has_value(); })) {
      data["pattern"] = *each->pattern();
    }
  }
  if (holds(SchemaType::Array)) {
    addCount(data, "minItems", joined, &Schema::minItems, false);
    addCount(data, "maxItems", joined, &Schema::maxItems, true);
    if (firstWith(joined, [](const Schema* one) { return one->uniqueItems(); })) data["uniqueItems"] = true;
    std::vector<const Schema*> items;
    for (const Schema* each : joined) {
      if (each->items() == nullptr) continue;
      if (items.empty()) {
        items = conjoinedSchemas(each->items());
      } else {
        addConjoined(items, each->items());
      }
    }
    addAllowedValues(items, "allowedItemValues", title, data);
  }
  if (holds(SchemaType::Object)) {
    addCount(data, "minProperties", joined, &Schema::minProperties, false);
    addCount(data, "maxProperties", joined, &Schema::maxProperties, true);
  }
  addAllowedValues(joined, "allowedValues", title, data);
  std::vector<const Schema*> conjoined = conjoinedSchemas(schemas.front());
  for (const Schema* each : schemas.subspan(1)) addConjoined(conjoined, each);
  if (const Schema* each = firstWith(conjoined, [](const Schema* one) { return one->defaultValue() != nullptr; })) {
    data["defaultValue"] = compactJson(*each->defaultValue());
  }
  if (const Schema* each = firstWith(conjoined, schemaExample)) data["example"] = compactJson(*schemaExample(each));
  if (firstWith(conjoined, [](const Schema* one) { return one->deprecated(); })) data["deprecated"] = true;
  if (firstWith(conjoined, [](const Schema* one) { return one->readOnly(); })) data["readOnly"] = true;
  if (firstWith(conjoined, [](const Schema* one) { return one->writeOnly(); })) data["writeOnly"] = true;
}

}  // namespace zarvane::openapi_generator::doc_html
