#include "openapi_generator_server_spring/src/java_type.h"

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

TypeInfo javaTypeOf(const Context& context, const openapi::Node* schema) {
  const TypeInfo* known = schema != nullptr ? context.typeInfo(schema) : nullptr;
  if (known != nullptr) return *known;
  TypeInfo object;
  object.typeName = "Object";
  object.nullable = true;
  return object;
}

std::string typeText(const TypeInfo& type, java::SourceFile& file) {
  file.addImport(type.typeName);
  std::string text = java::classNameFromQName(type.typeName);
  if (type.listDepth == 0) return text;
  file.addImport(type.elementTypeName);
  for (unsigned depth = 1; depth < type.listDepth; ++depth) text += "<" + java::classNameFromQName(type.typeName);
  text += "<" + java::classNameFromQName(type.elementTypeName);
  text.append(type.listDepth, '>');
  return text;
}

std::string validationText(const TypeInfo& type, bool required, java::SourceFile& file) {
  std::string text;
  if (required && !type.nullable) {
    text += ' ';
    text += java::jakarta::constraints::NOT_NULL.text;
    file.addImport(java::jakarta::constraints::NOT_NULL.import);
  }
  text += type.annotation;
  for (const std::string& name : type.imports) file.addImport(name);
  return text;
}

}  // namespace zarvane::openapi_generator::server_spring
