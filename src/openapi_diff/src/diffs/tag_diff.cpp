/*
 * Compares the tag lists of two roots or two operations, and the external documentation that tags
 * and other nodes carry. Both list overloads pass their ConfigKey to one template, which pairs
 * tags by name and runs TagDiff on each pair. TagDiff in turn hands the tag's documentation to
 * ExternalDocumentationDiff. Each node diff emits its own change first, then its properties, and
 * ends with the base step.
 */
#include "openapi_diff/src/diffs/tag_diff.h"

#include <string_view>

#include "openapi/src/external_documentation.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/tag.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"

namespace zarvane::openapi_diff {

// Needs only a tags() accessor that returns a reference. A null owner becomes a null list, and
// names are compared as views into the tags' own strings.
template <typename Owner>
void TagListDiff::process(const Owner* source, const Owner* destination, Context& context, ConfigKey key) {
  compareMatchedLists<openapi::Tag>(
      context, source, destination, key, source ? &source->tags() : nullptr,
      destination ? &destination->tags() : nullptr,
      [](const openapi::Tag& tag) { return std::string_view(tag.name()); },
      [&](const openapi::Tag* before, const openapi::Tag* after) { TagDiff(this).process(before, after, context); });
}

void TagListDiff::process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context) {
  // Passing the key is what reaches the template; a call with three arguments would come back to
  // this overload.
  process(source, destination, context, ConfigKey::OpenapiTags);
}

void TagListDiff::process(const openapi::Operation* source, const openapi::Operation* destination,
                          Context& context) {
  process(source, destination, context, ConfigKey::OperationTags);
}

void TagDiff::process(const openapi::Tag* source, const openapi::Tag* destination, Context& context) {
  context.emitSelf(source, destination);
  // Tags paired by name agree here, so for a list this step matters when the tag is on one side
  // only. A renamed tag is not a pair.
  compareProperty(context, ConfigKey::TagName, source, destination,
                  [](const openapi::Tag& tag) -> const auto& { return tag.name(); });
  compareProperty(context, ConfigKey::TagDescription, source, destination,
                  [](const openapi::Tag& tag) -> const auto& { return tag.description(); });
  // The documentation is a child node that either tag may lack, so it is compared by its own diff
  // under the tag's key.
  compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::TagExternalDocs, source, destination,
                                          [](const openapi::Tag& tag) { return tag.externalDocs(); });
  NodeDiff::process(source, destination, context);
}

// Knows nothing of its owner: the keys used here are those of the documentation's own properties,
// which lets one diff serve different kinds of owner.
void ExternalDocumentationDiff::process(const openapi::ExternalDocumentation* source,
                                        const openapi::ExternalDocumentation* destination, Context& context) {
  context.emitSelf(source, destination);
  compareProperty(context, ConfigKey::ExternalDocumentationDescription, source, destination,
                  [](const openapi::ExternalDocumentation& docs) -> const auto& { return docs.description(); });
  compareProperty(context, ConfigKey::ExternalDocumentationUrl, source, destination,
                  [](const openapi::ExternalDocumentation& docs) -> const auto& { return docs.url(); });
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
