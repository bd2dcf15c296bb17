#include "openapi_generator_server_spring/src/controller_test.h"

#include <fmt/format.h>

#include <set>

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi/src/operation.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

ControllerTest::ControllerTest(Context* context, java::SourceFile* file, std::vector<openapi::OperationInfo> operations,
                               const std::string& qualifiedName)
    : Part(context, file),
      operations(std::move(operations)),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("controller_test.jinja"));
  methodTemplate = context->compileTemplate(resources::openapi_generator_server_spring("controller_test_method.jinja"));
}

void ControllerTest::collectData() {
  data["packageName"] = packageName;
  data["className"] = className;
  data["methodBodies"] = nlohmann::json::array();
  std::set<std::string> names;
  for (const openapi::OperationInfo& info : operations) {
    const auto name = context->actionName(info, "test_");
    if (!name || name->empty()) {
      context->addIssue(IssueSeverity::Error,
                        fmt::format("Controller test method for handling {} '{}' could not be named",
                                    openapi::operationMethodToString(info.method), info.path),
                        info.operation);
      continue;
    }
    if (!names.insert(*name).second) {
      context->addIssue(IssueSeverity::Error,
                        fmt::format("More than one operation maps to the '{}' method in the controller '{}'", *name,
                                    className),
                        info.operation);
      return;
    }
    file->addImport(java::junit5::TEST.import);
    methods.push_back({{"methodAnnotations", java::junit5::TEST.text}, {"methodName", *name}});
  }
  Part::collectData();
}

void ControllerTest::generateCode() {
  for (const nlohmann::json& method : methods) data["methodBodies"].push_back(context->renderTemplate(methodTemplate, method));
  Part::generateCode();
}

}  // namespace zarvane::openapi_generator::server_spring
