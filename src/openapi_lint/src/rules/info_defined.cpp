#include "openapi_lint/src/rules/info_defined.h"

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_lint {

void InfoDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  if (isDisabled(info)) return;
  // The summary came with OpenAPI 3.1: a 3.0 document cannot have one.
  const bool hasSummaryField = !context.model().specVersion().starts_with("3.0");
  if (hasSummaryField && info->summary().value_or("").empty()) {
    addIssue(context, "Info summary is missing or empty", info);
  }
  if (info->description().value_or("").empty()) addIssue(context, "Info description is missing or empty", info);
  // The model holds a version even where the document has none; OpenAPI requires it.
  const jv::JV* source = context.readResult != nullptr && context.readResult->doc != nullptr
                             ? context.readResult->doc->findNode("/info")
                             : nullptr;
  if (source != nullptr && source->type() == jv::JV::Type::Object && source->property("version") == nullptr) {
    addIssue(context, "Info version is missing", info);
  } else if (info->version().empty()) {
    addIssue(context, "Info version is empty", info);
  }
}

}  // namespace zarvane::openapi_lint
