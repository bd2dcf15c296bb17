#include "openapi_generator_doc_html/src/field_data.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
#include "foundation/src/strings.h"
#include "markdown/src/markdown_to_html.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/src/overview.h"
#include "openapi_generator_doc_html/src/schema_text.h"

namespace zarvane::openapi_generator::doc_html {

using openapi::Schema;

namespace {

// The keys written as attributes of the components, in the components' order; the data
// carries them under the components' own names, nested members included.
constexpr std::array<std::string_view, 23> kConstraintAttributes = {
    "minimum",       "exclusiveMinimum", "maximum",       "exclusiveMaximum",  "multipleOf", "minLength",
    "maxLength",     "pattern",          "minItems",      "maxItems",          "uniqueItems", "minProperties",
    "maxProperties", "allowedValues",    "allowedItemValues", "defaultValue",  "example",    "deprecated",
    "readOnly",      "writeOnly",        "href",          "members",           "alternatives",
};

// Each constraint key of the entry as an expression attribute, one text each: the pages write
// an attribute a line, so that an edit and a regeneration changing different ones merge.
nlohmann::json constraintAttributes(const nlohmann::json& entry) {
  nlohmann::json attributes = nlohmann::json::array();
  for (const std::string_view key : kConstraintAttributes) {
    const auto found = entry.find(key);
    if (found == entry.end()) continue;
    attributes.push_back(fmt::format("{}={{ {} }}", key, toAstroExpressionJson(*found)));
  }
  return attributes;
}

// How deep inline objects and alternatives are shown inside a property; deeper ones are
// named only. Documents nest schemas freely, the page need not.
constexpr int kShownDepth = 4;

// A schema where it stands: the place's node (the reference, for a "$ref") and the schema.
struct Placed {
  const openapi::Node* place;
  const Schema* schema;
};

// A property as the members write it: each place that writes it, in the order met, each schema
// once. Written once, it is that schema; written in several members, a value fits them all.
// Most properties are written once: the places after the first are kept apart.
struct WrittenProperty {
  WrittenProperty(std::string_view name, const Placed& first) : name(name), first(first) {}

  std::string name;
  Placed first;
  std::vector<Placed> more;

