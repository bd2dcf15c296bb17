/*
 * Fills the template data for a group's Java service interface and its methods. Construction sets
 * the templates and registers the operations, and collectData then supplies names, arguments and
 * result types. The signature step stands apart from the result step so that the service class's
 * methods can share the first and add a sample value to the second.
 */
#include "openapi_generator_server_spring/src/service_interface.h"

#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

ServiceInterfaceMethod::ServiceInterfaceMethod(Context* context, java::SourceFile* file,
                                               openapi::OperationInfo operation)
    : Method(context, file, std::move(operation)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("service_interface_method.jinja"));
}

// Writes name and data only once the action has a name; on false both are left as they were, and
// callers stop there.
bool ServiceInterfaceMethod::collectSignature(std::string& name, std::string_view what) {
  const auto methodName = namedAction({}, what);
  if (!methodName) return false;
  name = *methodName;
  data["methodName"] = name;
  data["args"] = collectArgs(false);
  return true;
}

void ServiceInterfaceMethod::collectData(std::string& name) {
  if (!collectSignature(name, "Service interface method")) return;
  const auto result = collectResponseData();
  // The double braces make a JSON object with one key; single braces would make an array of two
  // strings.
  data["result"] = {{"type", result ? result->type : "void"}};
}

ServiceInterface::ServiceInterface(Context* context, java::SourceFile* file,
                                   const std::vector<openapi::OperationInfo>& operations,
                                   const std::string& qualifiedName)
    : MethodPart(context, file),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("service_interface.jinja"));
  addMethods<ServiceInterfaceMethod>(operations);
}

void ServiceInterface::collectData() {
  file->addImport("org.springframework.stereotype.Service");
  // On failure the names stay unset and the base class's collectData is not reached.
  if (!collectMethods("service interface", className)) return;
  data["packageName"] = packageName;
  data["interfaceName"] = className;
  Part::collectData();
}

}  // namespace zarvane::openapi_generator::server_spring
