#include "openapi_generator_server_spring/src/schema_collector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "code_morph/src/identifier_words.h"
#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "foundation/src/literals.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/schema_format.h"
#include "openapi_generator_server_spring/src/java_type.h"
#include "openapi_generator_server_spring/src/named_type.h"
#include "openapi_generator_server_spring/src/plugin_impl.h"

namespace zarvane::openapi_generator::server_spring {

namespace constraints = code_morph::java::jakarta::constraints;
using openapi::SchemaType;

namespace {

// Whether the media type is the one its body or response is typed by.
bool isJsonEntryOf(const openapi::Content& content, const openapi::MediaType* mediaType) {
  const auto* json = openapi::findJsonMediaType(content);
  return json != nullptr && json->second.get() == mediaType;
}

bool formatIs(const openapi::Schema* schema, std::string_view name) {
  return schema->format() != nullptr && schema->format()->name() == name;
}

// @Pattern asks the whole value to match; a schema's pattern matches anywhere in it
// (ECMAScript's search), so it goes between two runs of any characters, line breaks
// included, which also leaves its own anchors their meaning. Java's $ also matches before a
// final line break, ECMAScript's only at the end: each $ outside a class becomes \z.
std::string searchRegexp(std::string_view pattern) {
  std::string translated;
  translated.reserve(pattern.size() + 20);
  translated += "(?s:.*)(?:";
  bool inClass = false;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '\\' && at + 1 < pattern.size()) {
      translated.append(pattern.substr(at, 2));
      ++at;
      continue;
    }
    if (c == '[') inClass = true;
    if (c == ']') inClass = false;
    if (c == '$' && !inClass) {
      translated += "\\z";
      continue;
    }
    translated += c;
  }
  translated += ")(?s:.*)";
  return translated;
}

// The schema a value of this one is typed as: the target of a "$ref" it leads with, keywords
// beside it, or of the one "$ref" its allOf holds with notes alone beside it, or the one
// alternative beside null of a union of the two (the type holds null where the schema admits
// it); null for any other schema.
const openapi::Schema* referenceTarget(const openapi::Schema* schema) {
  if (const openapi::Schema* target = schema->ownReferenceTarget()) return target;
  if (const openapi::Schema* target = openapi::describedReferenceTarget(*schema)) return target;
  return openapi::nullableAlternative(*schema);
}

// The schema whose types a value of this one takes: its own, or, when it states none and
// stands for a "$ref" (referenceTarget), those of the target (the types of an allOf are those
// of every member).
const openapi::Schema* typeSource(const openapi::Schema* schema) {
  std::unordered_set<const openapi::Schema*> seen;
  while (schema->typeCount() == 0 && seen.insert(schema).second) {
    const openapi::Schema* target = referenceTarget(schema);
    if (target == nullptr) break;
    schema = target;
  }
  return schema;
}

// Whether the bound admits the integer: side 1 for a maximum, -1 for a minimum.
bool admits(const number::Limit& bound, int side, const number::Number& integer) {
  const int order = integer.compare(bound.value) * side;
  return order < 0 || (order == 0 && !bound.exclusive);
}

// Whether the admitted integer nearest the bound (side 1 for a maximum, -1 for a minimum) lies
// from lowest to highest: the bound refuses the integer one past the range on its side and
// admits the range's other end.
bool liesWithin(const number::Limit& bound, int side, long long lowest, long long highest) {
  number::Number onePast(side > 0 ? highest : lowest);
  onePast += static_cast<long long>(side);
  return !admits(bound, side, onePast) && admits(bound, side, number::Number(side > 0 ? lowest : highest));
}

// The integers that every format of the schemas and their allOf members admits, as a value
// meets each of them; none when no such format bounds integers.
std::optional<openapi::IntegerRange> formatIntegers(const std::vector<const openapi::Schema*>& schemas) {
  std::optional<openapi::IntegerRange> integers;
  for (const openapi::Schema* schema : schemas) {
    for (const openapi::Schema* member : openapi::allOfClosure(schema)) {
      if (member->format() == nullptr || !member->format()->integers()) continue;
      const openapi::IntegerRange& admitted = *member->format()->integers();
      integers = integers ? openapi::IntegerRange{std::max(integers->lowest, admitted.lowest),
                                                  std::min(integers->highest, admitted.highest)}
                          : admitted;
    }
  }
  return integers;
}

