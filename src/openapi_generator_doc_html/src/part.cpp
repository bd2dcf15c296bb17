#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

void Part::generateCode() {
  context->renderTemplate(compiled, data, file);
  data = nullptr;  // rendered and written: nothing of the file is kept
}

void Part::compile(std::string_view templateName) { compiled = context->resourceTemplate(templateName); }

}  // namespace zarvane::openapi_generator::doc_html
