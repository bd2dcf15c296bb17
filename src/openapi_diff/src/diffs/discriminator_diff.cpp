#include "openapi_diff/src/diffs/discriminator_diff.h"

#include <map>
#include <string>

#include "openapi/src/discriminator.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/schema_diff.h"
#include "openapi_diff/src/discriminator_targets.h"

namespace zarvane::openapi_diff {

namespace {

const openapi::Schema* ownerOf(const openapi::Discriminator& discriminator) {
  return dynamic_cast<const openapi::Schema*>(discriminator.parent());
}

// Whether the discriminating schema lists the target among its oneOf or anyOf alternatives,
// where it is compared already.
bool isAlternative(const openapi::Discriminator& discriminator, const openapi::Schema* target) {
  const openapi::Schema* owner = ownerOf(discriminator);
  if (owner == nullptr) return false;
  for (const openapi::NodeList* alternatives : {&owner->oneOfNodes(), &owner->anyOfNodes()}) {
    for (const auto& alternative : *alternatives) {
      if (alternative->resolveNode() == target) return true;
    }
  }
  return false;
}

}  // namespace

void DiscriminatorDiff::process(const openapi::Discriminator* source, const openapi::Discriminator* destination,
                                Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareMember(context, ConfigKey::DiscriminatorPropertyName, source, destination,
                &openapi::Discriminator::propertyName);
  compareValueMaps(context, ConfigKey::DiscriminatorMapping, source, destination,
                   partOf(source, &openapi::Discriminator::mapping),
                   partOf(destination, &openapi::Discriminator::mapping), true);
  if (source != nullptr && destination != nullptr) compareTargets(*source, *destination, context);
  NodeDiff::process(source, destination, context);
}

void DiscriminatorDiff::compareTargets(const openapi::Discriminator& source,
                                       const openapi::Discriminator& destination, Context& context) {
  // A mapping that comes or goes changes which values there are: its entries tell that.
  if (source.mapping().empty() != destination.mapping().empty()) return;
  std::map<std::string, const openapi::Schema*> before;
  for (auto& [value, target] : discriminatorTargets(source)) before.emplace(std::move(value), target);
  const auto targets = discriminatorTargets(destination);
  const ContextScopeGuard scope = context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping);
  // Without a mapping or alternatives, a schema that comes to extend the discriminating one,
  // or ceases to, adds or removes the value named after it, as an entry of a mapping would.
  if (source.mapping().empty() && !hasAlternatives(source) && !hasAlternatives(destination)) {
    const std::map<std::string, const openapi::Schema*> after(targets.begin(), targets.end());
    for (const auto& [value, target] : after) {
      if (before.contains(value)) continue;
      const ContextScopeGuard entry = context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, value);
      context.maybeEmitPropertyAdd(ConfigKey::DiscriminatorMapping, &destination, value);
    }
    for (const auto& [value, target] : before) {
      if (after.contains(value)) continue;
      const ContextScopeGuard entry = context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, value);
      context.maybeEmitPropertyRemove(ConfigKey::DiscriminatorMapping, &source, value);
    }
  }
  for (const auto& [value, after] : targets) {
    const auto found = before.find(value);
    if (found == before.end()) continue;
    // A value mapped to another target is a modified entry of the mapping already.
    const auto sourceText = source.mapping().find(value);
    const auto destinationText = destination.mapping().find(value);
    if (sourceText != source.mapping().end() && sourceText->second != destinationText->second) continue;
    if (isAlternative(source, found->second) && isAlternative(destination, after)) continue;
    const ContextScopeGuard entry = context.enterScope(&source, &destination, ConfigKey::DiscriminatorMapping, value);
    SchemaDiff(this).process(found->second, after, context);
  }
}

}  // namespace zarvane::openapi_diff