// The Java type of an integer schema: the narrowest of Integer, Long and BigInteger that holds
// every integer from its lowest to its highest bound ("minimum", "maximum" and their exclusive
// twins; the admitted integer nearest each); an integer the schema lists ("enum", "const")
// within the bounds it writes counts as one such bound, as a request may hold it. A side
// without a bound is bounded by the range of a format of integers ("uint32", "int64"), and a
// format whose range lies past Java's int makes it at least a Long, as narrower bounds do not
// change the type its format names. The bounds, lists and formats are those of the schema,
// its allOf members and, for a schema that states no type of its own beside a "$ref", the
// schemas it refers through. An integer without bounds or such a format stays an Integer.
std::string integerTypeName(const openapi::Schema* schema) {
  std::vector<const openapi::Schema*> chain{schema};
  for (const openapi::Schema* typed = typeSource(schema); chain.back() != typed;) {
    chain.push_back(referenceTarget(chain.back()));
  }
  openapi::SchemaConstraints written;
  std::vector<number::Number> listed;
  for (const openapi::Schema* link : chain) {
    openapi::rangeConstraints(link, written);
    openapi::listedIntegers(link, listed);
  }
  openapi::SchemaConstraints range = written;
  const std::optional<openapi::IntegerRange> formatted = formatIntegers(chain);
  if (formatted && !range.minimum) range.minimum = number::Limit{number::Number(formatted->lowest)};
  if (formatted && !range.maximum) range.maximum = number::Limit{number::Number(formatted->highest)};
  const auto admitted = [&written](const number::Number& integer) {
    return (!written.minimum || admits(*written.minimum, -1, integer)) &&
           (!written.maximum || admits(*written.maximum, 1, integer));
  };
  const auto within = [&](long long lowest, long long highest) {
    return (!range.minimum || liesWithin(*range.minimum, -1, lowest, highest)) &&
           (!range.maximum || liesWithin(*range.maximum, 1, lowest, highest)) &&
           std::none_of(listed.begin(), listed.end(), [&](const number::Number& integer) {
             return admitted(integer) && (integer.compare(lowest) < 0 || integer.compare(highest) > 0);
           });
  };
  constexpr long long intLowest = std::numeric_limits<std::int32_t>::min();
  constexpr long long intHighest = std::numeric_limits<std::int32_t>::max();
  if (!within(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())) {
    return "java.math.BigInteger";
  }
  const bool wideFormat = formatted && (formatted->lowest < intLowest ||
                                        formatted->highest > static_cast<unsigned long long>(intHighest));
  return wideFormat || !within(intLowest, intHighest) ? "Long" : "Integer";
}

bool isIntegerTypeName(std::string_view typeName) {
  return typeName == "Integer" || typeName == "Long" || typeName == "java.math.BigInteger";
}

// Whether the record of the object schema checks the name: a component of its own that it
// requires (@NotNull).
bool requiresComponent(const openapi::Schema& record, const std::string& name) {
  return std::find(record.required().begin(), record.required().end(), name) != record.required().end() &&
         record.properties().contains(name);
}

