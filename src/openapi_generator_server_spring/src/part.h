#pragma once

#include <nlohmann/json.hpp>

#include "openapi_generator/src/plugin.h"
#include "template/src/template.h"

namespace zarvane::code_morph::java {
class SourceFile;
}

namespace zarvane::openapi_generator::server_spring {

class Context;

// A part that renders one Java file from its template and the data it gathered.
class Part : public openapi_generator::Part {
 public:
  Part(Context* context, code_morph::java::SourceFile* file) : context(context), file(file) {}

  // Sets "imports" to the file's imports; derived parts call it after adding theirs.
  void collectData() override;
  void generateCode() override;

 protected:
  Context* context;
  templating::Template templ;
  nlohmann::json data = nlohmann::json::object();
  code_morph::java::SourceFile* file;
};

}  // namespace zarvane::openapi_generator::server_spring
