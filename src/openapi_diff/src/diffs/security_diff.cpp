/*
 * Compares the security parts of two OpenAPI documents and reports the differences through the
 * Context. Requirement lists are walked in pairs, and each pair goes to SecurityRequirementDiff,
 * which matches schemes by name and then compares the scopes of those found on both sides. Scheme
 * definitions enter through compareSecuritySchemeKinds, which picks a diff by type. That diff
 * emits the scheme's own change, compares the properties of its kind and ends in
 * SecuritySchemeDiff for the shared description. Either side may be null, which stands for an
 * added or removed node.
 */
#include "openapi_diff/src/diffs/security_diff.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/src/assertions.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/security_scheme.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/oauth_flow_diff.h"
#include "openapi_diff/src/diffs/pairing.h"

namespace zarvane::openapi_diff {

namespace {

using Scopes = std::vector<std::string>;

// The same scopes in any order.
bool sameScopes(const Scopes& source, const Scopes& destination) {
  // Needed because the loop looks in one direction only: source [read, write] against destination
  // [read] would pass it, as read is known.
  if (source.size() != destination.size()) return false;
  // The views point into the strings of source, which outlives the set, so no scope is copied.
  const std::unordered_set<std::string_view> known(source.begin(), source.end());
  for (const std::string& scope : destination) {
    if (!known.contains(scope)) return false;
  }
  return true;
}

// A kind diff on a pair of schemes known to be of its kind.
template <typename KindDiff, typename Kind>
void runKindDiff(NodeDiff* parent, const openapi::SecurityScheme* source, const openapi::SecurityScheme* destination,
                 Context& context) {
  // The static_casts check nothing at run time: both schemes must really be of type Kind, or the
  // behaviour is undefined. A null side stays null through the cast.
  KindDiff(parent).process(static_cast<const Kind*>(source), static_cast<const Kind*>(destination), context);
}

}  // namespace

// One body for both owner types, which only need a securityRequirements() accessor that returns a
// reference. The definition is in this source file, so it is instantiated here, by the two
// overloads below.
template <typename Owner>
void SecurityRequirementListDiff::process(const Owner* source, const Owner* destination, Context& context) {
  // A missing owner is passed on as a null list, which keeps it distinct from an owner whose list
  // is empty.
  comparePositionalLists<openapi::SecurityRequirement>(
      context, source, destination, ConfigKey::SecurityRequirement,
      source ? &source->securityRequirements() : nullptr, destination ? &destination->securityRequirements() : nullptr,
      [&](const openapi::SecurityRequirement* before, const openapi::SecurityRequirement* after) {
        // This list diff becomes the parent of each requirement's diff.
        SecurityRequirementDiff(this).process(before, after, context);
      });
}

void SecurityRequirementListDiff::process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination,
                                          Context& context) {
  // The explicit template argument is required: without it overload resolution prefers this
  // non-template method, which would call itself without end.
  process<openapi::OpenAPI>(source, destination, context);
}

// Names its owner type for the same reason as the overload for the root.
void SecurityRequirementListDiff::process(const openapi::Operation* source, const openapi::Operation* destination,
                                          Context& context) {
  process<openapi::Operation>(source, destination, context);
}

// Works in three passes: schemes only in destination are additions, schemes only in source are
// removals, and schemes in both are modified when their scopes differ. A scheme name falls into
// one pass at most, so it is never reported twice.
void SecurityRequirementDiff::process(const openapi::SecurityRequirement* source,
                                      const openapi::SecurityRequirement* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  constexpr ConfigKey key = ConfigKey::SecurityRequirement;
  // Held in a local for the rest of the method, so the scopes opened for single schemes below nest
  // inside it.
  auto enclosing = context.enterScope(source, destination, key);
  // The scheme names carry no name of their own in the changes: a requirement is one
  // alternative, judged as a whole.
  if (destination != nullptr) {
    for (const auto& [scheme, scopes] : destination->items()) {
      // Going from {api_key} to {api_key, oauth} skips api_key and adds oauth. With a null source
      // nothing is skipped, and each scheme of the new requirement is an addition.
      if (source != nullptr && source->hasItem(scheme)) continue;
      auto scope = context.enterScope(source, destination, key);
      context.maybeEmitPropertyAdd(key, destination, true, false);
    }
  }
  if (source != nullptr) {
    for (const auto& [scheme, scopes] : source->items()) {
      // The mirror of the pass above: with a null destination each scheme of the source is a
      // removal.
      if (destination != nullptr && destination->hasItem(scheme)) continue;
      auto scope = context.enterScope(source, destination, key);
      context.maybeEmitPropertyRemove(key, source, true, false);
    }
  }
  // A one-sided requirement is fully covered by the passes above, and the loop below dereferences
  // both sides.
  if (source == nullptr || destination == nullptr) return;
  for (const auto& [scheme, scopes] : destination->items()) {
    const auto before = source->items().find(scheme);
    // A name missing from source was already reported as added. For a shared name, [read, write]
    // against [write, read] is no change, while [read] against [read, write] is a modification.
    if (before == source->items().end() || sameScopes(before->second, scopes)) continue;
    auto scope = context.enterScope(source, destination, key);
    context.maybeEmitPropertyModify(key, destination, true, false);
  }
}