  template <typename Test>
  bool anyPlace(const Test& test) const {
    return test(first) || std::ranges::any_of(more, test);
  }
  // The schemas it is written as, those that name one; several holds them when there is more
  // than one place.
  std::span<const Schema* const> schemas(std::vector<const Schema*>& several) const {
    if (more.empty()) return first.schema == nullptr ? std::span<const Schema* const>() : std::span(&first.schema, 1);
    anyPlace([&several](const Placed& each) {
      if (each.schema != nullptr) several.push_back(each.schema);
      return false;
    });
    return several;
  }
};

// Whether none of the schemas names a type.
bool untyped(std::span<const Schema* const> schemas) {
  return std::ranges::all_of(schemas, [](const Schema* each) { return each->typeCount() == 0; });
}

struct MergedMembers {
  std::vector<WrittenProperty> properties;
  std::unordered_set<std::string> required;
  std::vector<std::pair<std::string_view, Placed>> alternatives;
  // A tuple's positions, in order: the first joined schema's that has them.
  std::vector<Placed> positions;
  // The first resource joined through allOf whose alternatives were left to its own entry.
  const Schema* choicesElsewhere = nullptr;
};

// The properties and alternatives of the schemas (one, or those a property is written as in
// several members) together with those of their allOf members; a property written in several
// of them has each of its schemas. With resourceChoices false, the alternatives that a
// resource the allOf joins brings (its own and its members') are left out: that resource's
// entry draws them; so are those of a resource among several schemas.
MergedMembers mergeMembers(const Context& context, std::span<const Schema* const> schemas, bool resourceChoices) {
  MergedMembers merged;
  std::unordered_map<std::string_view, std::size_t> byName;
  std::unordered_set<const Schema*> behindResource;
  const auto drawnItself = [schemas](const Schema* current) {
    return schemas.size() == 1 && current == schemas.front();
  };
  const std::vector<const Schema*> joined = joinedSchemas(schemas, AliasReading::AsDrawn);
  std::size_t written = 0;
  for (const Schema* current : joined) written += current->properties().size();
  merged.properties.reserve(written);
  for (const Schema* current : joined) {
    if (!resourceChoices && !drawnItself(current) && !behindResource.contains(current) &&
        context.sharedSchemaName(current) != nullptr) {
      for (const Schema* member : joinedSchemas(current, AliasReading::AsDrawn)) {
        behindResource.insert(member);
        const bool chooses = !member->oneOfNodes().empty() || !member->anyOfNodes().empty();
        if (chooses && merged.choicesElsewhere == nullptr) merged.choicesElsewhere = current;
      }
    }
    for (const auto& [name, node] : current->properties()) {
      const Placed placed{node.get(), openapi::resolveAs<Schema>(node.get())};
      const auto [found, added] = byName.try_emplace(name, merged.properties.size());
      if (added) {
        merged.properties.emplace_back(name, placed);
        continue;
      }
      WrittenProperty& written = merged.properties[found->second];
      if (!written.anyPlace([&placed](const Placed& each) { return each.schema == placed.schema; })) {
        written.more.push_back(placed);
      }
    }
    merged.required.insert(current->required().begin(), current->required().end());
    if (merged.positions.empty()) {
      for (const auto& node : current->prefixItemNodes()) {
        const auto* position = openapi::resolveAs<Schema>(node.get());
        if (position != nullptr) merged.positions.push_back({node.get(), position});
      }
    }
    if (behindResource.contains(current)) continue;
    const auto addAlternatives = [&](const openapi::NodeList& nodes, std::string_view kind) {
      for (const auto& node : nodes) {
        if (const auto* alternative = openapi::resolveAs<Schema>(node.get())) {
          merged.alternatives.emplace_back(kind, Placed{node.get(), alternative});
        }
      }
    };
    addAlternatives(current->oneOfNodes(), "one of");
    addAlternatives(current->anyOfNodes(), "any of");
  }
  return merged;
}

// A document's Markdown text as page HTML, trimmed.
std::optional<std::string> pageHtml(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return trim(markdown::markdownToHtml(*text));
}

// The items of an array, which its entry reads as "array of" them; none for a tuple, whose
// positions its members show.
const Schema* arrayItems(const Schema* schema) {
  if (!schema->hasType(openapi::SchemaType::Array) || !schema->prefixItemNodes().empty()) return nullptr;
  return schema->items();
}

// The one schema a wrapper stands for: an allOf of a single member to which the wrapper adds
// only annotations (a description, nullable, readOnly); else the schema itself.
const Schema* unwrapped(const Schema* schema) {
  if (schema->allOfNodes().size() != 1 || schema->typeCount() > 0 || !schema->properties().empty() ||
      !schema->oneOfNodes().empty() || !schema->anyOfNodes().empty()) {
    return schema;
  }
  const auto* member = openapi::resolveAs<Schema>(schema->allOfNodes().front().get());
  return member != nullptr ? member : schema;
}

// For a value that is X or null ([X, {type: null}] as oneOf or anyOf), X, whose
// description is the value's own; else none.
const Schema* nullableAlternative(const Schema* schema) {
  const openapi::NodeList& nodes = schema->oneOfNodes().empty() ? schema->anyOfNodes() : schema->oneOfNodes();
  if (nodes.size() != 2) return nullptr;
  const auto* first = openapi::resolveAs<Schema>(nodes[0].get());
  const auto* second = openapi::resolveAs<Schema>(nodes[1].get());
  if (first == nullptr || second == nullptr) return nullptr;
  const auto onlyNull = [](const Schema* each) {
    return each->typeCount() == 1 && each->hasType(openapi::SchemaType::Null);
  };
  if (onlyNull(second)) return first;
  return onlyNull(first) ? second : nullptr;
}

// A schema by its title, its resource's name, or else its type.
std::string schemaLabel(Context& context, const Locale& locale, const Schema* schema) {
  if (schema->title()) return context.translate(locale, schema, "title", *schema->title());
  if (const std::string* component = context.sharedSchemaName(schema)) return *component;
  return schemaTypeString(schema, false);
}

class MembersWriter {
 public:
  MembersWriter(Context& context, const Locale& locale, SchemaSide side)
      : context(context), locale(locale), side(side) {}

  // A wide schema shows many members, built for a while with nothing written meanwhile: a
  // signal is heeded at every schema shown. The members are built in place in data, never in
  // a local that would be freed entry by entry as the signal unwinds the work. Below the top,
  // the alternatives a joined resource brings are left to that resource's entry (returned,
  // for the caller to link): drawn out wherever an inline schema joins the resource, each
  // level's alternatives would draw the next level's out again, along every path.
  const Schema* write(std::span<const Schema* const> schemas, int depth, nlohmann::json& data) {
    throwIfInterrupted();
    const MergedMembers merged = mergeMembers(context, schemas, depth == 0);
    if (!merged.properties.empty()) {
      nlohmann::json& properties = data["properties"] = nlohmann::json::array();
      for (const WrittenProperty& property : merged.properties) {
        if (property.anyPlace([this](const Placed& each) { return leftOut(each.schema, side); })) continue;
        nlohmann::json& entry = properties.emplace_back(nlohmann::json{{"name", property.name}});
        addField(property, depth, entry);
        entry["required"] = merged.required.contains(property.name);
      }
      if (properties.empty()) data.erase("properties");
    }
    if (!merged.alternatives.empty() || !merged.positions.empty()) {
      nlohmann::json& alternatives = data["alternatives"] = nlohmann::json::array();
      for (const auto& [kind, placed] : merged.alternatives) addChoice(kind, placed, depth, alternatives);
      // A tuple's positions are listed as alternatives are, in order, under a kind of their own.
      for (const Placed& placed : merged.positions) addChoice("items in order", placed, depth, alternatives);
    }
    // A schema naming no type reads as what its members make it ("Cat or Dog" rather than
    // the alternatives' types).
    if (!data.contains("type") || data["type"] == "<any>" || untyped(schemas)) {
      if (const std::string merged_type = mergedType(schemas, merged); !merged_type.empty()) data["type"] = merged_type;
    }
    return merged.choicesElsewhere;
  }

