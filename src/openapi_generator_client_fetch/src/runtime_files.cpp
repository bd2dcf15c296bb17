#include "openapi_generator_client_fetch/src/runtime_files.h"

#include <string>

#include "openapi_generator_client_fetch_resources.h"

namespace zarvane::openapi_generator::client_fetch {

void UtilsFile::generateCode() { file_->setText(std::string(resources::openapi_generator_client_fetch("utils.ts"))); }

void IndexFile::generateCode() {
  file_->addStarExport("./types");
  file_->addStarExport("./actions");
  for (const char* name : {"init", "setAuthCookie", "APIClientError"}) file_->addExport("./utils", name);
  // Per-file transpilers cannot tell a type from a value in a plain re-export.
  file_->addTypeExport("./utils", "APIClientErrorKind");
}

}  // namespace zarvane::openapi_generator::client_fetch
