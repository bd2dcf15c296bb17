#pragma once

#include <map>
#include <set>
#include <string>

#include "code_morph/src/typescript_project.h"
#include "openapi/src/operation_iterator.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi {
class Parameter;
}

namespace zarvane::openapi_generator::client_fetch {

// One operation's action: a function that builds the request URL and header parameters
// from a params object keyed by the parameters' own names.
class ActionFunc : public Part {
 public:
  // name is the function's identifier, chosen for the whole document by the plugin.
  ActionFunc(const openapi::OperationInfo& info, std::string name, code_morph::typescript::SourceFile* file);

  void collectData() override;
  void generateCode() override;

 private:
  void generateJSDocs(code_morph::typescript::Function* function, bool hasParams) const;

  code_morph::typescript::SourceFile* file_;
  std::string path_;
  const openapi::Operation* operation_;
  std::string name_;
  bool hasQuery_ = false;
  // By name, byte order; a later parameter of the same name replaces an earlier one.
  std::map<std::string, const openapi::Parameter*> parameters_;
  std::set<std::string> headers_;
};

}  // namespace zarvane::openapi_generator::client_fetch
