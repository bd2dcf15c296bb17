/*
 * Walks one media type in both versions and reports into the shared context: the change of the
 * node itself first, then schema, examples and encodings through diffs made for the call, and the
 * extension members last.
 */
#include "openapi_diff/src/diffs/media_type_diff.h"

#include "openapi/src/encoding.h"
#include "openapi/src/media_type.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/encoding_diff.h"
#include "openapi_diff/src/diffs/examples_diff.h"
#include "openapi_diff/src/diffs/schema_diff.h"

namespace zarvane::openapi_diff {

using openapi::MediaType;

void MediaTypeDiff::process(const MediaType* source, const MediaType* destination, Context& context) {
  // One null side still goes on: compareChild then hands SchemaDiff null for that side.
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareChild<SchemaDiff>(this, context, ConfigKey::MediaTypeSchema, source, destination,
                           [](const MediaType& mediaType) { return mediaType.schema(); });
  ExamplesDiff(this, ConfigKey::MediaTypeExample, ConfigKey::MediaTypeExamples).process(source, destination, context);
  compareChildMaps<EncodingDiff, openapi::Encoding>(this, context, ConfigKey::MediaTypeEncoding, source, destination,
                                                    &MediaType::encodings);
  // The base is named because process is not virtual and the one declared here hides it; an
  // unqualified call would recurse.
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
