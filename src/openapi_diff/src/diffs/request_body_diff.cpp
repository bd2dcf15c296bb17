/*
 * Compares two versions of a request body, recording its own change first and then, once per pair,
 * its description, content and required flag.
 */
#include "openapi_diff/src/diffs/request_body_diff.h"

#include "openapi/src/media_type.h"
#include "openapi/src/request_body.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/media_type_diff.h"

namespace zarvane::openapi_diff {

using openapi::RequestBody;

void RequestBodyDiff::process(const RequestBody* source, const RequestBody* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  // Kept ahead of the memo so that it runs at each reference, even when the contents are settled.
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::RequestBodyDescription, source, destination, &RequestBody::description);
  // Entries are paired by media type, and each pair gets a media type diff with this one as its
  // parent.
  compareChildMaps<MediaTypeDiff, openapi::MediaType>(this, context, ConfigKey::RequestBodyContent, source, destination,
                                                      &RequestBody::content);
  compareMember(context, ConfigKey::RequestBodyRequired, source, destination, &RequestBody::required);
  // The closing step, skipped along with the members for a settled pair.
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
