#pragma once

#include <string>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_server_spring/src/method_part.h"

namespace zarvane::openapi_generator::server_spring {

// A handler of a REST controller: the mapping of the operation's method and path, the
// arguments bound from the request, and a call of the service method of the same action.
class ControllerMethod : public Method {
 public:
  ControllerMethod(Context* context, code_morph::java::SourceFile* file, openapi::OperationInfo operation);
  void collectData(std::string& name) override;
};

// The REST controller of a group: one handler per operation, each delegating to the group's
// service interface, which the controller receives through its constructor.
class Controller : public MethodPart {
 public:
  Controller(Context* context, code_morph::java::SourceFile* file, const std::vector<openapi::OperationInfo>& operations,
             const std::string& qualifiedName, std::string serviceInterfaceQName);
  void collectData() override;

 private:
  std::string packageName;
  std::string className;
  std::string serviceInterfaceQName;
};

}  // namespace zarvane::openapi_generator::server_spring