 private:
  // An alternative, or a tuple's position, by its label, with its type and constraints.
  void addChoice(std::string_view kind, const Placed& placed, int depth, nlohmann::json& choices) {
    const Schema* choice = placed.schema;
    nlohmann::json& entry = choices.emplace_back(nlohmann::json{{"kind", kind}, {"label", label(choice)}});
    const std::string* resource = context.sharedSchemaName(choice);
    if (resource) entry["href"] = context.resourceNavigationUrl(choice, *resource, locale);
    addSchemaData(choice, entry);
    entry.erase("constraintAttributes");
    if (auto html = placedDescriptionHtml(placed, false)) entry["description"] = std::move(*html);
    // Shown with its members; a resource's only near the top and when it is no choice among
    // resources itself, elsewhere its link stands for them: resources whose alternatives are
    // resources in turn would be drawn out along every path.
    if (depth < kShownDepth && (resource == nullptr || (depth <= 1 && !choosesResources(choice)))) {
      addMembers(std::span<const Schema* const>(&choice, 1), depth + 1, entry);
    }
  }

  // A property: its type and constraints; a resource's schema (or array of them) linked,
  // an inline object's members nested. A property several members write is drawn as they make
  // it together, its schemas merged as one: the type the first's that names one, the
  // constraints as allOf members' are, its members theirs, however nested.
  void addField(const WrittenProperty& property, int depth, nlohmann::json& entry) {
    std::vector<const Schema*> several;
    const std::span<const Schema* const> schemas = property.schemas(several);
    if (schemas.empty()) return;
    addSchemaData(schemas, entry);
    entry.erase("constraintAttributes");
    if (auto html = writtenDescriptionHtml(property)) entry["description"] = std::move(*html);
    if ((schemas.size() == 1 && addResourceLink(context, locale, schemas.front(), entry)) || depth >= kShownDepth) {
      return;
    }
    const auto typed = std::ranges::find_if(schemas, [](const Schema* each) { return each->typeCount() > 0; });
    std::vector<const Schema*> items;
    if (typed != schemas.end() && arrayItems(*typed) != nullptr) {
      for (const Schema* each : schemas) {
        if (each->items() != nullptr && std::ranges::find(items, each->items()) == items.end()) {
          items.push_back(each->items());
        }
      }
    }
    if (items.empty()) {
      addMembers(schemas, depth + 1, entry);
    } else {
      // Only an array that is nothing else reads "array of" what its items' members make them.
      addMembers(items, depth + 1, entry, (*typed)->typeCount() == 1 ? "array of " : nullptr);
    }
  }

  // The entry's type becomes what the members make the schemas when none names a type (after
  // typePrefix), or, with no prefix, only when the entry has no type yet.
  void addMembers(std::span<const Schema* const> schemas, int depth, nlohmann::json& entry,
                  const char* typePrefix = "") {
    nlohmann::json& members = entry["members"] = nlohmann::json::object();
    const Schema* choicesElsewhere = write(schemas, depth, members);
    if (choicesElsewhere != nullptr && !entry.contains("href")) {
      entry["href"] = context.resourceNavigationUrl(choicesElsewhere, *context.sharedSchemaName(choicesElsewhere), locale);
    }
    if (!members.contains("properties") && !members.contains("alternatives")) {
      entry.erase("members");
      return;
    }
    const bool untyped = !entry.contains("type") || entry["type"] == "<any>";
    if (members.contains("type") && (untyped || (typePrefix != nullptr && doc_html::untyped(schemas)))) {
      entry["type"] = std::string(typePrefix != nullptr ? typePrefix : "") + members["type"].get<std::string>();
    }
    members.erase("type");
  }

  std::string label(const Schema* schema) { return schemaLabel(context, locale, schema); }

