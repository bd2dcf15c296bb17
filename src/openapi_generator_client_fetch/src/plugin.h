#pragma once

#include <memory>
#include <vector>

#include "code_morph/src/typescript_project.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::client_fetch {

// A TypeScript client library: one exported asynchronous function per operation in
// src/actions.ts, over the fixed runtime helpers of src/utils.ts.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(Context& context);
  ~Plugin() override;

  void configureParts() override;
  void generateCode() override;

 private:
  // Made when the run starts: the run puts its staging in front of the context's file
  // system, and the project must write through it.
  std::unique_ptr<code_morph::typescript::Project> project_;
  // src/types.ts, src/formatters.ts and src/actions.ts, which index.ts re-exports.
  std::vector<code_morph::typescript::SourceFile*> moduleFiles_;
};

}  // namespace zarvane::openapi_generator::client_fetch
