/*
 * Builds the template data of a Java record from an object schema. collectData checks the schema's
 * type, makes one field entry per declared property, and adds a map component when the schema
 * admits further members. A set of Java names runs through all these steps, so that each
 * component's name is unique and declared properties choose theirs before the map does. Samples
 * are picked so that constructing a record by default never leads back to itself.
 */
#include "openapi_generator_server_spring/src/named_type.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "code_morph/src/identifier_words.h"
#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_literal.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "foundation/src/strings.h"
#include "openapi/src/schema.h"
#include "openapi_generator/src/extensions.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring/src/java_type.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace base = code_morph::base;
namespace java = code_morph::java;

NamedType::NamedType(Context* context, java::SourceFile* file, const openapi::Schema* schema,
                     const std::string& qualifiedName)
    : Part(context, file),
      schema(schema),
      qualifiedName(qualifiedName),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("named_type.jinja"));
}

namespace {

bool hasSeveralTypes(const openapi::Schema* schema) {
  // Null is not counted as a type of its own: string with null gives 2 - 1 = 1 and passes, string
  // with integer gives 2 and does not.
  return schema->typeCount() - (schema->hasType(openapi::SchemaType::Null) ? 1 : 0) > 1;
}

// Whether constructing the record named from by default constructs the record named to:
// a walk over the record-typed components, each record looked at once.
bool reaches(const Context& context, const std::string& from, const std::string& to) {
  // The starting record is marked as seen but is not compared with the target, so the caller has
  // to test the two for equality itself.
  std::set<std::string> seen{from};
  std::vector<std::string> pending{from};
  while (!pending.empty()) {
    const openapi::Schema* record = context.recordSchema(pending.back());
    pending.pop_back();
    if (record == nullptr) continue;
    for (const auto& [name, node] : record->properties()) {
      const TypeInfo* info = context.typeInfo(record->property(name));
      // Only components that are records themselves are followed. A list or map of records is
      // sampled empty and constructs none, so it cannot close a circle.
      if (info == nullptr || context.recordSchema(info->typeName) == nullptr) continue;
      // Compared before the look at seen, so the walk stops at the first component that leads to
      // the target.
      if (info->typeName == to) return true;
      if (seen.insert(info->typeName).second) pending.push_back(info->typeName);
    }
  }
  return false;
}

}  // namespace

std::string sampleValue(const Context& context, const std::string& record, const TypeInfo& type) {
  // Scalars are looked up by class name, so java.math.BigInteger is found as BigInteger.
  if (auto scalar = scalarSampleValue(java::classNameFromQName(type.typeName))) return *scalar;
  if (type.typeName == "String") return "\"Hello\"";
  if (type.typeName == "java.util.List") return "List.of()";
  if (type.typeName == "java.util.Map") return "Map.of()";
  if (context.recordSchema(type.typeName) == nullptr) return *scalarSampleValue("Object");
  // If Pet has an Owner and Owner has a Pet, "new Owner()" inside Pet's default constructor would
  // construct a Pet again, without end. The null breaks the circle for every record on it,
  // including one that holds itself.
  if (type.typeName == record || reaches(context, type.typeName, record)) return "null";
  return fmt::format("new {}()", java::classNameFromQName(type.typeName));
}

std::optional<std::string> NamedType::sourceName(const std::string& property, const openapi::Schema* propertySchema) {
  try {
    auto generated = extensions::generatedName(propertySchema);
    // Without the extension, the property's own name is used and need not be a valid Java name
    // yet; uniqueProperty takes care of that.
    if (!generated) return property;
    // A name given through the extension is taken as it stands or refused with a Fatal issue; it
    // is not repaired.
    if (java::isValidVariableName(*generated)) return generated;
    context->addIssue(IssueSeverity::Fatal,
                      fmt::format("x-zarvane/codegen/name must be a valid variable name ({}.{}.{})", packageName,
                                  className, property),
                      schema);
  } catch (const std::exception&) {
    context->addIssue(IssueSeverity::Fatal,
                      fmt::format("x-zarvane/codegen/name must be a string ({}.{})", packageName, className), schema);
  }
  return std::nullopt;
}

