/*
 * Turns typed schemas into the Java text the templates need: types, validation annotations, sample
 * values and the warnings for what a type leaves unchecked. A caller gets a TypeInfo from
 * javaTypeOf, hands it to reportUnchecked, and then to typeText and validationText, which add
 * imports to the file as they write. The schema questions (isFreeForm, isMap, declaredMembers)
 * walk allOf, oneOf and anyOf to tell whether an object can be held as a map and which member
 * names lie in its alternatives.
 */
#include "openapi_generator_server_spring/src/java_type.h"

#include <fmt/format.h>

#include <cstdint>
#include <unordered_set>

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "foundation/src/literals.h"
#include "openapi/src/node_map.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

TypeInfo javaTypeOf(const Context& context, const openapi::Node* schema) {
  // A null schema skips the table and ends as the nullable Object below, without a warning, since
  // the cast of null gives null too.
  const TypeInfo* known = schema != nullptr ? context.typeInfo(schema) : nullptr;
  if (known != nullptr) return *known;
  TypeInfo object;
  object.typeName = "Object";
  object.nullable = true;
  const auto* typed = dynamic_cast<const openapi::Schema*>(schema);
  // A schema without "type" asks for nothing that Object could miss, so only one that names types
  // gets the warning.
  if (typed != nullptr && typed->typeCount() > 0) {
    object.unchecked.push_back({schema, uncheckedWarning("Object", {uncheckedTypes(*typed)})});
  }
  return object;
}

const openapi::Schema* additionalMembers(const openapi::Schema& schema) {
  const openapi::Schema* members = schema.additionalProperties();
  return members != nullptr && !members->isFalsy() ? members : nullptr;
}

std::vector<std::string> declaredMembers(const openapi::NodeList& schemas) {
  std::vector<std::string> names;
  std::unordered_set<const openapi::Schema*> seen;
  std::vector<const openapi::Schema*> pending;
  const auto schedule = [&pending](const openapi::NodeList& members) {
    // The list is pushed back to front because pending is a stack: for members A and B, B goes in
    // first and A is popped first, which keeps the document's order.
    for (auto member = members.rbegin(); member != members.rend(); ++member)
      pending.push_back(openapi::resolveAs<const openapi::Schema>(member->get()));
  };
  schedule(schemas);
  // Each schema is looked at once, so that a chain coming back on itself ends.
  while (!pending.empty()) {
    const openapi::Schema* current = pending.back();
    pending.pop_back();
    // Null stands for a member that did not resolve to a schema; it is passed over like one
    // already seen.
    if (current == nullptr || !seen.insert(current).second) continue;
    // A name that two schemas declare is listed twice; a caller that needs it once must drop the
    // repeat.
    for (const auto& [name, node] : current->properties()) names.push_back(name);
    // The last list scheduled is the first popped, so names reached through allOf come before
    // those of oneOf, and those before anyOf.
    schedule(current->anyOfNodes());
    schedule(current->oneOfNodes());
    schedule(current->allOfNodes());
  }
  return names;
}

bool isFreeForm(const openapi::Schema& schema) {
  if (!schema.properties().empty()) return false;
  // An absent keyword counts as admitting everything. A schema that constrains the members, such
  // as one with a type, is not truthy and so makes the object no free-form one.
  const auto admitsAll = [](const openapi::Node* place) {
    const auto* members = openapi::resolveAs<const openapi::Schema>(place);
    return members == nullptr || members->isTruthy();
  };
  for (const openapi::Schema* member : openapi::allOfClosure(&schema)) {
    if (!admitsAll(member->additionalPropertiesNode()) || !admitsAll(member->unevaluatedPropertiesNode())) {
      return false;
    }
  }
  return declaredMembers(schema.allOfNodes()).empty() && declaredMembers(schema.oneOfNodes()).empty() &&
         declaredMembers(schema.anyOfNodes()).empty();
}

bool isMap(const openapi::Schema& schema) {
  return schema.hasType(openapi::SchemaType::Object) && schema.properties().empty() &&
         (additionalMembers(schema) != nullptr || isFreeForm(schema));
}

bool additionalMembersVary(const openapi::Schema& schema) { return !schema.patternProperties().empty(); }

std::string uncheckedTypes(const openapi::Schema& schema) {
  std::string text = schema.typeCount() == 1 ? "its type (" : "its types (";
  for (std::uint32_t at = 0; at < schema.typeCount(); ++at) {
    if (at > 0) text += ", ";
    text += openapi::schemaTypeToString(schema.typeAt(at));
  }
  return text + ")";
}

