#pragma once

#include <string>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_server_spring/src/method_part.h"

namespace zarvane::openapi_generator::server_spring {

// An empty JUnit 5 test of one operation, named after its action.
class ControllerTestMethod : public Method {
 public:
  ControllerTestMethod(Context* context, code_morph::java::SourceFile* file, openapi::OperationInfo operation);
  void collectData(std::string& name) override;
};

// The JUnit 5 test class skeleton of a group's controller: one empty test method per
// operation.
class ControllerTest : public MethodPart {
 public:
  ControllerTest(Context* context, code_morph::java::SourceFile* file,
                 const std::vector<openapi::OperationInfo>& operations, const std::string& qualifiedName);
  void collectData() override;

 private:
  std::string packageName;
  std::string className;
};

}  // namespace zarvane::openapi_generator::server_spring
