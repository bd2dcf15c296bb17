/*
 * Fills the data of the app_class.jinja template: the configured package and the fixed class name
 * Application, which has to match the name that Context::applicationClassQName puts after the same
 * package.
 */
#include "openapi_generator_server_spring/src/app_class.h"

#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

AppClass::AppClass(Context* context, code_morph::java::SourceFile* file) : Part(context, file) {
  templ = context->compileTemplate(resources::openapi_generator_server_spring("app_class.jinja"));
}

void AppClass::collectData() {
  data["packageName"] = context->configuration().packageName();
  data["className"] = "Application";
}

}  // namespace zarvane::openapi_generator::server_spring
