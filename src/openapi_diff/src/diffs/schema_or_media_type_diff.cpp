/*
 * Compares two versions of a holder that carries either a schema or a named media type, handing
 * each kind to its own diff inside a scope of the two owners. The schemas go first, then the media
 * types. A holder that changes from one kind to the other takes both paths, each with null for the
 * version lacking that kind.
 */
#include "openapi_diff/src/diffs/schema_or_media_type_diff.h"

#include <optional>
#include <string>
#include <utility>

#include "openapi/src/media_type.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/media_type_diff.h"
#include "openapi_diff/src/diffs/schema_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::SchemaMode;
using openapi::SchemaOrMediaType;
using NamedMediaType = std::pair<std::string, const openapi::MediaType*>;

// Null stands both for an absent holder and for one in another mode, so the caller need not tell
// them apart.
const openapi::Schema* schemaOf(const SchemaOrMediaType* holder) {
  return holder != nullptr && holder->schemaMode() == SchemaMode::Schema ? holder->schema() : nullptr;
}

std::optional<NamedMediaType> mediaTypeOf(const SchemaOrMediaType* holder) {
  if (holder == nullptr || holder->schemaMode() != SchemaMode::MediaType) return std::nullopt;
  return holder->mediaType();
}

}  // namespace

void SchemaOrMediaTypeDiff::compare(const openapi::Node* sourceOwner, const SchemaOrMediaType* source,
                                    const openapi::Node* destinationOwner, const SchemaOrMediaType* destination,
                                    Context& context) {
  const openapi::Schema* sourceSchema = schemaOf(source);
  const openapi::Schema* destinationSchema = schemaOf(destination);
  if (sourceSchema != nullptr || destinationSchema != nullptr) {
    // The guard has to outlive the call to process, so that the schemas are compared within this
    // scope.
    const ContextScopeGuard scope = context.enterScope(sourceOwner, destinationOwner, schemaKey_);
    SchemaDiff(this).process(sourceSchema, destinationSchema, context);
  }
  const std::optional<NamedMediaType> before = mediaTypeOf(source);
  const std::optional<NamedMediaType> after = mediaTypeOf(destination);
  // False also when either version has no media type, which leaves the added or removed entry to
  // the calls below.
  const bool sameName = before && after && before->first == after->first;
  const auto compareEntry = [&](const std::string& name, const openapi::MediaType* old, const openapi::MediaType* now) {
    const ContextScopeGuard scope = context.enterScope(sourceOwner, destinationOwner, contentKey_, name);
    MediaTypeDiff(this).process(old, now, context);
  };
  // A renamed entry is not matched up: "application/json" becoming "application/xml" is compared
  // as the latter added, then the former removed, each under its own name.
  if (after && !sameName) compareEntry(after->first, nullptr, after->second);
  if (before && !sameName) compareEntry(before->first, before->second, nullptr);
  if (sameName) compareEntry(after->first, before->second, after->second);
}

}  // namespace zarvane::openapi_diff
