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
// an attribute a line, so that an edit and a regeneration changing different ones merge. The
// members nested deep, and those of the alternatives, are named by their declarations (none
// before the members are added).
nlohmann::json constraintAttributes(const nlohmann::json& entry, MemberDeclarations* nested = nullptr) {
  nlohmann::json attributes = nlohmann::json::array();
  for (const std::string_view key : kConstraintAttributes) {
    const auto found = entry.find(key);
    if (found == entry.end()) continue;
    const std::string value = nested == nullptr ? toAstroExpressionJson(*found) : nested->expression(*found);
    attributes.push_back(fmt::format("{}={{ {} }}", key, value));
  }
  return attributes;
}

// How many resources a drawing shows in place along one path (those a schema drawn out within
// another joins through allOf, or a property several members write): past them, or where one
// comes back within itself, their members are left to their own entries, which the drawing
// links to. Inline schemas are drawn to their end, as deep as the document's text nests them;
// resources in place could fan out along every path through them.
constexpr std::size_t kResourcesInPlace = 8;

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

// A oneOf or anyOf alternative where it stands.
struct Alternative {
  std::string_view kind;
  Placed placed;
  // One of a choice among values, which the values the schema allows show: it names no type.
  bool value;
};

struct MergedMembers {
  std::vector<WrittenProperty> properties;
  std::unordered_set<std::string> required;
  std::vector<Alternative> alternatives;
  // A tuple's positions, in order: the first joined schema's that has them.
  std::vector<Placed> positions;
  // The first resource joined through allOf whose alternatives, or all of whose members, were
  // left to its own entry.
  const Schema* elsewhere = nullptr;
  // The resources whose members are drawn here.
  std::vector<const Schema*> resources;
};

// Whether an alternative has more to show than the value it allows and its title: a
// description (beside its "$ref" too), or an entry of its own to link to.
bool showsMore(const Context& context, const openapi::Node& place) {
  const auto* schema = openapi::resolveAs<Schema>(&place);
  if (schema == nullptr || place.referenceDescription() || context.sharedSchemaName(schema) != nullptr) return true;
  return std::ranges::any_of(conjoinedSchemas(schema), [](const Schema* each) { return each->description().has_value(); });
}

