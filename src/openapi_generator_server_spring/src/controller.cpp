/*
 * Collects the template data of a REST controller and its handler methods. The constructor makes a
 * ControllerMethod for the operations it is given, and Controller::collectData later gathers their
 * data through collectMethods. Both levels add imports to the same source file as they go, so
 * Part::collectData is called only after the methods are done.
 */
#include "openapi_generator_server_spring/src/controller.h"

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi/src/operation.h"
#include "openapi/src/responses.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

namespace {

// The first status of the 2XX range in the operation's responses, in byte order; empty
// when there is none.
std::string successStatus(const openapi::OperationInfo& operation) {
  const openapi::Responses* responses = operation.operation->responses();
  if (responses == nullptr) return {};
  for (const auto& [status, response] : responses->responses()) {
    // Accepts three-character keys that start with 2, so the range key 2XX counts too. With 200,
    // 201 and 2XX present the result is 200, as digits sort before X.
    if (status.size() == 3 && status.front() == '2') return status;
  }
  return {};
}

}  // namespace

ControllerMethod::ControllerMethod(Context* context, java::SourceFile* file, openapi::OperationInfo operation)
    : Method(context, file, std::move(operation)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("controller_method.jinja"));
}

void ControllerMethod::collectData(std::string& name) {
  // OPTIONS, HEAD and TRACE have no shortcut annotation and map through @RequestMapping.
  const auto mapping = java::spring::controllerMethodMapping(operation.method, operation.path);
  for (std::string_view import : mapping.imports) file->addImport(import);
  data["methodMapping"] = mapping.text;
  // The mapping stored above stands alone unless there is a status annotation, which then goes on
  // a line of its own below it.
  if (const auto status = java::spring::responseStatusAnnotation(successStatus(operation))) {
    for (std::string_view import : status->imports) file->addImport(import);
    data["methodMapping"] = mapping.text + "\n" + status->text;
  }
  const auto handlerName = namedAction("handle_", "Controller method");
  // Without a handler name the caller's name stays as it was, and the method, argument and result
  // data are not set.
  if (!handlerName) return;
  name = *handlerName;
  data["methodName"] = name;
  // The same action without the prefix, so handleListPets calls listPets; it has to match the
  // method the service interface declares.
  data["serviceMethodName"] = context->actionName(operation).value_or(std::string());
  data["args"] = collectArgs(true);
  const auto result = collectResponseData();
  // An operation without response data becomes a void method with no annotation on its result.
  data["result"] = {{"type", result ? result->type : "void"}, {"annotation", result ? result->annotation : ""}};
}

Controller::Controller(Context* context, java::SourceFile* file, const std::vector<openapi::OperationInfo>& operations,
                       const std::string& qualifiedName, std::string serviceInterfaceQName)
    : MethodPart(context, file),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)),
      serviceInterfaceQName(std::move(serviceInterfaceQName)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("controller.jinja"));
  addMethods<ControllerMethod>(operations);
}

void Controller::collectData() {
  file->addImport("org.springframework.web.bind.annotation.RestController");
  file->addImport(java::spring::VALIDATED.import);
  file->addImport(serviceInterfaceQName);
  // Stops before the class data is set when the methods could not be collected; the imports above
  // have already been added to the file by then.
  if (!collectMethods("controller", className)) return;
  data["packageName"] = packageName;
  data["className"] = className;
  data["serviceInterfaceName"] = java::classNameFromQName(serviceInterfaceQName);
  data["serviceNameVar"] = "service";
  Part::collectData();
}

}  // namespace zarvane::openapi_generator::server_spring
