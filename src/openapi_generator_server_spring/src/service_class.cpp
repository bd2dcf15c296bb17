/*
 * Fills the template data for a Java class that implements a group's service interface with
 * methods returning sample values. The constructors choose the templates and hand the operations
 * to addMethods; collectData later gathers the names, signatures and results. Signatures come from
 * the same collectSignature the interface's methods use, so class and interface declare matching
 * methods.
 */
#include "openapi_generator_server_spring/src/service_class.h"

#include <fmt/format.h>

#include "code_morph_java/src/java_literal.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "foundation/src/strings.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring/src/java_type.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

// Expects the type as written in Java source, with short names: "List<Pet>" gives "List.of()", and
// a class no earlier case matches, such as Pet, gives "new Pet()".
std::string serviceSampleValue(const std::string& typeText) {
  if (auto scalar = scalarSampleValue(typeText)) return *scalar;
  if (typeText == "String") return java::toJavaLiteral("some_string");
  if (startsWith(typeText, "List<")) return "List.of()";
  if (startsWith(typeText, "Map<")) return "Map.of()";
  return fmt::format("new {}()", typeText);
}

ServiceClassMethod::ServiceClassMethod(Context* context, java::SourceFile* file, openapi::OperationInfo operation)
    : ServiceInterfaceMethod(context, file, std::move(operation)) {
  // Replaces the interface method's template, which the base constructor has already set.
  templ = context->compileTemplate(resources::openapi_generator_server_spring("service_class_method.jinja"));
}

void ServiceClassMethod::collectData(std::string& name) {
  if (!collectSignature(name, "Service class method")) return;
  const auto result = collectResponseData();
  // A void result carries no "value" key, so "type" has to be looked at first.
  data["result"] = result ? nlohmann::json{{"type", result->type}, {"value", serviceSampleValue(result->type)}}
                          : nlohmann::json{{"type", "void"}};
}

ServiceClass::ServiceClass(Context* context, java::SourceFile* file,
                           const std::vector<openapi::OperationInfo>& operations, const std::string& qualifiedName,
                           const ServiceInterface* serviceInterface)
    : MethodPart(context, file),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)),
      serviceInterface(serviceInterface) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("service_class.jinja"));
  addMethods<ServiceClassMethod>(operations);
}

void ServiceClass::collectData() {
  file->addImport("org.springframework.stereotype.Service");
  if (!collectMethods("service class", className)) return;
  data["packageName"] = packageName;
  data["className"] = className;
  // The interface is read only now, not in the constructor, so the pointer must still be valid
  // when data is collected.
  data["interfaceName"] = serviceInterface->name();
  Part::collectData();
}

}  // namespace zarvane::openapi_generator::server_spring
