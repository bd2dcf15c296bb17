#pragma once

#include <string>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_server_spring/src/service_interface.h"

namespace zarvane::openapi_generator::server_spring {

// A method of a service class: the interface method's signature, returning a sample value of
// its result type.
class ServiceClassMethod : public ServiceInterfaceMethod {
 public:
  ServiceClassMethod(Context* context, code_morph::java::SourceFile* file, openapi::OperationInfo operation);
  void collectData(std::string& name) override;
};

// The generated implementation of a group's service interface, in the same package.
class ServiceClass : public MethodPart {
 public:
  ServiceClass(Context* context, code_morph::java::SourceFile* file,
               const std::vector<openapi::OperationInfo>& operations, const std::string& qualifiedName,
               const ServiceInterface* serviceInterface);
  void collectData() override;

 private:
  std::string packageName;
  std::string className;
  const ServiceInterface* serviceInterface;
};

// The value a service method returns for its result type text: a literal for the scalar
// types, an empty list, or a new instance of the class (records have a constructor without
// arguments).
std::string serviceSampleValue(const std::string& typeText);

}  // namespace zarvane::openapi_generator::server_spring
