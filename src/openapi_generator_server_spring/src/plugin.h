#pragma once

#include <memory>
#include <vector>

#include "openapi_generator/src/issue.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::server_spring {

struct PluginImpl;

// Generates a Java Spring server project: the application class, and per group of
// operations a service interface and class, a REST controller, a controller test skeleton
// and one record per object schema met under them. Problems are gathered as issues; when
// any is an Error or Fatal they are printed, nothing is written and the run fails.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(openapi_generator::Context& context);
  ~Plugin() override;

  void setConfig(const jv::JV* config) override;
  void setDefaultConfig() override;
  void configureSelf() override;
  void configureParts() override;
  void generateCode() override;

  // What the run found, in the order found.
  const std::vector<Issue>& issues() const;

 private:
  // Grouping by tag (untagged operations in "default") and naming by operationId, then
  // method and path, where nothing chose others.
  void keepGroupingAndNamingDefaults();

  std::unique_ptr<PluginImpl> impl;
};

}  // namespace zarvane::openapi_generator::server_spring
