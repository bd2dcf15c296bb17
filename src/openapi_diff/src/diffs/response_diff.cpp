/*
 * Compares two versions of a response, recording its own change first and then, once per pair, its
 * description, headers, content and links.
 */
#include "openapi_diff/src/diffs/response_diff.h"

#include "openapi/src/header.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/response.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/header_diff.h"
#include "openapi_diff/src/diffs/link_diff.h"
#include "openapi_diff/src/diffs/media_type_diff.h"

namespace zarvane::openapi_diff {

using openapi::Response;

void ResponseDiff::process(const Response* source, const Response* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  // Runs for every reference to a shared response, since the memo is asked only afterwards.
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  // Leaves out the members and the closing step alike, so a shared response's contents are not
  // reported again for each operation.
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::ResponseDescription, source, destination, &Response::description);
  // Headers go through a helper of their own, which takes the two maps besides the responses;
  // content and links use the general map comparison.
  compareHeaderMaps(this, context, ConfigKey::ResponseHeaders, source, destination, partOf(source, &Response::headers),
                    partOf(destination, &Response::headers));
  compareChildMaps<MediaTypeDiff, openapi::MediaType>(this, context, ConfigKey::ResponseContent, source, destination,
                                                      &Response::content);
  compareChildMaps<LinkDiff, openapi::Link>(this, context, ConfigKey::ResponseLinks, source, destination,
                                            &Response::links);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
