#include "openapi_diff/src/diffs/discriminator_diff.h"

#include "openapi/src/discriminator.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"

namespace zarvane::openapi_diff {

void DiscriminatorDiff::process(const openapi::Discriminator* source, const openapi::Discriminator* destination,
                                Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareMember(context, ConfigKey::DiscriminatorPropertyName, source, destination,
                &openapi::Discriminator::propertyName);
  compareValueMaps(context, ConfigKey::DiscriminatorMapping, source, destination,
                   partOf(source, &openapi::Discriminator::mapping),
                   partOf(destination, &openapi::Discriminator::mapping), true);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
