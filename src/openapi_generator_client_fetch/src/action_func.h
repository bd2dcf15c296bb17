#pragma once

#include <map>
#include <string>

#include "code_morph/src/typescript_project.h"
#include "openapi/src/operation_iterator.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi {
class Parameter;
}

namespace zarvane::openapi_generator::client_fetch {

// One operation's action: a function that sends the operation's request through the
// runtime's callApi and gives back the response. Its params object is keyed by the
// parameters' own names (numbered where two locations share one), with the request body
// under its own entry beside them.
class ActionFunc : public Part {
 public:
  // name is the function's identifier, chosen for the whole document by the plugin; the
  // context tells the order of the document's media types.
  ActionFunc(const openapi::OperationInfo& info, std::string name, const Context& context,
             code_morph::typescript::SourceFile* file);

  void collectData() override;
  void generateCode() override;

 private:
  void generateJSDocs(code_morph::typescript::Function* function, bool hasParams) const;

  const Context& context_;
  code_morph::typescript::SourceFile* file_;
  std::string path_;
  // Upper case, as fetch sends it.
  std::string method_;
  const openapi::Operation* operation_;
  std::string name_;
  bool hasQuery_ = false;
  // Whether a sent parameter is described by a media type, and whether a header is not.
  bool hasContent_ = false;
  bool hasSimpleHeader_ = false;
  // The media type the request body is sent as (its first JSON one, else its first one, in
  // the document's order),
  // empty without a body, and the params entry holding the body ("body" unless a parameter
  // takes that name).
  std::string bodyMediaType_;
  std::string bodyEntry_;
  // The encodings of the body's fields as setRequestBody takes them, empty when none applies.
  std::string bodyEncodings_;
  // The parameters by the params entry that holds each one's value, byte order. OpenAPI tells
  // parameters apart by name and location, so a path and a query parameter of one name are
  // two entries: the first (in the effective order) under its name, a later one under its
  // name numbered.
  std::map<std::string, const openapi::Parameter*> arguments_;
};

}  // namespace zarvane::openapi_generator::client_fetch