namespace {

java::jackson::PropertyAnnotation uniqueProperty(const std::string& name, bool required,
                                                 std::set<std::string>& javaNames) {
  auto jackson = java::jackson::propertyAnnotation(name, required);
  // An empty Java name is returned without entering the set. collectData recognises it, reports
  // the property and leaves it out.
  if (jackson.javaName.empty() || javaNames.insert(jackson.javaName).second) return jackson;
  // Names that differ only in the characters Java drops ("+1" and "-1") meet in one
  // Java name; the later one takes the first free number, and always names its JSON key.
  jackson.javaName = base::firstFreeName(jackson.javaName, [&](const std::string& candidate) {
    return !javaNames.contains(candidate);
  });
  javaNames.insert(jackson.javaName);
  jackson.import = java::jackson::JSON_PROPERTY_IMPORT;
  jackson.annotation = java::jackson::namedPropertyAnnotation(name, required);
  return jackson;
}

}  // namespace

nlohmann::json NamedType::field(const std::string& property, const openapi::Schema* propertySchema,
                                std::set<std::string>& javaNames) {
  const bool required = std::find(schema->required().begin(), schema->required().end(), property) !=
                        schema->required().end();
  // The extension is read from the property's schema, so a property without one goes straight to
  // its own name.
  const auto name = propertySchema != nullptr ? sourceName(property, propertySchema) : property;
  // After a refused name the property's own stands in, so that the rest of the record is still
  // collected and its issues are found in the same run.
  const auto jackson = uniqueProperty(name.value_or(property), required, javaNames);
  file->addImport(jackson.import);

  const TypeInfo type = javaTypeOf(*context, propertySchema);
  reportUnchecked(*context, type);
  // The validation brings a leading space; when Jackson needs no annotation that space comes first
  // in the text, which is why it is trimmed below.
  const std::string annotation = jackson.annotation + validationText(type, required, *file);
  const std::string typeName = typeText(type, *file, true);
  // The creator's annotation always names its key, even where the component's own annotation is
  // empty because the Java name already matches.
  return {{"annotation", trimLeft(annotation)},
          {"name", jackson.javaName},
          {"type", typeName},
          {"sample", sampleValue(*context, qualifiedName, type)},
          {"creatorAnnotation", java::jackson::namedPropertyAnnotation(name.value_or(property), required)}};
}

nlohmann::json NamedType::additionalMembersData(const openapi::Schema& members, std::set<std::string>& javaNames) {
  // A component of the record's own, named apart from the declared ones: a member of any
  // name may come in the JSON, and none is taken for it.
  const std::string name = base::firstFreeName("additionalProperties", [&](const std::string& candidate) {
    return !javaNames.contains(candidate);
  });
  // Entered in the set as well, so that the set stays the full list of the record's component
  // names.
  javaNames.insert(name);
  const TypeInfo typed = javaTypeOf(*context, &members);
  // With "patternProperties" a member may follow another schema than the additional one, so the
  // values are widened; otherwise a member that is valid by its pattern might not fit the value
  // type.
  const TypeInfo values = additionalMembersVary(*schema) ? anyValuesOf(typed) : typed;
  reportUnchecked(*context, values);
  // The record's map does not enforce the checks on its values, so they are told as a warning at
  // the record's schema instead of being lost silently.
  if (!values.checks.empty()) {
    context->addIssue(IssueSeverity::Warning,
                      uncheckedElementsWarning("the record " + className, "additional properties", values.checks),
                      schema);
  }
  const TypeInfo map = containerOf(Container::Map, values, {});
  // Only the imports are added here, since the annotations themselves are not part of the
  // component's text.
  for (const auto& annotation : {java::jackson::JSON_CREATOR, java::jackson::JSON_ANY_GETTER,
                                 java::jackson::JSON_ANY_SETTER}) {
    file->addImport(annotation.import);
  }
  file->addImport(java::jackson::JSON_PROPERTY_IMPORT);
  // The sample below uses the short class name and relies on this import.
  file->addImport("java.util.LinkedHashMap");
  // The map is passed as not required, so it gets no @NotNull. Its value type is also given alone
  // and without an inner @Valid, apart from the full type of the component.
  return {{"annotation", trimLeft(validationText(map, false, *file))},
          {"name", name},
          {"type", typeText(map, *file, true)},
          {"valueType", typeText(values, *file)},
          {"sample", "new LinkedHashMap<>()"}};
}

