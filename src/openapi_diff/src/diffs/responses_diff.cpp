/*
 * Pairs an operation's responses by their map keys and hands each pair to the response diff,
 * leaving the responses object's own change unrecorded.
 */
#include "openapi_diff/src/diffs/responses_diff.h"

#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/response_diff.h"

namespace zarvane::openapi_diff {

using openapi::Response;
using openapi::Responses;

void ResponsesDiff::process(const Responses* source, const Responses* destination, Context& context) {
  // The operation's scope around the responses encloses the map.
  compareMapEntries<Response>(
      context, source, destination, ConfigKey::Responses, partOf(source, &Responses::responses),
      partOf(destination, &Responses::responses),
      [&](const Response* before, const Response* after) { ResponseDiff(this).process(before, after, context); });
  // Runs after the entries, on the responses objects themselves, outside any single response.
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
