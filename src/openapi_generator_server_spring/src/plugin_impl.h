#pragma once

#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

// The private state of the Spring plugin: the shared context, and the Java project that
// the parts add their files to. The project gets its file system when the run begins: the
// run's staging stands in front of the context's own only then.
struct PluginImpl {
  PluginImpl() : project(nullptr) {}

  Context context;
  code_morph::java::Project project;
};

}  // namespace zarvane::openapi_generator::server_spring
