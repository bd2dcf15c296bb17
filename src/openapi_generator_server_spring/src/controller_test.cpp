/*
 * Builds the template data for a group's test class. The ControllerTest constructor adds one
 * ControllerTestMethod per operation; collectData then has each put its name and annotation into
 * its own data, and their JUnit import into the source file they share. The common
 * Part::collectData follows only once all names have proved different.
 */
#include "openapi_generator_server_spring/src/controller_test.h"

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

ControllerTestMethod::ControllerTestMethod(Context* context, java::SourceFile* file, openapi::OperationInfo operation)
    : Method(context, file, std::move(operation)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("controller_test_method.jinja"));
}

void ControllerTestMethod::collectData(std::string& name) {
  file->addImport(java::junit5::TEST.import);
  data["methodAnnotations"] = java::junit5::TEST.text;
  const auto testName = namedAction("test_", "Controller test method");
  // The error is already added by namedAction, so it is enough to leave name empty here;
  // "methodName" then stays unset.
  if (!testName) return;
  name = *testName;
  data["methodName"] = name;
}

ControllerTest::ControllerTest(Context* context, java::SourceFile* file,
                               const std::vector<openapi::OperationInfo>& operations,
                               const std::string& qualifiedName)
    : MethodPart(context, file),
      packageName(java::packageNameFromQName(qualifiedName)),
      className(java::classNameFromQName(qualifiedName)) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("controller_test.jinja"));
  addMethods<ControllerTestMethod>(operations);
}

void ControllerTest::collectData() {
  data["packageName"] = packageName;
  data["className"] = className;
  // After a name clash the common collection is skipped, while the package and class name set
  // above stay in the data.
  if (collectMethods("controller", className)) Part::collectData();
}

}  // namespace zarvane::openapi_generator::server_spring
