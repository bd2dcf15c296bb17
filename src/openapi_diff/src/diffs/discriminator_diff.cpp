#include "openapi_diff/src/diffs/discriminator_diff.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/discriminator.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/schema_diff.h"
#include "openapi_diff/src/discriminator_targets.h"

namespace zarvane::openapi_diff {

void DiscriminatorDiff::process(const openapi::Discriminator* source, const openapi::Discriminator* destination,
                                Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // One that comes or goes over alternatives that tell themselves apart by its property
  // alone leaves every value as valid as it was.
  const openapi::Discriminator* only = source == nullptr ? destination : destination == nullptr ? source : nullptr;
  if (only != nullptr && selectsAsAlternativesDo(*only)) context.weighAsHarmless();
  compareMember(context, ConfigKey::DiscriminatorPropertyName, source, destination,
                &openapi::Discriminator::propertyName);
  // So does an entry of the mapping that sends a value to the alternative requiring it.
  const auto selectsAsBefore = [&](const std::string& value, const std::string& target, bool inSource) {
    return mapsAsAlternativesDo(inSource ? *source : *destination, value, target);
  };
  compareValueMaps(context, ConfigKey::DiscriminatorMapping, source, destination,
                   partOf(source, &openapi::Discriminator::mapping),
                   partOf(destination, &openapi::Discriminator::mapping), selectsAsBefore);
  if (source != nullptr && destination != nullptr) compareTargets(*source, *destination, context);
  NodeDiff::process(source, destination, context);
}

void DiscriminatorDiff::compareTargets(const openapi::Discriminator& source,
                                       const openapi::Discriminator& destination, Context& context) {
  const auto before = openapi::discriminatorTargets(source);
  const auto after = openapi::discriminatorTargets(destination);
  const ContextScopeGuard scope = context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping);
  // Without a mapping or alternatives, a schema that comes to extend the discriminating one,
  // or ceases to, adds or removes the value named after it, as an entry of a mapping would.
  if (source.mapping().empty() && destination.mapping().empty() && !openapi::hasAlternatives(source) &&
      !openapi::hasAlternatives(destination)) {
    const auto valueIn = [](const std::vector<openapi::DiscriminatorTarget>& targets, const std::string& value) {
      return std::ranges::any_of(targets, [&](const openapi::DiscriminatorTarget& target) { return target.value == value; });
    };
    for (const openapi::DiscriminatorTarget& target : after) {
      if (valueIn(before, target.value)) continue;
      const ContextScopeGuard entry =
          context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, target.value);
      context.maybeEmitPropertyAdd(ConfigKey::DiscriminatorMapping, &destination, target.value);
    }
    for (const openapi::DiscriminatorTarget& target : before) {
      if (valueIn(after, target.value)) continue;
      const ContextScopeGuard entry =
          context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, target.value);
      context.maybeEmitPropertyRemove(ConfigKey::DiscriminatorMapping, &source, target.value);
    }
  }
  // A schema both versions select is compared under the value selecting it now, whatever
  // selected it before: a mapping that comes or goes, or a value renamed, leaves it selected.
  std::map<std::string_view, const openapi::Schema*> selectedBefore;
  for (const openapi::DiscriminatorTarget& target : before) selectedBefore.emplace(target.name, target.schema);
  for (const openapi::DiscriminatorTarget& target : after) {
    const auto found = selectedBefore.find(target.name);
    if (found == selectedBefore.end()) continue;
    if (isAlternative(source, found->second) && isAlternative(destination, target.schema)) continue;
    const ContextScopeGuard entry =
        context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, target.value);
    SchemaDiff(this).process(found->second, target.schema, context);
  }
}

}  // namespace zarvane::openapi_diff
