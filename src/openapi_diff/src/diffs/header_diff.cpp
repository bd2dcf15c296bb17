#include "openapi_diff/src/diffs/header_diff.h"

#include "openapi/src/header.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/examples_diff.h"
#include "openapi_diff/src/diffs/schema_or_media_type_diff.h"

namespace zarvane::openapi_diff {

using openapi::Header;

void HeaderDiff::process(const Header* source, const Header* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::HeaderDescription, source, destination, &Header::description);
  compareMember(context, ConfigKey::HeaderRequired, source, destination, &Header::required);
  compareMember(context, ConfigKey::HeaderDeprecated, source, destination, &Header::deprecated);
  compareMember(context, ConfigKey::HeaderExplode, source, destination, &Header::explode);
  ExamplesDiff(this, ConfigKey::HeaderExample, ConfigKey::HeaderExamples).process(source, destination, context);
  SchemaOrMediaTypeDiff(this, ConfigKey::HeaderSchema, ConfigKey::HeaderContent).process(source, destination, context);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
