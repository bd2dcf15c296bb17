#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "openapi_generator_server_express/src/configuration.h"
#include "template/src/environment.h"

namespace zarvane::openapi {
class OpenAPI;
}
namespace zarvane::code_morph::typescript {
class SourceFile;
}

namespace zarvane::openapi_generator::server_express {

// What every part of the Express generator shares: the document, the configuration and
// the template environment with the literal callbacks the templates call.
class Context {
 public:
  Context();

  void setOpenAPI(const openapi::OpenAPI* document) { openapi_ = document; }
  const openapi::OpenAPI* openapi() const { return openapi_; }
  Configuration& configuration() { return configuration_; }
  const Configuration& configuration() const { return configuration_; }

  // The snake-case name of a tag, made an identifier (an empty name, a leading digit or a
  // reserved word would break the import that binds it) and so also a safe folder name.
  // Two tags may give one name; the plugin makes them distinct.
  std::string moduleName(std::string_view tag) const;
  // modules/{module}/index and modules/{module}/routes, for the project's addModuleFile.
  std::string moduleIndexFile(std::string_view module) const;
  std::string moduleRouterFile(std::string_view module) const;

  templating::Template compileTemplate(std::string_view text) const;
  void renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                      code_morph::typescript::SourceFile* target) const;

 private:
  const openapi::OpenAPI* openapi_ = nullptr;
  Configuration configuration_;
  templating::Environment environment_;
};

}  // namespace zarvane::openapi_generator::server_express
