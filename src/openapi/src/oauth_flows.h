/*
 * Models the OAuth2 flows of a security scheme as nodes: a base for what the grants share, a class
 * per grant for the URLs it needs, and a holder that owns the flows. The holder lends flows out as
 * raw pointers, with null standing for a grant that is not there. Inline setters and removers call
 * touch() before they change a member, and new mutators should do the same.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/node.h"

namespace zarvane::openapi {

using OAuthScopes = std::map<std::string, std::string, std::less<>>;

// One OAuth2 grant: its URLs and its scopes (name to description).
class OAuthFlow : public Node {
 public:
  // The numbers matter: flowTypeToNodeType adds them to a NodeType and rejects anything above 3. A
  // new grant needs that limit raised and a matching NodeType entry in the same position.
  enum class Type : std::uint32_t { Implicit = 0, Password = 1, ClientCredentials = 2, AuthorizationCode = 3 };

  // "Invalid OAuthFlow type" for a type above 3.
  OAuthFlow(Node* parent, Type type);
  ~OAuthFlow() override;

  // Set by the constructor and has no setter, so the type stays the one the NodeType was derived
  // from.
  Type type() const { return type_; }
  // Empty optional means no refresh URL. Setting an empty string is different: the optional then
  // holds a value, and only removeRefreshUrl clears it.
  const std::optional<std::string>& refreshUrl() const { return refreshUrl_; }
  void setRefreshUrl(std::string url) { touch(); refreshUrl_ = std::move(url); }
  void removeRefreshUrl() { touch(); refreshUrl_.reset(); }

  // Iterates in name order, whatever order the scopes were added in: "write" added before "read"
  // still comes after it.
  const OAuthScopes& scopes() const { return scopes_; }
  // Takes a string_view without a temporary string because OAuthScopes compares with std::less<>;
  // a plain std::less<std::string> would not compile here.
  bool hasScope(std::string_view name) const { return scopes_.contains(name); }
  // Adds the scope or replaces its description.
  void addScope(std::string_view name, std::string description);
  void removeScope(std::string_view name);
  void clearScopes() { touch(); scopes_.clear(); }

 private:
  Type type_;
  std::optional<std::string> refreshUrl_;
  OAuthScopes scopes_;
};

// "Invalid OAuthFlow type" for a type above 3.
NodeType flowTypeToNodeType(OAuthFlow::Type type);

// Has an authorization URL and no token URL. The URL is required by the constructor but not
// checked, so it may be an empty string.
class ImplicitOAuthFlow : public OAuthFlow {
 public:
  ImplicitOAuthFlow(Node* parent, std::string authorizationUrl);
  ~ImplicitOAuthFlow() override;
  static std::unique_ptr<ImplicitOAuthFlow> create(Node* parent, std::string authorizationUrl);

  const std::string& authorizationUrl() const { return authorizationUrl_; }
  void setAuthorizationUrl(std::string url) { touch(); authorizationUrl_ = std::move(url); }

 private:
  std::string authorizationUrl_;
};

// Has a token URL and no authorization URL, stored as given.
class PasswordOAuthFlow : public OAuthFlow {
 public:
  PasswordOAuthFlow(Node* parent, std::string tokenUrl);
  ~PasswordOAuthFlow() override;
  static std::unique_ptr<PasswordOAuthFlow> create(Node* parent, std::string tokenUrl);

  const std::string& tokenUrl() const { return tokenUrl_; }
  void setTokenUrl(std::string url) { touch(); tokenUrl_ = std::move(url); }

 private:
  std::string tokenUrl_;
};

// Same shape as PasswordOAuthFlow; the two differ in the Type they pass to the base, and with it
// in their NodeType.
class ClientCredentialsOAuthFlow : public OAuthFlow {
 public:
  ClientCredentialsOAuthFlow(Node* parent, std::string tokenUrl);
  ~ClientCredentialsOAuthFlow() override;
  static std::unique_ptr<ClientCredentialsOAuthFlow> create(Node* parent, std::string tokenUrl);

  const std::string& tokenUrl() const { return tokenUrl_; }
  void setTokenUrl(std::string url) { touch(); tokenUrl_ = std::move(url); }

 private:
  std::string tokenUrl_;
};

// The one grant that carries both URLs. Each can be replaced on its own, without affecting the
// other.
class AuthorizationCodeOAuthFlow : public OAuthFlow {
 public:
  AuthorizationCodeOAuthFlow(Node* parent, std::string authorizationUrl, std::string tokenUrl);
  ~AuthorizationCodeOAuthFlow() override;

  const std::string& authorizationUrl() const { return authorizationUrl_; }
  void setAuthorizationUrl(std::string url) { touch(); authorizationUrl_ = std::move(url); }
  const std::string& tokenUrl() const { return tokenUrl_; }
  void setTokenUrl(std::string url) { touch(); tokenUrl_ = std::move(url); }

 private:
  std::string authorizationUrl_;
  std::string tokenUrl_;
};

// The "flows" object of an OAuth2 scheme: at most one flow of each grant.
class OAuthFlows : public Node {
 public:
  explicit OAuthFlows(Node* parent);
  ~OAuthFlows() override;

  // Null while the slot is empty, as for the other three grants. The const overload gives a const
  // flow, so a const OAuthFlows does not let its flows be changed through it.
  ImplicitOAuthFlow* implicit() { return implicit_.get(); }
  const ImplicitOAuthFlow* implicit() const { return implicit_.get(); }
  PasswordOAuthFlow* password() { return password_.get(); }
  const PasswordOAuthFlow* password() const { return password_.get(); }
  ClientCredentialsOAuthFlow* clientCredentials() { return clientCredentials_.get(); }
  const ClientCredentialsOAuthFlow* clientCredentials() const { return clientCredentials_.get(); }
  AuthorizationCodeOAuthFlow* authorizationCode() { return authorizationCode_.get(); }
  const AuthorizationCodeOAuthFlow* authorizationCode() const { return authorizationCode_.get(); }

  // Each refuses a filled slot with its own message.
  ImplicitOAuthFlow* addImplicit(std::string authorizationUrl);
  PasswordOAuthFlow* addPassword(std::string tokenUrl);
  ClientCredentialsOAuthFlow* addClientCredentials(std::string tokenUrl);
  AuthorizationCodeOAuthFlow* addAuthorizationCode(std::string authorizationUrl, std::string tokenUrl);
  // Destroys the flow, so pointers got from implicit() or addImplicit must not be used afterwards.
  // The slot can then be filled again, which is how a flow is replaced. On an empty slot nothing
  // is destroyed, but touch() still runs.
  void removeImplicit() { touch(); implicit_.reset(); }
  void removePassword() { touch(); password_.reset(); }
  void removeClientCredentials() { touch(); clientCredentials_.reset(); }
  void removeAuthorizationCode() { touch(); authorizationCode_.reset(); }

 private:
  // Each slot is the sole owner of its flow; the flows go when the holder does.
  std::unique_ptr<ImplicitOAuthFlow> implicit_;
  std::unique_ptr<PasswordOAuthFlow> password_;
  std::unique_ptr<ClientCredentialsOAuthFlow> clientCredentials_;
  std::unique_ptr<AuthorizationCodeOAuthFlow> authorizationCode_;
};

}  // namespace zarvane::openapi
