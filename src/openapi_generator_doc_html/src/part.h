#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "openapi_generator/src/plugin.h"
#include "openapi_generator_doc_html/src/context.h"
#include "template/src/template.h"

namespace zarvane::code_morph::astro {
class SourceFile;
}

namespace zarvane::openapi_generator::doc_html {

// One file of the site: its template, compiled once per run (the context keeps it), and the data
// its subclass collects, rendered into the file; the template package's data, the same for
// every file, the context shares under "template".
class Part : public openapi_generator::Part {
 public:
  Part(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : context(context), file(file), locale(std::move(locale)) {}

  void generateCode() override;

 protected:
  // Takes the module's embedded template of that file name.
  void compile(std::string_view templateName);

  Context* context;
  templating::Template compiled;
  nlohmann::json data = nlohmann::json::object();
  code_morph::astro::SourceFile* file;
  Locale locale;
};

}  // namespace zarvane::openapi_generator::doc_html