// The names the schema and the schemas it reaches through "allOf" require that the record
// (null for none) does not check, each once, in the order found. Each schema is looked at
// once, so that a chain coming back on itself ends.
std::vector<std::string> uncheckedRequiredNames(const openapi::Schema* schema, const openapi::Schema* record) {
  std::vector<std::string> names;
  const auto collect = [&](const openapi::Schema& current) {
    for (const std::string& name : current.required()) {
      const bool checked = &current == record ? current.properties().contains(name)
                                               : record != nullptr && requiresComponent(*record, name);
      if (!checked && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  };
  if (schema->allOfNodes().empty()) {
    collect(*schema);
    return names;
  }
  std::unordered_set<const openapi::Schema*> seen;
  std::vector<const openapi::Schema*> pending{schema};
  while (!pending.empty()) {
    const openapi::Schema* current = pending.back();
    pending.pop_back();
    if (current == nullptr || !seen.insert(current).second) continue;
    collect(*current);
    const openapi::NodeList& members = current->allOfNodes();
    for (auto member = members.rbegin(); member != members.rend(); ++member)
      pending.push_back(openapi::resolveAs<const openapi::Schema>(member->get()));
  }
  return names;
}

}  // namespace

void SchemaVisitorHandler::enter(const openapi::Parameter* newParameter, const openapi::RequestBody* newBody,
                                 const openapi::Response* newResponse) {
  parameter = newParameter;
  requestBody = newBody;
  response = newResponse;
  mediaType = nullptr;
  baseName.clear();
  counter = 0;
}

void SchemaVisitorHandler::handle(const openapi::Operation* newOperation) {
  operation = newOperation;
  enter(nullptr, nullptr, nullptr);
}

void SchemaVisitorHandler::handle(const openapi::Parameter* newParameter) {
  enter(newParameter, nullptr, nullptr);
  if (operation != nullptr) baseName = impl.context.paramDtoQName(group, operation, newParameter);
}

void SchemaVisitorHandler::handle(const openapi::RequestBody* body) { enter(nullptr, body, nullptr); }

void SchemaVisitorHandler::handle(const openapi::Response* newResponse) { enter(nullptr, nullptr, newResponse); }

void SchemaVisitorHandler::handle(const openapi::MediaType* newMediaType) {
  counter = 0;
  const openapi::Node* owner = newMediaType->parent();
  if (dynamic_cast<const openapi::Parameter*>(owner) != nullptr) return;
  mediaType = nullptr;
  baseName.clear();
  if (operation == nullptr) return;
  if (const auto* body = dynamic_cast<const openapi::RequestBody*>(owner)) {
    if (!isJsonEntryOf(body->content(), newMediaType)) return;
    mediaType = newMediaType;
    baseName = impl.context.requestDtoQName(group, operation, body, newMediaType);
  } else if (const auto* owningResponse = dynamic_cast<const openapi::Response*>(owner)) {
    if (!isJsonEntryOf(owningResponse->content(), newMediaType)) return;
    mediaType = newMediaType;
    baseName = impl.context.responseDtoQName(group, operation, owningResponse, newMediaType);
  }
}

bool SchemaVisitorHandler::walksInto(const openapi::Node* node) {
  const bool typesSchemas = mediaType != nullptr || parameter != nullptr;
  const openapi::NodeType type = node->nodeType();
  return typesSchemas || (type != openapi::NodeType::MediaType && type != openapi::NodeType::Header);
}

void SchemaVisitorHandler::addValidationAnnotations(const openapi::Schema* schema, Holder holder,
                                                    const openapi::Schema* record,
                                                    std::vector<std::string>& unchecked, TypeInfo& info) {
  openapi::SchemaConstraints limits;
  openapi::collectConstraints(schema, limits);
  // Lengths and patterns constrain strings, item counts arrays, property counts and required
  // names objects; a keyword of a type the value cannot take is void (an array's maxLength,
  // an integer's pattern). @Size applies to the text and the list a schema is held in, and
  // @Pattern to the text; what a type held otherwise asks (in Object, in a record) goes
  // unchecked.
  const openapi::Schema* typed = typeSource(schema);
  const auto takes = [typed](SchemaType type) { return typed->typeCount() == 0 || typed->hasType(type); };
  // The annotation, or, when the holder cannot carry it, what it would check as unchecked.
  const auto carry = [&](bool carried, const std::string& annotation, std::string_view import,
                         const std::vector<std::string>& checks) {
    std::vector<std::string>& words = carried ? info.checks : unchecked;
    words.insert(words.end(), checks.begin(), checks.end());
    if (!carried) return;
    info.annotation += " " + annotation;
    info.imports.emplace_back(import);
  };
  const auto size = [&](SchemaType type, bool carried, std::string_view minimumName,
                        std::optional<std::uint64_t> minimum, std::string_view maximumName,
                        std::optional<std::uint64_t> maximum) {
    if ((!minimum && !maximum) || !takes(type)) return;
    std::vector<std::string> bounds;
    if (minimum) bounds.push_back(fmt::format("{} {}", minimumName, *minimum));
    if (maximum) bounds.push_back(fmt::format("{} {}", maximumName, *maximum));
    carry(carried, constraints::formatSizeValidation(minimum, maximum), constraints::SIZE.import, bounds);
  };
  size(SchemaType::String, holder == Holder::Text, "minLength", limits.minLength, "maxLength", limits.maxLength);
  size(SchemaType::Array, holder == Holder::List, "minItems", limits.minItems, "maxItems", limits.maxItems);
  size(SchemaType::Object, holder == Holder::Map, "minProperties", limits.minProperties, "maxProperties",
       limits.maxProperties);
  if (limits.patterns && takes(SchemaType::String)) {
    for (const std::string& pattern : *limits.patterns) {
      carry(holder == Holder::Text, constraints::formatPatternValidation(searchRegexp(pattern)),
            constraints::PATTERN.import, {"pattern " + toJsonLiteral(pattern)});
    }
  }
  if (takes(SchemaType::Object)) {
    // A record checks the properties its own schema requires, not the names a schema beside
    // it adds (a "required" beside a "$ref", in an "allOf" member) nor those it declares no
    // property for.
    const std::vector<std::string> names = uncheckedRequiredNames(schema, record);
    if (!names.empty()) unchecked.push_back("required " + jsonNameList(names));
  }
}

std::optional<std::string> SchemaVisitorHandler::addRecord(const openapi::Schema* schema, const std::string& name) {
  // Different paths through the document may name two records alike; the later one
  // takes the first free number, as one package cannot hold both. A name too long for a
  // file name is fitted, leaving room for the number.
  const std::string fitted = code_morph::java::packageNameFromQName(name) + "." +
                             code_morph::java::fitClassName(code_morph::java::classNameFromQName(name),
                                                            std::numeric_limits<unsigned>::digits10 + 1);
  const std::string placed = code_morph::base::firstFreeName(
      fitted, [&](const std::string& candidate) { return !impl.project.hasSourceClass(candidate); });
  try {
    code_morph::java::SourceFile* file = impl.project.addSourceFileFromQName(placed);
    impl.context.addRecord(placed, schema);
    parts.push_back(std::make_unique<NamedType>(&impl.context, file, schema, placed));
    return placed;
  } catch (const std::invalid_argument& error) {
    impl.context.addIssue(IssueSeverity::Fatal, fmt::format("No Java record can be named {}: {}", name, error.what()),
                          schema);
    return std::nullopt;
  }
}

void SchemaVisitorHandler::handle(const openapi::Schema* schema) {
  TypeInfoMap& types = impl.context.types();
  if (types.contains(schema) || (mediaType == nullptr && parameter == nullptr)) return;
  // A schema without a component name (inline, or reached under an `x-` member) is named
  // from where it is first met.
  const std::optional<std::string> shared = impl.context.sharedSchemaQName(schema);
  const std::string name = shared         ? *shared
                           : counter == 0 ? baseName
                                          : fmt::format("{}_{}", baseName, counter);
  TypeInfo info{{}, {}, {}, {}, openapi::isNullable(schema)};
  if (takeReferenceType(schema, info)) return;
  Holder holder = Holder::Other;
  // What the schema asks that its Java type does not check.
  std::vector<std::string> unchecked;

  const unsigned typeCount = schema->typeCount() - (schema->hasType(SchemaType::Null) ? 1 : 0);
  const bool array = typeCount == 1 && schema->hasType(SchemaType::Array);
  const bool map = typeCount == 1 && isMap(*schema);
  if (typeCount > 1 || (typeCount == 0 && schema->typeCount() == 1)) {
    // No one Java type holds values of several types, nor null alone; a schema without a
    // type asks for none, and Object holds every value.
    unchecked.push_back(uncheckedTypes(*schema));
    info.typeName = "Object";
  } else if (schema->hasType(SchemaType::String)) {
    info.typeName = "String";
    holder = Holder::Text;
  } else if (schema->hasType(SchemaType::Boolean)) {
    info.typeName = "Boolean";
  } else if (schema->hasType(SchemaType::Integer)) {
    info.typeName = integerTypeName(schema);
  } else if (schema->hasType(SchemaType::Number)) {
    info.typeName = formatIs(schema, "float") ? "Float" : "Double";
  } else if (array) {
    holder = Holder::List;
  } else if (map) {
    // Named as a collection before its values are typed, for the warnings. It takes the
    // name a record of it would, so that the records after it keep their names.
    ++counter;
    info.typeName = "java.util.Map";
    holder = Holder::Map;
  } else if (schema->hasType(SchemaType::Object)) {
    ++counter;
    info.typeName = addRecord(schema, name).value_or("Object");
  } else {
    info.typeName = "Object";
  }
  if (info.typeName == "Object") {
    if (auto alternatives = uncheckedAlternatives(*schema)) unchecked.push_back(std::move(*alternatives));
  }
  annotate(schema, holder, unchecked, info);
  if (map && additionalMembers(*schema) == nullptr) {
    // A free-form object: members of any name and value, as its "additionalProperties: true"
    // twin takes them.
    types.add(schema, containerOf(Container::Map, javaTypeOf(impl.context, nullptr), std::move(info)));
    return;
  }
  if (array || map) {
    types.addContainer(array ? Container::List : Container::Map, schema,
                       array ? schema->items() : schema->additionalProperties(), std::move(info),
                       map && additionalMembersVary(*schema));
    return;
  }
  types.add(schema, std::move(info));
}

void SchemaVisitorHandler::annotate(const openapi::Schema* schema, Holder holder, std::vector<std::string>& unchecked,
                                    TypeInfo& info) {
  const openapi::Schema* record = info.containers.empty() ? impl.context.recordSchema(info.typeName) : nullptr;
  addValidationAnnotations(schema, holder, record, unchecked, info);
  if (unchecked.empty()) return;
  const std::string className = code_morph::java::classNameFromQName(info.typeName);
  const std::string holderName = record != nullptr                    ? "the record " + className
                                 : info.typeName == "java.util.List" ? "a List"
                                 : info.typeName == "java.util.Map"  ? "a Map"
                                                                     : className;
  info.unchecked.push_back({schema, uncheckedWarning(holderName, unchecked)});
}

bool SchemaVisitorHandler::takeReferenceType(const openapi::Schema* schema, TypeInfo& info) {
  if (schema->typeCount() > 0) return false;
  const openapi::Schema* target = referenceTarget(schema);
  // A chain of such schemas that comes back on itself names no type.
  if (target == nullptr || !referencesBeingTyped.insert(schema).second) return false;
  typeAtOnce(target);
  referencesBeingTyped.erase(schema);
  TypeInfoMap& types = impl.context.types();
  const TypeInfo* typed = types.find(target);
  if (typed == nullptr) return false;
  // Bounds beside the "$ref" take part in the integer's range: beside a target without any,
  // they may admit integers past Java's int.
  info.typeName = typed->containers.empty() && isIntegerTypeName(typed->typeName) ? integerTypeName(schema)
                                                                                  : typed->typeName;
  info.elementTypeName = typed->elementTypeName;
  info.containers = typed->containers;
  info.unchecked = typed->unchecked;
  // The constraints of a target in the schema's allOf are collected with the schema's own; the
  // annotations of an alternative beside null are its own.
  const openapi::NodeList& members = schema->allOfNodes();
  if (std::none_of(members.begin(), members.end(), [target](const auto& member) {
        return openapi::resolveAs<const openapi::Schema>(member.get()) == target;
      })) {
    info.annotation = typed->annotation;
    info.imports = typed->imports;
    info.checks = typed->checks;
  }
  std::vector<std::string> unchecked;
  const Holder holder = info.containers.empty() ? (info.typeName == "String" ? Holder::Text : Holder::Other)
                        : info.containers.front() == Container::List ? Holder::List
                                                                     : Holder::Map;
  annotate(schema, holder, unchecked, info);
  types.add(schema, std::move(info));
  return true;
}

void SchemaVisitorHandler::typeAtOnce(const openapi::Schema* schema) {
  handle(schema);
  TypeInfoMap& types = impl.context.types();
  // Elements already waiting are not handled again; a collection of itself waits for good.
  std::unordered_set<const openapi::Node*> seen;
  for (const openapi::Node* elements = types.awaitedElements(schema); elements != nullptr && seen.insert(elements).second;) {
    const openapi::Node* further = types.awaitedElements(elements);
    if (further == nullptr && !types.contains(elements)) {
      handle(static_cast<const openapi::Schema*>(elements));
      further = types.awaitedElements(elements);
    }
    elements = further;
  }
}

}  // namespace zarvane::openapi_generator::server_spring
