/*
 * Fills the template data of the site's project files from the configuration; the schema file
 * writes its text directly instead.
 */
#include "openapi_generator_doc_html/src/project_files.h"

#include "code_morph/src/astro_project.h"
#include "foundation/src/assertions.h"

namespace zarvane::openapi_generator::doc_html {

void PackageJson::collectData() {
  data["name"] = context->configuration().packageName();
  data["version"] = context->configuration().packageVersion();
}

void AstroConfig::collectData() {
  const Configuration& configuration = context->configuration();
  // Without locales no key is set; with them a default locale must exist, as it is dereferenced
  // below.
  if (configuration.locales().empty()) return;
  ZARVANE_PRECONDITION(configuration.defaultLocale().has_value());
  data["locales"] = configuration.locales();
  data["defaultLocale"] = *configuration.defaultLocale();
  data["prefixDefaultLocale"] = configuration.prefixDefaultLocale();
}

void I18nMiddleware::collectData() {
  if (const auto& defaultLocale = context->configuration().defaultLocale()) data["defaultLocale"] = *defaultLocale;
}

void OpenAPISchemaFile::generateCode() {
  // The text is a view, so its buffer must outlive this call.
  file->write(text);
}

}  // namespace zarvane::openapi_generator::doc_html