void compareSecuritySchemeKinds(NodeDiff* parent, const openapi::SecurityScheme* source,
                                const openapi::SecurityScheme* destination, Context& context) {
  using Type = openapi::SecurityScheme::Type;
  // One side is enough to choose the kind, which is why both schemes must share a type when both
  // are given: the other side is cast to the same class unchecked.
  const openapi::SecurityScheme* present = source != nullptr ? source : destination;
  // With both sides null there is no type to read and nothing is emitted.
  if (present == nullptr) return;
  // Each case returns and there is no default, so a new enumerator needs its own case here or it
  // runs into the unreachable marker.
  switch (present->type()) {
    case Type::ApiKey:
      return runKindDiff<ApiKeySecuritySchemeDiff, openapi::ApiKeySecurityScheme>(parent, source, destination,
                                                                                  context);
    case Type::Http:
      return runKindDiff<HTTPSecuritySchemeDiff, openapi::HTTPSecurityScheme>(parent, source, destination, context);
    case Type::MutualTLS:
      return runKindDiff<MutualTLSSecuritySchemeDiff, openapi::MutualTLSSecurityScheme>(parent, source, destination,
                                                                                        context);
    case Type::OAuth2:
      return runKindDiff<OAuth2SecuritySchemeDiff, openapi::OAuth2SecurityScheme>(parent, source, destination,
                                                                                  context);
    case Type::OpenIdConnect:
      return runKindDiff<OpenIDConnectSecuritySchemeDiff, openapi::OpenIdConnectSecurityScheme>(
          parent, source, destination, context);
  }
  ZARVANE_UNREACHABLE();
}

// The common last step of the five kind diffs. It does not call emitSelf, since each of them has
// done so before its own properties; a call here would emit the same scheme a second time.
void SecuritySchemeDiff::process(const openapi::SecurityScheme* source, const openapi::SecurityScheme* destination,
                                 Context& context) {
  compareProperty(context, ConfigKey::SecuritySchemeDescription, source, destination,
                  [](const openapi::SecurityScheme& scheme) -> const auto& { return scheme.description(); });
  NodeDiff::process(source, destination, context);
}

// Adds the key's name and location to what the schemes share.
void ApiKeySecuritySchemeDiff::process(const openapi::ApiKeySecurityScheme* source,
                                       const openapi::ApiKeySecurityScheme* destination, Context& context) {
  context.emitSelf(source, destination);
  compareProperty(context, ConfigKey::SecuritySchemeName, source, destination,
                  [](const openapi::ApiKeySecurityScheme& scheme) -> const auto& { return scheme.name(); });
  // The location is compared in its string form rather than as an enum value.
  compareProperty(context, ConfigKey::SecuritySchemeLocation, source, destination,
                  [](const openapi::ApiKeySecurityScheme& scheme) {
                    return openapi::apiKeySchemeLocationToString(scheme.location());
                  });
  SecuritySchemeDiff::process(source, destination, context);
}

void HTTPSecuritySchemeDiff::process(const openapi::HTTPSecurityScheme* source,
                                     const openapi::HTTPSecurityScheme* destination, Context& context) {
  context.emitSelf(source, destination);
  // The lambda states no return type, so both of its returns must deduce the same one; keep that
  // in mind when changing either branch.
  compareProperty(context, ConfigKey::SecuritySchemeScheme, source, destination,
                  [](const openapi::HTTPSecurityScheme& scheme) {
                    // A listed scheme compares by its one written form, whatever the letter case; a word of no
                    // listed scheme compares as the author wrote it.
                    if (scheme.scheme() == openapi::HTTPSecurityScheme::Scheme::Other) return scheme.schemeWord();
                    return openapi::httpSchemeSchemeToString(scheme.scheme());
                  });
  // Compared whatever the HTTP scheme is, not for bearer alone.
  compareProperty(context, ConfigKey::SecuritySchemeBearerFormat, source, destination,
                  [](const openapi::HTTPSecurityScheme& scheme) -> const auto& { return scheme.bearerFormat(); });
  SecuritySchemeDiff::process(source, destination, context);
}

// This kind has no properties of its own to compare, so only the scheme's own change and the
// shared description can be reported.
void MutualTLSSecuritySchemeDiff::process(const openapi::MutualTLSSecurityScheme* source,
                                          const openapi::MutualTLSSecurityScheme* destination, Context& context) {
  context.emitSelf(source, destination);
  SecuritySchemeDiff::process(source, destination, context);
}

void OAuth2SecuritySchemeDiff::process(const openapi::OAuth2SecurityScheme* source,
                                       const openapi::OAuth2SecurityScheme* destination, Context& context) {
  // Returns before anything is emitted. Through compareSecuritySchemeKinds at least one side is
  // present, so this matters for direct calls.
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // The flows are a node rather than a plain value, so they get a diff of their own with this one
  // as parent.
  compareChild<OAuthFlowsDiff>(this, context, ConfigKey::SecuritySchemeFlows, source, destination,
                               [](const openapi::OAuth2SecurityScheme& scheme) { return scheme.flows(); });
  SecuritySchemeDiff::process(source, destination, context);
}

// Adds the discovery URL, compared as written, to what the schemes share.
void OpenIDConnectSecuritySchemeDiff::process(const openapi::OpenIdConnectSecurityScheme* source,
                                              const openapi::OpenIdConnectSecurityScheme* destination,
                                              Context& context) {
  context.emitSelf(source, destination);
  compareProperty(context, ConfigKey::SecuritySchemeOpenIdConnectUrl, source, destination,
                  [](const openapi::OpenIdConnectSecurityScheme& scheme) -> const auto& {
                    return scheme.openIdConnectUrl();
                  });
  SecuritySchemeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
