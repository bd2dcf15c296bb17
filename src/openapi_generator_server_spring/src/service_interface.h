#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_server_spring/src/method_part.h"

namespace zarvane::openapi_generator::server_spring {

// A method of a group's service interface: the action name, the controller handler's
// arguments without their Spring bindings, and the result type.
class ServiceInterfaceMethod : public Method {
 public:
  ServiceInterfaceMethod(Context* context, code_morph::java::SourceFile* file, openapi::OperationInfo operation);
  void collectData(std::string& name) override;

 protected:
  // "methodName" and "args"; false (with its Error) when the action cannot be named. what
  // names the kind of method in that Error.
  bool collectSignature(std::string& name, std::string_view what);
};

// The service interface of a group, which its controller delegates to.
class ServiceInterface : public MethodPart {
 public:
  ServiceInterface(Context* context, code_morph::java::SourceFile* file,
                   const std::vector<openapi::OperationInfo>& operations, const std::string& qualifiedName);
  void collectData() override;
  const std::string& name() const { return className; }

 private:
  std::string packageName;
  std::string className;
};

}  // namespace zarvane::openapi_generator::server_spring