  // The description of a schema where it stands: the one written beside its "$ref", else its
  // own or, for one written as a "$ref" with keywords beside it or a 3.0 alias, its target's;
  // without one, a property that is X or null takes X's.
  std::optional<std::string> placedDescriptionHtml(const Placed& placed, bool orNullable) {
    if (const std::optional<std::string>& beside = placed.place->referenceDescription()) {
      return pageHtml(context.translateBesideReference(locale, placed.place, "description", beside));
    }
    std::vector<const Schema*> conjoined = conjoinedSchemas(placed.schema);
    if (conjoined.front() != placed.schema) conjoined.insert(conjoined.begin(), placed.schema);
    const auto described =
        std::ranges::find_if(conjoined, [](const Schema* each) { return each->description().has_value(); });
    const Schema* shown = described != conjoined.end() ? *described
                          : orNullable                 ? nullableAlternative(placed.schema)
                                                       : placed.schema;
    if (shown == nullptr) return std::nullopt;
    return descriptionHtml(context, locale, shown, shown->description());
  }

  // A property's description: the first that a place writing it gives.
  std::optional<std::string> writtenDescriptionHtml(const WrittenProperty& property) {
    std::optional<std::string> html;
    property.anyPlace([&](const Placed& placed) {
      if (placed.schema != nullptr) html = placedDescriptionHtml(placed, true);
      return html.has_value();
    });
    return html;
  }

  // Whether one of the schema's alternatives, its allOf members' included, is a resource.
  bool choosesResources(const Schema* schema) {
    return std::ranges::any_of(mergeMembers(context, std::span<const Schema* const>(&schema, 1), true).alternatives,
                               [this](const auto& alternative) {
      return context.sharedSchemaName(alternative.second.schema) != nullptr;
    });
  }

  // For schemas without a type of their own: "object" when their members give them
  // properties, else their alternatives' labels ("Cat or Dog").
  std::string mergedType(std::span<const Schema* const> schemas, const MergedMembers& merged) {
    const bool anything = std::ranges::all_of(schemas, [](const Schema* each) { return each->isTruthy(); });
    if (!anything && untyped(schemas) && !merged.properties.empty()) return "object";
    if (merged.alternatives.empty()) return {};
    std::vector<std::string> labels;
    for (const auto& [kind, alternative] : merged.alternatives) {
      std::string text = label(alternative.schema);
      if (std::ranges::find(labels, text) == labels.end()) labels.push_back(std::move(text));
    }
    std::string text;
    for (const std::string& each : labels) text += (text.empty() ? "" : " or ") + each;
    return text;
  }

  Context& context;
  const Locale& locale;
  SchemaSide side;
};

}  // namespace

std::optional<std::string> descriptionHtml(Context& context, const Locale& locale, const openapi::Node* node,
                                           const std::optional<std::string>& description) {
  return pageHtml(context.translate(locale, node, "description", description));
}

void addSchemaData(const Schema* schema, nlohmann::json& data) {
  if (schema == nullptr) return;
  addSchemaData(std::span<const Schema* const>(&schema, 1), data);
}

void addSchemaData(std::span<const Schema* const> schemas, nlohmann::json& data) {
  std::string type;
  for (const Schema* each : schemas) {
    type = schemaTypeString(each, false);
    if (type != "<any>") break;
  }
  data["type"] = std::move(type);
  collectRequirements(schemas, data);
  data["constraintAttributes"] = constraintAttributes(data);
}

std::string resourceLabel(Context& context, const Locale& locale, const Schema* schema, const std::string& name) {
  return context.translate(locale, schema, "title", schema->title()).value_or(name);
}

bool addResourceLink(Context& context, const Locale& locale, const Schema* schema, nlohmann::json& data) {
  const Schema* items = arrayItems(schema);
  const Schema* shown = items ? items : schema;
  if (context.sharedSchemaName(shown) == nullptr) shown = unwrapped(shown);
  const std::string* resource = context.sharedSchemaName(shown);
  if (resource == nullptr) return false;
  data["href"] = context.resourceNavigationUrl(shown, *resource, locale);
  data["type"] = (items ? "array of " : "") + schemaLabel(context, locale, shown);
  if (data.contains("constraintAttributes")) data["constraintAttributes"] = constraintAttributes(data);
  return true;
}

void addMembersData(Context& context, const Locale& locale, const Schema* schema, SchemaSide side,
                    nlohmann::json& data) {
  MembersWriter(context, locale, side).write(std::span<const Schema* const>(&schema, 1), 0, data);
  // The top-level properties are written as components of their own, with their attributes.
  if (data.contains("properties")) {
    for (nlohmann::json& property : data["properties"]) property["constraintAttributes"] = constraintAttributes(property);
  }
  data["constraintAttributes"] = constraintAttributes(data);
}

}  // namespace zarvane::openapi_generator::doc_html
