#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "openapi_generator_server_spring/src/method.h"
#include "openapi_generator_server_spring/src/part.h"

namespace zarvane::openapi_generator::server_spring {

// A part whose class holds one method per operation of its group: a controller, a service
// interface or a service class.
class MethodPart : public Part {
 public:
  using Part::Part;
  // Renders the methods into "methodBodies", then the file.
  void generateCode() override;

 protected:
  // One method of the kind per operation, on this part's file.
  template <typename MethodKind>
  void addMethods(const std::vector<openapi::OperationInfo>& operations) {
    for (const openapi::OperationInfo& info : operations) methods.push_back(std::make_unique<MethodKind>(context, file, info));
  }
  // Lets every method collect its data, in order. A name already taken by an earlier method
  // adds the Error "More than one operation maps to the '{}' method in the {what} '{}'" at
  // the later operation and stops the collection: false then. Two unnamed methods count as
  // taking one name.
  bool collectMethods(std::string_view what, const std::string& className);

  std::vector<std::unique_ptr<Method>> methods;
};

}  // namespace zarvane::openapi_generator::server_spring
