/*
 * Starts the walk at the two document roots and takes their parts in a fixed order, whatever order
 * the documents were written in. Single children go through compareChild and webhooks through
 * compareMaps, which open the scope themselves; servers, security and tags get theirs by hand,
 * because their list diffs take the whole documents. The extension members of the root come last.
 */
#include "openapi_diff/src/diffs/openapi_diff.h"

#include "openapi/src/components.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/components_diff.h"
#include "openapi_diff/src/diffs/info_diff.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/path_item_diff.h"
#include "openapi_diff/src/diffs/security_diff.h"
#include "openapi_diff/src/diffs/server_diff.h"
#include "openapi_diff/src/diffs/tag_diff.h"

namespace zarvane::openapi_diff {

// Both roots must be non-null: unlike the diffs of child nodes, this one reads them directly, with
// no branch for an added or removed document.
void OpenAPIDiff::process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context) {
  using openapi::OpenAPI;
  context.maybeEmitPropertyModify(ConfigKey::OpenapiSpecVersion, destination, source->specVersion(),
                                  destination->specVersion());
  compareChild<InfoDiff>(this, context, ConfigKey::OpenapiInfo, source, destination,
                         [](const OpenAPI& document) { return document.info(); });
  context.maybeEmitPropertyModify(ConfigKey::OpenapiJsonSchemaDialect, destination, source->jsonSchemaDialect(),
                                  destination->jsonSchemaDialect());
  {
    // The block ends the scope before the paths are compared; without it, everything below would
    // be recorded inside the servers scope.
    auto scope = context.enterScope(source, destination, ConfigKey::OpenapiServers);
    ServerListDiff(this).process(source, destination, context);
  }
  compareChild<PathsDiff>(this, context, ConfigKey::OpenapiPaths, source, destination,
                          [](const OpenAPI& document) { return document.paths(); });
  // The maps are passed by address because compareMaps takes null for a missing one. Webhooks {a,
  // b} against {b, c} are visited as c added, a removed, then b paired.
  compareMaps<openapi::PathItem>(context, source, destination, ConfigKey::OpenapiWebhooks, &source->webhooks(),
                                 &destination->webhooks(),
                                 [&](const openapi::PathItem* before, const openapi::PathItem* after) {
                                   // For an added webhook before is null, for a removed one after
                                   // is.
                                   PathItemDiff(this).process(before, after, context);
                                 });
  compareChild<ComponentsDiff>(this, context, ConfigKey::OpenapiComponents, source, destination,
                               [](const OpenAPI& document) { return document.components(); });
  {
    auto scope = context.enterScope(source, destination, ConfigKey::OpenapiSecurity);
    SecurityRequirementListDiff(this).process(source, destination, context);
  }
  {
    auto scope = context.enterScope(source, destination, ConfigKey::OpenapiTags);
    TagListDiff(this).process(source, destination, context);
  }
  compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::OpenapiExternalDocs, source, destination,
                                          [](const OpenAPI& document) { return document.externalDocs(); });
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
