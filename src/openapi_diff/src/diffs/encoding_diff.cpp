/*
 * Compares two versions of an encoding, either of which may be absent. The encoding's own change
 * is emitted first, then each plain property is compared under its own key, with the headers
 * handled as a map of nodes. NodeDiff::process comes last.
 */
#include "openapi_diff/src/diffs/encoding_diff.h"

#include "openapi/src/encoding.h"
#include "openapi/src/header.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/header_diff.h"

namespace zarvane::openapi_diff {

using openapi::Encoding;

void EncodingDiff::process(const Encoding* source, const Encoding* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareMember(context, ConfigKey::EncodingContentType, source, destination, &Encoding::contentType);
  // compareChildMaps would pair names by exact spelling; this pairs X-Rate with x-rate as one
  // header, not as a removal and an addition.
  compareHeaderMaps(this, context, ConfigKey::EncodingHeaders, source, destination, partOf(source, &Encoding::headers),
                    partOf(destination, &Encoding::headers));
  // The style always has a word, so an encoding that comes or goes brings its style along.
  compareProperty(context, ConfigKey::EncodingStyle, source, destination,
                  [](const Encoding& encoding) { return openapi::encodingStyleToString(encoding.style()); });
  compareMember(context, ConfigKey::EncodingExplode, source, destination, &Encoding::explode);
  compareMember(context, ConfigKey::EncodingAllowReserved, source, destination, &Encoding::allowReserved);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
