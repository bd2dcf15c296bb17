/*
 * Compares the OAuth flows of two versions, kind by kind. The flows diff opens a scope for each
 * kind and hands that kind's two flows, either of them possibly null, to its own diff. That diff
 * records the flow's own change and the URLs its kind has, then ends in the shared part, which
 * takes the refresh URL, the scopes and the extension members. Findings go to the context, and the
 * order of the calls is the order in which they are reported.
 */
#include "openapi_diff/src/diffs/oauth_flow_diff.h"

#include "openapi/src/oauth_flows.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/node_steps.h"

namespace zarvane::openapi_diff {

namespace {

// The URLs, which each flow kind holds some of.
template <typename Flow>
void compareAuthorizationUrl(const Flow* source, const Flow* destination, Context& context) {
  // The explicit reference return keeps the lambda from copying the URL. It is called only on a
  // flow that exists, since compareProperty checks for null first.
  compareProperty(context, ConfigKey::OauthFlowAuthorizationUrl, source, destination,
                  [](const Flow& flow) -> const auto& { return flow.authorizationUrl(); });
}

// Flow is the concrete kind, so one body serves the password, client credentials and authorization
// code flows; a kind without a tokenUrl would not compile here.
template <typename Flow>
void compareTokenUrl(const Flow* source, const Flow* destination, Context& context) {
  compareProperty(context, ConfigKey::OauthFlowTokenUrl, source, destination,
                  [](const Flow& flow) -> const auto& { return flow.tokenUrl(); });
}

}  // namespace

void OAuthFlowsDiff::process(const openapi::OAuthFlows* source, const openapi::OAuthFlows* destination,
                             Context& context) {
  using openapi::OAuthFlows;
  context.emitSelf(source, destination);
  // The scope for the kind is opened before its flows are looked up, so a kind absent from both
  // versions still reaches its diff, as two nulls, and returns there at once.
  compareChild<AuthorizationCodeOAuthFlowDiff>(this, context, ConfigKey::OauthFlowsAuthorizationCode, source,
                                               destination,
                                               [](const OAuthFlows& flows) { return flows.authorizationCode(); });
  compareChild<ClientCredentialsOAuthFlowDiff>(this, context, ConfigKey::OauthFlowsClientCredentials, source,
                                               destination,
                                               [](const OAuthFlows& flows) { return flows.clientCredentials(); });
  compareChild<ImplicitOAuthFlowDiff>(this, context, ConfigKey::OauthFlowsImplicit, source, destination,
                                      [](const OAuthFlows& flows) { return flows.implicit(); });
  compareChild<PasswordOAuthFlowDiff>(this, context, ConfigKey::OauthFlowsPassword, source, destination,
                                      [](const OAuthFlows& flows) { return flows.password(); });
  NodeDiff::process(source, destination, context);
}

// Does not call emitSelf: the diff of each kind has done so before coming here, and a second call
// would report the flow itself again.
void OAuthFlowDiff::process(const openapi::OAuthFlow* source, const openapi::OAuthFlow* destination,
                            Context& context) {
  // With both flows present, a changed URL is placed on the destination's flow; with one, it is an
  // addition or removal on that flow.
  compareProperty(context, ConfigKey::OauthFlowRefreshUrl, source, destination,
                  [](const openapi::OAuthFlow& flow) -> const auto& { return flow.refreshUrl(); });
  compareValueMaps(context, ConfigKey::OauthFlowScopes, source, destination, partOf(source, &openapi::OAuthFlow::scopes),
                   partOf(destination, &openapi::OAuthFlow::scopes));
  NodeDiff::process(source, destination, context);
}

void ImplicitOAuthFlowDiff::process(const openapi::ImplicitOAuthFlow* source,
                                    const openapi::ImplicitOAuthFlow* destination, Context& context) {
  // Past this check at most one side is null. For a flow only the destination has, emitSelf gets
  // (null, flow) and the URLs take the addition branch of compareProperty.
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareAuthorizationUrl(source, destination, context);
  OAuthFlowDiff::process(source, destination, context);
}

void PasswordOAuthFlowDiff::process(const openapi::PasswordOAuthFlow* source,
                                    const openapi::PasswordOAuthFlow* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareTokenUrl(source, destination, context);
  // Kept last because the shared part finishes with the extension members, which are to follow the
  // flow's other changes.
  OAuthFlowDiff::process(source, destination, context);
}

void ClientCredentialsOAuthFlowDiff::process(const openapi::ClientCredentialsOAuthFlow* source,
                                             const openapi::ClientCredentialsOAuthFlow* destination,
                                             Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  compareTokenUrl(source, destination, context);
  OAuthFlowDiff::process(source, destination, context);
}

void AuthorizationCodeOAuthFlowDiff::process(const openapi::AuthorizationCodeOAuthFlow* source,
                                             const openapi::AuthorizationCodeOAuthFlow* destination,
                                             Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // The only kind that compares both URLs, authorization before token.
  compareAuthorizationUrl(source, destination, context);
  compareTokenUrl(source, destination, context);
  OAuthFlowDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