void NamedType::warnOfDroppedAlternativeMembers() {
  std::vector<std::string> names;
  std::vector<std::string_view> keywords;
  for (const auto& [keyword, alternatives] : {std::pair{"oneOf", &schema->oneOfNodes()},
                                              std::pair{"anyOf", &schema->anyOfNodes()}}) {
    // A keyword is named only if it added a name. When oneOf and anyOf both declare just "a", the
    // name is credited to oneOf and the warning speaks of oneOf alternatives alone.
    const std::size_t before = names.size();
    for (const std::string& name : declaredMembers(*alternatives)) {
      // A member the schema declares itself has a component and is not dropped. The second test
      // removes the repeats that declaredMembers may return.
      if (!schema->properties().contains(name) && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
      }
    }
    if (names.size() > before) keywords.push_back(keyword);
  }
  if (names.empty()) return;
  context->addIssue(IssueSeverity::Warning,
                    fmt::format("The schema is bound as the record {}, which drops the members {} of its {} "
                                "alternatives",
                                className, jsonNameList(names), fmt::join(keywords, " and ")),
                    schema);
}

void NamedType::collectData() {
  data["packageName"] = packageName;
  data["className"] = className;
  // Set before the checks, so the template finds an array even when the schema is refused below
  // and the record stays without fields.
  data["fields"] = nlohmann::json::array();
  if (hasSeveralTypes(schema)) {
    context->addIssue(IssueSeverity::Warning,
                      fmt::format("NamedType with multiple types is not supported ({}.{})", packageName, className),
                      schema);
  } else if (!schema->hasType(openapi::SchemaType::Object)) {
    context->addIssue(IssueSeverity::Warning,
                      fmt::format("NamedType with non-object type is not supported ({}.{})", packageName, className),
                      schema);
  } else {
    std::set<std::string> javaNames;
    for (const auto& [property, node] : schema->properties()) {
      nlohmann::json entry = field(property, schema->property(property), javaNames);
      // Only this property is left out; the loop goes on, so that each property without a usable
      // name is reported.
      if (entry["name"] == "") {
        context->addIssue(IssueSeverity::Fatal,
                          fmt::format("Property '{}' of {}.{} cannot be made a Java name", property, packageName,
                                      className),
                          schema);
        continue;
      }
      data["fields"].push_back(std::move(entry));
    }
    // The members it admits beside those it declares are kept, and so are those its
    // alternatives declare; a record without such a map drops the latter.
    if (const openapi::Schema* members = additionalMembers(*schema)) {
      nlohmann::json component = additionalMembersData(*members, javaNames);
      // The component is stored twice: among the fields as the last component of the record, and
      // under a key of its own through which the template can tell it from the declared ones.
      data["fields"].push_back(component);
      data["additionalMembers"] = std::move(component);
    } else {
      warnOfDroppedAlternativeMembers();
    }
  }
  // Reached on all paths, also after the warnings above, so a schema of an unsupported type still
  // goes through the common collection.
  Part::collectData();
}

}  // namespace zarvane::openapi_generator::server_spring
