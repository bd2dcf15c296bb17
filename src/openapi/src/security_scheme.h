#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/node.h"
#include "openapi/src/oauth_flows.h"

namespace zarvane::openapi {

// An entry of "securitySchemes": how a client authenticates.
class SecurityScheme : public Node {
 public:
  enum class Type : std::uint32_t { ApiKey = 0, Http = 1, MutualTLS = 2, OAuth2 = 3, OpenIdConnect = 4 };

  SecurityScheme(Node* parent, Type type);
  ~SecurityScheme() override;

  Type type() const { return type_; }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }

 private:
  Type type_;
  std::optional<std::string> description_;
};

class ApiKeySecurityScheme : public SecurityScheme {
 public:
  enum class Location : std::uint32_t { Query = 0, Header = 1, Cookie = 2 };

  ApiKeySecurityScheme(Node* parent, std::string name, Location location);
  ~ApiKeySecurityScheme() override;
  static std::unique_ptr<ApiKeySecurityScheme> create(Node* parent, std::string name, Location location);

  const std::string& name() const { return name_; }
  void setName(std::string name) { touch(); name_ = std::move(name); }
  Location location() const { return location_; }
  void setLocation(Location location) { touch(); location_ = location; }

 private:
  std::string name_;
  Location location_;
};

class HTTPSecurityScheme : public SecurityScheme {
 public:
  enum class Scheme : std::uint32_t {
    Basic = 0,
    Bearer = 1,
    Digest = 2,
    DPoP = 3,
    HOBA = 4,
    Mutual = 5,
    Negotiate = 6,
    OAuth = 7,
    ScramSha1 = 8,
    ScramSha256 = 9,
    Vapid = 10,
    // A word of no scheme the model lists, held as written: the registry of schemes grows.
    Other = 11,
  };

  HTTPSecurityScheme(Node* parent, Scheme scheme);
  ~HTTPSecurityScheme() override;

  Scheme scheme() const { return scheme_; }
  // Also sets the word to the scheme's written form; Other is refused (std::logic_error).
  void setScheme(Scheme scheme);
  // The scheme's word as the author wrote it ("basic" stays "basic"), or as setScheme wrote it.
  const std::string& schemeWord() const { return word_; }
  // The scheme is the one the word names, letter case ignored, or Other.
  void setSchemeWord(std::string word);
  const std::optional<std::string>& bearerFormat() const { return bearerFormat_; }
  void setBearerFormat(std::string format) { touch(); bearerFormat_ = std::move(format); }
  void removeBearerFormat() { touch(); bearerFormat_.reset(); }

 private:
  Scheme scheme_;
  std::string word_;
  std::optional<std::string> bearerFormat_;
};

class MutualTLSSecurityScheme : public SecurityScheme {
 public:
  explicit MutualTLSSecurityScheme(Node* parent);
};

class OAuth2SecurityScheme : public SecurityScheme {
 public:
  explicit OAuth2SecurityScheme(Node* parent);
  ~OAuth2SecurityScheme() override;

  OAuthFlows* flows() { return flows_.get(); }
  const OAuthFlows* flows() const { return flows_.get(); }

 private:
  std::unique_ptr<OAuthFlows> flows_;
};

class OpenIdConnectSecurityScheme : public SecurityScheme {
 public:
  OpenIdConnectSecurityScheme(Node* parent, std::string url);
  ~OpenIdConnectSecurityScheme() override;
  static std::unique_ptr<OpenIdConnectSecurityScheme> create(Node* parent, std::string url);

  const std::string& openIdConnectUrl() const { return openIdConnectUrl_; }
  void setOpenIdConnectUrl(std::string url) { touch(); openIdConnectUrl_ = std::move(url); }

 private:
  std::string openIdConnectUrl_;
};

std::string securitySchemeTypeToString(SecurityScheme::Type type);
std::string apiKeySchemeLocationToString(ApiKeySecurityScheme::Location location);
// Exactly "query", "header" or "cookie"; any other word raises std::runtime_error.
ApiKeySecurityScheme::Location stringToApiKeySchemeLocation(std::string_view text);
// The written word, such as "Bearer" or "DPoP".
std::string httpSchemeSchemeToString(HTTPSecurityScheme::Scheme scheme);
// Any ASCII letter case; an unknown word raises std::runtime_error.
HTTPSecurityScheme::Scheme stringToHttpSchemeScheme(std::string_view text);
// The same, but Other for a word that names no scheme the model lists.
HTTPSecurityScheme::Scheme httpSchemeOfWord(std::string_view text);
NodeType schemaTypeToNodeType(SecurityScheme::Type type);

}  // namespace zarvane::openapi
