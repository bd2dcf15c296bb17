#pragma once

#include "openapi_generator_server_spring/src/part.h"

namespace zarvane::openapi_generator::server_spring {

// The Spring Boot application class in the base package.
class AppClass : public Part {
 public:
  AppClass(Context* context, code_morph::java::SourceFile* file);
  void collectData() override;
};

}  // namespace zarvane::openapi_generator::server_spring