// The properties and alternatives of the schemas (one, or those a property is written as in
// several members) together with those of their allOf members; a property written in several
// of them has each of its schemas. With resourceChoices false, the alternatives that a
// resource the allOf joins brings (its own and its members') are left out: that resource's
// entry draws them; so are those of a resource among several schemas. All the members of such
// a resource are left out where it is among inPlace (drawn around these schemas already) or
// where inPlace holds kResourcesInPlace.
MergedMembers mergeMembers(const Context& context, std::span<const Schema* const> schemas, bool resourceChoices,
                           std::span<const Schema* const> inPlace = {}) {
  MergedMembers merged;
  std::unordered_map<std::string_view, std::size_t> byName;
  std::unordered_set<const Schema*> behindResource;
  std::unordered_set<const Schema*> leftToEntry;
  const auto drawnItself = [schemas](const Schema* current) {
    return schemas.size() == 1 && current == schemas.front();
  };
  const std::vector<const Schema*> joined = joinedSchemas(schemas, AliasReading::AsDrawn);
  std::size_t written = 0;
  for (const Schema* current : joined) written += current->properties().size();
  merged.properties.reserve(written);
  for (const Schema* current : joined) {
    if (leftToEntry.contains(current)) continue;
    if (context.sharedSchemaName(current) != nullptr) {
      const bool recurs = !drawnItself(current) && (inPlace.size() >= kResourcesInPlace ||
                                                    std::ranges::find(inPlace, current) != inPlace.end());
      if (recurs) {
        // The link goes to the entry that shows the most: of two, the one joining the other.
        const std::vector<const Schema*> members = joinedSchemas(current, AliasReading::AsDrawn);
        leftToEntry.insert(members.begin(), members.end());
        if (merged.elsewhere == nullptr || std::ranges::find(members, merged.elsewhere) != members.end()) {
          merged.elsewhere = current;
        }
        continue;
      }
      merged.resources.push_back(current);
      if (!resourceChoices && !drawnItself(current) && !behindResource.contains(current)) {
        for (const Schema* member : joinedSchemas(current, AliasReading::AsDrawn)) {
          behindResource.insert(member);
          const bool chooses = !member->oneOfNodes().empty() || !member->anyOfNodes().empty();
          if (chooses && merged.elsewhere == nullptr) merged.elsewhere = current;
        }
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
      // A choice among values is shown as the values the schema allows; its alternatives are
      // listed as well only where one of them has more to show.
      const bool values = choosesValues(nodes);
      if (values && std::ranges::none_of(nodes, [&context](const auto& node) { return showsMore(context, *node); })) {
        return;
      }
      for (const auto& node : nodes) {
        if (const auto* alternative = openapi::resolveAs<Schema>(node.get())) {
          merged.alternatives.push_back({kind, Placed{node.get(), alternative}, values});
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

// The entry a schema is shown by: its own, or that of the one schema a wrapper stands for.
const Schema* entrySchema(const Context& context, const Schema* schema) {
  if (context.sharedSchemaName(schema) != nullptr) return schema;
  const Schema* member = unwrapped(schema);
  return member != schema && context.sharedSchemaName(member) != nullptr ? member : nullptr;
}

// The first items along an array's items chain (an array of arrays ...) that have an entry.
const Schema* itemsEntry(const Context& context, const Schema* schema) {
  std::unordered_set<const Schema*> met{schema};
  for (const Schema* items = arrayItems(drawnSchema(schema)); items != nullptr && met.insert(items).second;
       items = arrayItems(drawnSchema(items))) {
    if (const Schema* entry = entrySchema(context, items)) return entry;
  }
  return nullptr;
}

// The schemas whose members a drawing of these shows: an array's items, along an items chain
// (an array of arrays of them), which the array's type reads as; else the schemas themselves.
std::span<const Schema* const> drawnMembersOf(std::span<const Schema* const> schemas,
                                              std::vector<const Schema*>& items) {
  std::unordered_set<const Schema*> met(schemas.begin(), schemas.end());
  for (std::span<const Schema* const> level = schemas;;) {
    const auto typed = std::ranges::find_if(level, [](const Schema* each) { return each->typeCount() > 0; });
    if (typed == level.end() || arrayItems(*typed) == nullptr) return level;
    std::vector<const Schema*> next;
    for (const Schema* each : level) {
      const Schema* nested = each->items() != nullptr ? drawnSchema(each->items()) : nullptr;
      if (nested != nullptr && met.insert(nested).second) next.push_back(nested);
    }
    if (next.empty()) return level;
    items = std::move(next);
    level = items;
  }
}

TypeText labelText(Context& context, const Locale& locale, const Schema* schema, bool plural = false);

// For schemas without a type of their own: "object" when their members give them properties,
// else their alternatives' labels ("Cat or Dog"), those of a choice among values left to the
// values; empty for neither. In the plural, as an array's items read: a label that is a type
// text ("strings or integers").
TypeText membersType(Context& context, const Locale& locale, std::span<const Schema* const> schemas,
                     const MergedMembers& merged, bool plural = false) {
  const bool anything = std::ranges::all_of(schemas, [](const Schema* each) { return each->isTruthy(); });
  if (!anything && untyped(schemas) && !merged.properties.empty()) return {.text = plural ? "objects" : "object"};
  std::vector<TypeText> labels;
  for (const Alternative& alternative : merged.alternatives) {
    if (alternative.value) continue;
    TypeText label = labelText(context, locale, alternative.placed.schema, plural);
    if (std::ranges::none_of(labels, [&label](const TypeText& each) { return each.text == label.text; })) {
      labels.push_back(std::move(label));
    }
  }
  if (labels.size() == 1) return std::move(labels.front());
  TypeText joined{.text = "", .several = labels.size() > 1};
  for (const TypeText& each : labels) joined.text += (joined.text.empty() ? "" : " or ") + each.text;
  return joined;
}

// A schema's type as a page reads it: items and alternatives that have an entry by its label,
// items naming no type by what their members make them ("array of (Cat or Dog)").
TypeText pageTypeText(Context& context, const Locale& locale, const Schema* schema, bool plural = false) {
  const NestedSchemaName name = [&context, &locale](const Schema* nested, bool nestedPlural) -> std::optional<TypeText> {
    if (const Schema* entry = entrySchema(context, nested)) return labelText(context, locale, entry);
    const std::span<const Schema* const> one(&nested, 1);
    if (!untyped(one)) return std::nullopt;
    TypeText made = membersType(context, locale, one, mergeMembers(context, one, false), nestedPlural);
    if (made.text.empty()) return std::nullopt;
    return made;
  };
  return schemaTypeText(schema, plural, name);
}

// A schema by its title, its resource's name, or else its type.
TypeText labelText(Context& context, const Locale& locale, const Schema* schema, bool plural) {
  if (schema->title()) return {.text = context.translate(locale, schema, "title", *schema->title())};
  if (const std::string* component = context.sharedSchemaName(schema)) return {.text = *component};
  return pageTypeText(context, locale, schema, plural);
}

std::string schemaLabel(Context& context, const Locale& locale, const Schema* schema) {
  return labelText(context, locale, schema).text;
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
  // level's alternatives would draw the next level's out again, along every path. So are all
  // the members of a resource drawn around these schemas already, or past kResourcesInPlace.
  // An array's members are its items'. Without ownProperties, the schemas' own properties are
  // left out (their alternatives' are drawn).
  const Schema* write(std::span<const Schema* const> schemas, int depth, nlohmann::json& data,
                      bool ownProperties = true) {
    throwIfInterrupted();
    std::vector<const Schema*> items;
    const std::span<const Schema* const> drawn = drawnMembersOf(schemas, items);
    const MergedMembers merged = mergeMembers(context, drawn, depth == 0, inPlace_);
    inPlace_.insert(inPlace_.end(), merged.resources.begin(), merged.resources.end());
    if (ownProperties && !merged.properties.empty()) {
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
      for (const Alternative& alternative : merged.alternatives) {
        addChoice(alternative.kind, alternative.placed, depth, alternatives);
      }
      // A tuple's positions are listed as alternatives are, in order, under a kind of their own.
      for (const Placed& placed : merged.positions) addChoice("items in order", placed, depth, alternatives);
    }
    inPlace_.resize(inPlace_.size() - merged.resources.size());
    // A schema naming no type reads as what its members make it ("Cat or Dog" rather than
    // the alternatives' types); an array's type names its items already.
    if (items.empty() && (!data.contains("type") || data["type"] == "<any>" || untyped(schemas))) {
      if (TypeText type = membersType(context, locale, schemas, merged); !type.text.empty()) {
        data["type"] = std::move(type.text);
      }
    }
    return merged.elsewhere;
  }

  // The members of a value drawn as a property's are, but for its own properties: a
  // parameter's alternatives and tuple positions.
  void addAlternatives(const Schema* schema, nlohmann::json& entry) {
    addMembers(std::span<const Schema* const>(&schema, 1), 1, entry, false);
  }

 private:
  // An alternative, or a tuple's position, by its label, with its type and constraints.
  void addChoice(std::string_view kind, const Placed& placed, int depth, nlohmann::json& choices) {
    const Schema* choice = placed.schema;
    nlohmann::json& entry = choices.emplace_back(nlohmann::json{{"kind", kind}, {"label", label(choice)}});
    const std::string* resource = context.sharedSchemaName(choice);
    if (resource) entry["href"] = context.resourceNavigationUrl(choice, *resource, locale);
    addSchemaData(context, locale, choice, entry);
    // An array of a resource's schemas links to it, as a property does.
    const bool linksItems = !resource && addResourceLink(context, locale, choice, entry, false);
    entry.erase("constraintAttributes");
    if (auto html = placedDescriptionHtml(placed, false)) entry["description"] = std::move(*html);
    // Shown with its members; a resource's only near the top and when it is no choice among
    // resources itself, elsewhere its link stands for them: resources whose alternatives are
    // resources in turn would be drawn out along every path.
    if (!linksItems && (resource == nullptr || (depth <= 1 && !choosesResources(choice)))) {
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
    addSchemaData(context, locale, schemas, entry);
    entry.erase("constraintAttributes");
    if (auto html = writtenDescriptionHtml(property)) entry["description"] = std::move(*html);
    if (schemas.size() == 1 && addResourceLink(context, locale, schemas.front(), entry, true)) return;
    addMembers(schemas, depth + 1, entry);
  }

  // The entry's type becomes what the members make the schemas when none names a type, or
  // when the entry has no type yet.
  void addMembers(std::span<const Schema* const> schemas, int depth, nlohmann::json& entry,
                  bool ownProperties = true) {
    nlohmann::json& members = entry["members"] = nlohmann::json::object();
    const Schema* elsewhere = write(schemas, depth, members, ownProperties);
    if (elsewhere != nullptr && !entry.contains("href")) {
      entry["href"] = context.resourceNavigationUrl(elsewhere, *context.sharedSchemaName(elsewhere), locale);
    }
    if (!members.contains("properties") && !members.contains("alternatives")) {
      entry.erase("members");
      return;
    }
    const bool untypedEntry = !entry.contains("type") || entry["type"] == "<any>";
    if (members.contains("type") && (untypedEntry || untyped(schemas))) entry["type"] = members["type"];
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
                               [this](const Alternative& alternative) {
      return context.sharedSchemaName(alternative.placed.schema) != nullptr;
    });
  }

  Context& context;
  const Locale& locale;
  SchemaSide side;
  // The resources whose members the schemas drawn around the one being drawn show in place.
  std::vector<const Schema*> inPlace_;
};

}  // namespace

std::optional<std::string> descriptionHtml(Context& context, const Locale& locale, const openapi::Node* node,
                                           const std::optional<std::string>& description) {
  return pageHtml(context.translate(locale, node, "description", description));
}

void addSchemaData(Context& context, const Locale& locale, const Schema* schema, nlohmann::json& data) {
  if (schema == nullptr) return;
  addSchemaData(context, locale, std::span<const Schema* const>(&schema, 1), data);
}

void addSchemaData(Context& context, const Locale& locale, std::span<const Schema* const> schemas,
                   nlohmann::json& data) {
  std::string type;
  for (const Schema* each : schemas) {
    type = pageTypeText(context, locale, each).text;
    if (type != "<any>") break;
  }
  data["type"] = std::move(type);
  collectRequirements(schemas, data, [&context, &locale](const Schema* titled) {
    return context.translate(locale, titled, "title", titled->title());
  });
  data["constraintAttributes"] = constraintAttributes(data);
}

void addDeprecatedFlag(nlohmann::json& data) {
  data["deprecated"] = true;
  data["constraintAttributes"] = constraintAttributes(data);
}

std::string resourceLabel(Context& context, const Locale& locale, const Schema* schema, const std::string& name) {
  return context.translate(locale, schema, "title", schema->title()).value_or(name);
}

bool addResourceLink(Context& context, const Locale& locale, const Schema* schema, nlohmann::json& data,
                     bool ownEntry) {
  // The type names the items' entry already, with every other type the schema holds.
  const Schema* shown = itemsEntry(context, schema);
  if (shown == nullptr && ownEntry) {
    shown = entrySchema(context, schema);
    if (shown != nullptr) data["type"] = schemaLabel(context, locale, shown);
  }
  if (shown == nullptr) return false;
  data["href"] = context.resourceNavigationUrl(shown, *context.sharedSchemaName(shown), locale);
  if (data.contains("constraintAttributes")) data["constraintAttributes"] = constraintAttributes(data);
  return true;
}

void addAlternativesData(Context& context, const Locale& locale, const Schema* schema, nlohmann::json& data) {
  MembersWriter(context, locale, SchemaSide::Request).addAlternatives(schema, data);
  data["constraintAttributes"] = constraintAttributes(data);
}

void addMembersData(Context& context, const Locale& locale, const Schema* schema, SchemaSide side,
                    MemberDeclarations& nested, nlohmann::json& data) {
  MembersWriter(context, locale, side).write(std::span<const Schema* const>(&schema, 1), 0, data);
  // The top-level properties are written as components of their own, with their attributes.
  if (data.contains("properties")) {
    for (nlohmann::json& property : data["properties"]) {
      property["constraintAttributes"] = constraintAttributes(property, &nested);
    }
  }
  data["constraintAttributes"] = constraintAttributes(data, &nested);
}

}  // namespace zarvane::openapi_generator::doc_html
