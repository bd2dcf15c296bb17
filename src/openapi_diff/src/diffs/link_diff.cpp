/*
 * Compares two versions of a link, either of which may be absent. The link's own change is emitted
 * first, and a settled pair stops there. Otherwise the target operation, parameters, body and
 * description are compared as the link's own properties, and the server as a child node.
 */
#include "openapi_diff/src/diffs/link_diff.h"

#include "openapi/src/link.h"
#include "openapi/src/server.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/server_diff.h"

namespace zarvane::openapi_diff {

using openapi::Link;

void LinkDiff::process(const Link* source, const Link* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::LinkOperationRef, source, destination, &Link::operationRef);
  compareMember(context, ConfigKey::LinkOperationId, source, destination, &Link::operationId);
  // The parameters are runtime expressions, not nodes: their changes are the link's.
  compareValueMaps(context, ConfigKey::LinkParameters, source, destination, partOf(source, &Link::parameters),
                   partOf(destination, &Link::parameters));
  compareProperty(context, ConfigKey::LinkRequestBody, source, destination,
                  [](const Link& link) { return link.requestBody(); });
  compareMember(context, ConfigKey::LinkDescription, source, destination, &Link::description);
  // ServerDiff gets this diff as its parent and compares the server's properties itself, so a
  // changed server is not one changed value of the link.
  compareChild<ServerDiff>(this, context, ConfigKey::LinkServer, source, destination,
                           [](const Link& link) { return link.server(); });
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
