/*
 * Snapshots the Java file's imports into the JSON data, which the context later renders with the
 * template.
 */
#include "openapi_generator_server_spring/src/part.h"

#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

void Part::collectData() {
  // Starting from a fresh array keeps repeated calls from duplicating names.
  data["imports"] = nlohmann::json::array();
  for (const std::string& name : file->imports()) data["imports"].push_back(name);
}

void Part::generateCode() { context->renderTemplate(templ, data, file); }

}  // namespace zarvane::openapi_generator::server_spring
