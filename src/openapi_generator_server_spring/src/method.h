#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "openapi/src/operation_iterator.h"
#include "openapi/src/request_body.h"
#include "template/src/template.h"

namespace zarvane::code_morph::java {
class SourceFile;
}
namespace zarvane::openapi {
class MediaType;
class Node;
class Parameter;
class Schema;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator::server_spring {

class Context;

// One method per operation of a controller, service interface or service class: the
// operation's arguments (the JSON request body, then each parameter) and result (the first
// response's JSON schema) as Java types with their validation, whose classes and
// annotations are imported into the owning part's file.
class Method {
 public:
  struct ArgData {
    std::string name;
    std::string type;
    // Empty, or the annotations with a leading space when no binding is written.
    std::string annotation;
  };
  struct ResultData {
    std::string type;
    std::string annotation;
  };

  Method(Context* context, code_morph::java::SourceFile* file, openapi::OperationInfo operation);
  virtual ~Method();
  Method(const Method&) = delete;
  Method& operator=(const Method&) = delete;

  // Fills the template data; name receives the method's name, and stays empty when the
  // method could not be named.
  virtual void collectData(std::string& name) = 0;
  std::string generateCode() const;
  const openapi::OperationInfo& operationInfo() const { return operation; }

 protected:
  // The action name with the prefix as a Java name, or none with the Error "{what} for
  // handling {method} '{path}' could not be named".
  std::optional<std::string> namedAction(const std::string& prefix, std::string_view what);
  // "args": the request body's argument, then one per effective parameter, with Spring's
  // binding annotations when asked; names that meet in one Java name are numbered.
  nlohmann::json collectArgs(bool binding);
  std::optional<ResultData> collectResponseData();

  Context* context;
  code_morph::java::SourceFile* file;
  openapi::OperationInfo operation;
  templating::Template templ;
  nlohmann::json data = nlohmann::json::object();

 private:
  // The schema of the body's or response's JSON media type (application/json first, else the
  // first named JSON); null, with a Warning when no media type names JSON and an Error when it
  // has no schema.
  const openapi::Schema* jsonSchema(const openapi::Content& content, const openapi::Node* owner,
                                    const char* noMediaType, const char* noSchema);
  std::optional<ArgData> collectRequestBodyData(bool binding, std::set<std::string>& javaNames);
  std::optional<ArgData> collectParameterData(const openapi::Parameter& parameter, bool binding,
                                              std::set<std::string>& javaNames);
};

}  // namespace zarvane::openapi_generator::server_spring
