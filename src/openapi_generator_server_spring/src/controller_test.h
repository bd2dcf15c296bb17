#pragma once

#include <string>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_server_spring/src/part.h"

namespace zarvane::openapi_generator::server_spring {

// The JUnit 5 test class skeleton of a group's controller: one empty test method per
// operation, named after its action.
class ControllerTest : public Part {
 public:
  ControllerTest(Context* context, code_morph::java::SourceFile* file, std::vector<openapi::OperationInfo> operations,
                 const std::string& qualifiedName);
  void collectData() override;
  void generateCode() override;

 private:
  std::vector<openapi::OperationInfo> operations;
  std::string packageName;
  std::string className;
  templating::Template methodTemplate;
  // The data of each method that could be named, in the group's order.
  std::vector<nlohmann::json> methods;
};

}  // namespace zarvane::openapi_generator::server_spring
