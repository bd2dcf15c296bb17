#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi {
class AuthorizationCodeOAuthFlow;
class ClientCredentialsOAuthFlow;
class ImplicitOAuthFlow;
class PasswordOAuthFlow;
}  // namespace zarvane::openapi

namespace zarvane::openapi_diff {

// The four flows of an OAuth 2 scheme, in a fixed order whatever the document's.
class OAuthFlowsDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OAuthFlows* source, const openapi::OAuthFlows* destination, Context& context);
};

// What all flow kinds share: the refresh URL and the scopes by name; each kind's diff records
// the flow's own change and its URLs, then runs this.
class OAuthFlowDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OAuthFlow* source, const openapi::OAuthFlow* destination, Context& context);
};

class ImplicitOAuthFlowDiff : public OAuthFlowDiff {
 public:
  using OAuthFlowDiff::OAuthFlowDiff;
  void process(const openapi::ImplicitOAuthFlow* source, const openapi::ImplicitOAuthFlow* destination,
               Context& context);
};

class PasswordOAuthFlowDiff : public OAuthFlowDiff {
 public:
  using OAuthFlowDiff::OAuthFlowDiff;
  void process(const openapi::PasswordOAuthFlow* source, const openapi::PasswordOAuthFlow* destination,
               Context& context);
};

class ClientCredentialsOAuthFlowDiff : public OAuthFlowDiff {
 public:
  using OAuthFlowDiff::OAuthFlowDiff;
  void process(const openapi::ClientCredentialsOAuthFlow* source,
               const openapi::ClientCredentialsOAuthFlow* destination, Context& context);
};

class AuthorizationCodeOAuthFlowDiff : public OAuthFlowDiff {
 public:
  using OAuthFlowDiff::OAuthFlowDiff;
  void process(const openapi::AuthorizationCodeOAuthFlow* source,
               const openapi::AuthorizationCodeOAuthFlow* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