std::optional<std::string> uncheckedAlternatives(const openapi::Schema& schema) {
  bool oneOf = false;
  bool anyOf = false;
  // The flags gather over the whole closure: a oneOf in one allOf member and an anyOf in another
  // give "its oneOf and anyOf alternatives".
  for (const openapi::Schema* member : openapi::allOfClosure(&schema)) {
    oneOf = oneOf || !member->oneOfNodes().empty();
    anyOf = anyOf || !member->anyOfNodes().empty();
  }
  if (!oneOf && !anyOf) return std::nullopt;
  return fmt::format("its {}{}{} alternatives", oneOf ? "oneOf" : "", oneOf && anyOf ? " and " : "",
                     anyOf ? "anyOf" : "");
}

namespace {

// "a", "a and b", "a, b and c".
std::string wordList(const std::vector<std::string>& words) {
  std::string list;
  for (std::size_t at = 0; at < words.size(); ++at) {
    // With three words, at 1 puts ", " and at 2, the last, puts " and ": "a, b and c". With two,
    // at 1 is already the last: "a and b".
    if (at > 0) list += at + 1 == words.size() ? " and " : ", ";
    list += words[at];
  }
  return list;
}

}  // namespace

std::string jsonNameList(const std::vector<std::string>& names) {
  std::string list = "[";
  // A size above 1 means that a name already follows the opening bracket, so the first name gets
  // no comma. An empty list gives "[]".
  for (const std::string& name : names) list += (list.size() > 1 ? ", " : "") + toJsonLiteral(name);
  return list + "]";
}

std::string uncheckedWarning(std::string_view holder, const std::vector<std::string>& unchecked) {
  return fmt::format("The schema is bound as {}, which does not check {}", holder, wordList(unchecked));
}

std::string uncheckedElementsWarning(std::string_view holder, std::string_view elements,
                                     const std::vector<std::string>& checks) {
  return fmt::format("The schema is bound as {}, which does not check its {}' {}", holder, elements, wordList(checks));
}

void reportUnchecked(Context& context, const TypeInfo& type) {
  for (const auto& [schema, warning] : type.unchecked) context.addIssue(IssueSeverity::Warning, warning, schema);
}

std::string typeText(const TypeInfo& type, java::SourceFile& file, bool cascade) {
  std::string text;
  // The containers are read from the outermost in: List then Map around Pet opens
  // "List<Map<String, ", and the two brackets appended after the leaf close it as
  // "List<Map<String, Pet>>".
  for (const Container container : type.containers) {
    const bool list = container == Container::List;
    file.addImport(list ? "java.util.List" : "java.util.Map");
    text += list ? "List<" : "Map<String, ";
  }
  // The @Valid before a collection carries the validation into its elements alone: records
  // held in a collection of collections are validated through a @Valid of their own.
  if (cascade && type.containers.size() > 1 && type.leafIsRecord()) {
    text += java::jakarta::constraints::VALID.text;
    text += ' ';
    file.addImport(java::jakarta::constraints::VALID.import);
  }
  file.addImport(type.leafTypeName());
  text += java::classNameFromQName(type.leafTypeName());
  text.append(type.containers.size(), '>');
  return text;
}

std::string validationText(const TypeInfo& type, bool required, java::SourceFile& file, bool cascade) {
  std::string text;
  const auto add = [&](const java::Annotation& annotation) {
    text += ' ';
    text += annotation.text;
    file.addImport(annotation.import);
  };
  // A nullable type gets no @NotNull even when required: the key must be there, but its value may
  // be null.
  if (required && !type.nullable) add(java::jakarta::constraints::NOT_NULL);
  // The constraints are appended as they stand, so a non-empty annotation has to bring its own
  // leading space, unlike those written through add.
  text += type.annotation;
  for (const std::string& name : type.imports) file.addImport(name);
  if (cascade && type.leafIsRecord()) add(java::jakarta::constraints::VALID);
  return text;
}

std::optional<std::string> scalarSampleValue(std::string_view typeName) {
  // The samples are Java expressions that must compile where the boxed type is expected: a plain
  // 42 does not box to Long, nor 3.14 to Float, hence the suffixes.
  if (typeName == "Boolean") return "true";
  if (typeName == "Integer") return "42";
  if (typeName == "Long") return "42L";
  // Written with its package, like the map for Object below, so that the sample needs no import in
  // the file that uses it.
  if (typeName == "BigInteger") return "java.math.BigInteger.valueOf(42)";
  if (typeName == "Float") return "3.14f";
  if (typeName == "Double") return "3.14";
  if (typeName == "Object") return "java.util.Map.of()";
  return std::nullopt;
}

}  // namespace zarvane::openapi_generator::server_spring
