/*
 * Builds OAuth2 flow nodes, edits their scopes and fills the slots of OAuthFlows. Each concrete
 * flow passes its own fixed Type to the OAuthFlow constructor, which derives the NodeType from it
 * before the Node base is built. The add methods of OAuthFlows call touch() and then share one
 * helper, which refuses an occupied slot and otherwise creates the flow with the OAuthFlows as its
 * parent.
 */
#include "openapi/src/oauth_flows.h"

#include <stdexcept>

#include "openapi/src/node_map.h"

namespace zarvane::openapi {

namespace {

// Flow is deduced from the slot and Urls takes one or two URLs, so one helper serves the four
// grants. The slot keeps ownership; the returned pointer is valid until the slot is reset or its
// holder destroyed.
template <typename Flow, typename... Urls>
Flow* fillSlot(std::unique_ptr<Flow>& slot, const char* message, Node* parent, Urls&&... urls) {
  // Checked before anything is built, so a refused add leaves the existing flow as it was.
  if (slot) {
    throw std::runtime_error(message);
  }
  slot = std::make_unique<Flow>(parent, std::forward<Urls>(urls)...);
  return slot.get();
}

}  // namespace

// Adds the type's number to ImplicitOAuthFlow, so ClientCredentials (2) gives the second
// enumerator value after it. The four flow entries of NodeType must therefore stay consecutive and
// in the order of OAuthFlow::Type.
NodeType flowTypeToNodeType(OAuthFlow::Type type) {
  const auto value = static_cast<std::uint32_t>(type);
  if (value > 3) {
    throw std::runtime_error("Invalid OAuthFlow type");
  }
  return static_cast<NodeType>(static_cast<std::uint32_t>(NodeType::ImplicitOAuthFlow) + value);
}

// The type is checked while the Node base is being initialised, so a bad one throws before any
// member exists.
OAuthFlow::OAuthFlow(Node* parent, Type type) : Node(parent, flowTypeToNodeType(type)), type_(type) {}

OAuthFlow::~OAuthFlow() = default;

void OAuthFlow::addScope(std::string_view name, std::string description) {
  touch();
  // Looks up by string_view without building a string; the key is allocated only for a new scope.
  // Adding "read" twice leaves one entry with the second description.
  auto found = scopes_.find(name);
  if (found != scopes_.end()) {
    found->second = std::move(description);
  } else {
    scopes_.emplace(std::string(name), std::move(description));
  }
}

void OAuthFlow::removeScope(std::string_view name) { touch(); eraseKey(scopes_, name); }

ImplicitOAuthFlow::ImplicitOAuthFlow(Node* parent, std::string authorizationUrl)
    : OAuthFlow(parent, Type::Implicit), authorizationUrl_(std::move(authorizationUrl)) {}
ImplicitOAuthFlow::~ImplicitOAuthFlow() = default;
// The caller owns the result: naming a parent here does not put the flow into a slot of an
// OAuthFlows, as addImplicit does.
std::unique_ptr<ImplicitOAuthFlow> ImplicitOAuthFlow::create(Node* parent, std::string authorizationUrl) {
  return std::make_unique<ImplicitOAuthFlow>(parent, std::move(authorizationUrl));
}

PasswordOAuthFlow::PasswordOAuthFlow(Node* parent, std::string tokenUrl)
    : OAuthFlow(parent, Type::Password), tokenUrl_(std::move(tokenUrl)) {}
PasswordOAuthFlow::~PasswordOAuthFlow() = default;
std::unique_ptr<PasswordOAuthFlow> PasswordOAuthFlow::create(Node* parent, std::string tokenUrl) {
  return std::make_unique<PasswordOAuthFlow>(parent, std::move(tokenUrl));
}

ClientCredentialsOAuthFlow::ClientCredentialsOAuthFlow(Node* parent, std::string tokenUrl)
    : OAuthFlow(parent, Type::ClientCredentials), tokenUrl_(std::move(tokenUrl)) {}
ClientCredentialsOAuthFlow::~ClientCredentialsOAuthFlow() = default;
std::unique_ptr<ClientCredentialsOAuthFlow> ClientCredentialsOAuthFlow::create(Node* parent, std::string tokenUrl) {
  return std::make_unique<ClientCredentialsOAuthFlow>(parent, std::move(tokenUrl));
}

// Both URLs are plain strings, so swapped arguments would still compile: authorization comes
// first, token second.
AuthorizationCodeOAuthFlow::AuthorizationCodeOAuthFlow(Node* parent, std::string authorizationUrl, std::string tokenUrl)
    : OAuthFlow(parent, Type::AuthorizationCode),
      authorizationUrl_(std::move(authorizationUrl)),
      tokenUrl_(std::move(tokenUrl)) {}
AuthorizationCodeOAuthFlow::~AuthorizationCodeOAuthFlow() = default;

OAuthFlows::OAuthFlows(Node* parent) : Node(parent, NodeType::OAuthFlows) {}

OAuthFlows::~OAuthFlows() = default;

ImplicitOAuthFlow* OAuthFlows::addImplicit(std::string authorizationUrl) {
  touch();
  return fillSlot(implicit_, "Implicit OAuth flow already exists", this, std::move(authorizationUrl));
}

PasswordOAuthFlow* OAuthFlows::addPassword(std::string tokenUrl) {
  touch();
  return fillSlot(password_, "Password OAuth flow already exists", this, std::move(tokenUrl));
}

ClientCredentialsOAuthFlow* OAuthFlows::addClientCredentials(std::string tokenUrl) {
  touch();
  return fillSlot(clientCredentials_, "Client credentials OAuth flow already exists", this, std::move(tokenUrl));
}

// The only add with two URLs; fillSlot forwards them in this order to the constructor.
AuthorizationCodeOAuthFlow* OAuthFlows::addAuthorizationCode(std::string authorizationUrl, std::string tokenUrl) {
  touch();
  return fillSlot(authorizationCode_, "Authorization code OAuth flow already exists", this, std::move(authorizationUrl),
                  std::move(tokenUrl));
}

}  // namespace zarvane::openapi
