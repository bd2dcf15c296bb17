/*
 * Compares two versions of a named example, either of which may be absent, property by property
 * under separate keys. The example's own change is emitted before the pair is looked up, so it is
 * told even where the property comparison is then skipped.
 */
#include "openapi_diff/src/diffs/example_diff.h"

#include "openapi/src/example.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"

namespace zarvane::openapi_diff {

using openapi::Example;

void ExampleDiff::process(const Example* source, const Example* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  // The guard is a named local, so it lives until the comparison below has ended.
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::ExampleSummary, source, destination, &Example::summary);
  compareMember(context, ConfigKey::ExampleDescription, source, destination, &Example::description);
  compareProperty(context, ConfigKey::ExampleValue, source, destination,
                  [](const Example& example) { return example.value(); });
  compareMember(context, ConfigKey::ExampleExternalValue, source, destination, &Example::externalValue);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
