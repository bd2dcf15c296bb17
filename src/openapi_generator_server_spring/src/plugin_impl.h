#pragma once

#include "code_morph_java/src/java_project.h"
#include "openapi_generator_server_spring/src/context.h"

namespace zarvane::openapi_generator::server_spring {

// The private state of the Spring plugin: the shared context, and the Java project that
// the parts add their files to.
struct PluginImpl {
  explicit PluginImpl(FileSystem* fileSystem) : project(fileSystem) {}

  Context context;
  code_morph::java::Project project;
};

}  // namespace zarvane::openapi_generator::server_spring
