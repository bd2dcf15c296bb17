/*
 * Constructs the kinds of security scheme and translates between their enumerators and the words
 * of a document. The translations rest on tables whose order follows the enumerators' values, so
 * an enum and its table have to change together. An HTTP scheme holds both an enumerator and a
 * word, and its two setters replace both at once so that they agree.
 */
#include "openapi/src/security_scheme.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "foundation/src/assertions.h"
#include "foundation/src/strings.h"
#include "openapi/src/word_table.h"

namespace zarvane::openapi {

namespace {

// The words stand in the order of SecurityScheme::Type, from ApiKey = 0 to OpenIdConnect = 4. The
// table's size is also the limit that schemaTypeToNodeType checks against.
constexpr std::array<std::string_view, 5> typeWords = {"apiKey", "http", "mutualTLS", "oauth2", "openIdConnect"};
constexpr std::array<std::string_view, 3> locationWords = {"query", "header", "cookie"};

// Parsing compares with accepted, ignoring letter case; setScheme stores written as the word.
struct HttpSchemeWords {
  const char* accepted;
  const char* written;
};

// A row's index is the value of its Scheme: "dpop" is in row 3, and DPoP = 3. Other = 11 equals
// the number of rows and so has none; a scheme added here needs its enumerator at the same
// position, with Other moved past it.
constexpr std::array<HttpSchemeWords, 11> httpSchemeWords = {{
    {"basic", "Basic"},
    {"bearer", "Bearer"},
    {"digest", "Digest"},
    {"dpop", "DPoP"},
    {"hoba", "HOBA"},
    {"mutual", "Mutual"},
    {"negotiate", "Negotiate"},
    {"oauth", "OAuth"},
    {"scram-sha-1", "SCRAM-SHA-1"},
    {"scram-sha-256", "SCRAM-SHA-256"},
    {"vapid", "vapid"},
}};

}  // namespace

SecurityScheme::SecurityScheme(Node* parent, Type type) : Node(parent, schemaTypeToNodeType(type)), type_(type) {}

SecurityScheme::~SecurityScheme() = default;

ApiKeySecurityScheme::ApiKeySecurityScheme(Node* parent, std::string name, Location location)
    : SecurityScheme(parent, Type::ApiKey), name_(std::move(name)), location_(location) {}

ApiKeySecurityScheme::~ApiKeySecurityScheme() = default;

std::unique_ptr<ApiKeySecurityScheme> ApiKeySecurityScheme::create(Node* parent, std::string name, Location location) {
  return std::make_unique<ApiKeySecurityScheme>(parent, std::move(name), location);
}

// scheme_ has no initial value of its own; setScheme fills it and word_ together, and makes
// construction with Other throw.
HTTPSecurityScheme::HTTPSecurityScheme(Node* parent, Scheme scheme) : SecurityScheme(parent, Type::Http) {
  setScheme(scheme);
}

HTTPSecurityScheme::~HTTPSecurityScheme() = default;

void HTTPSecurityScheme::setScheme(Scheme scheme) {
  // Refused before touch(), so the node stays as it was. Other has no row in httpSchemeWords to
  // take a word from.
  if (scheme == Scheme::Other) throw std::logic_error("An HTTP scheme of no listed kind is set by its word");
  touch();
  scheme_ = scheme;
  word_ = httpSchemeSchemeToString(scheme);
}

void HTTPSecurityScheme::setSchemeWord(std::string word) {
  touch();
  // Looked up before the word is moved away. "BEARER" gives Bearer and stays "BEARER"; a word in
  // no row gives Other and is kept too.
  scheme_ = httpSchemeOfWord(word);
  word_ = std::move(word);
}

MutualTLSSecurityScheme::MutualTLSSecurityScheme(Node* parent) : SecurityScheme(parent, Type::MutualTLS) {}

// The flows exist from construction on, with this scheme as their parent, and are never replaced
// here, so flows() does not return null.
OAuth2SecurityScheme::OAuth2SecurityScheme(Node* parent)
    : SecurityScheme(parent, Type::OAuth2), flows_(std::make_unique<OAuthFlows>(this)) {}

OAuth2SecurityScheme::~OAuth2SecurityScheme() = default;

OpenIdConnectSecurityScheme::OpenIdConnectSecurityScheme(Node* parent, std::string url)
    : SecurityScheme(parent, Type::OpenIdConnect), openIdConnectUrl_(std::move(url)) {}

OpenIdConnectSecurityScheme::~OpenIdConnectSecurityScheme() = default;

std::unique_ptr<OpenIdConnectSecurityScheme> OpenIdConnectSecurityScheme::create(Node* parent, std::string url) {
  return std::make_unique<OpenIdConnectSecurityScheme>(parent, std::move(url));
}

std::string securitySchemeTypeToString(SecurityScheme::Type type) { return wordOf(typeWords, type); }

std::string apiKeySchemeLocationToString(ApiKeySecurityScheme::Location location) {
  return wordOf(locationWords, location);
}

ApiKeySecurityScheme::Location stringToApiKeySchemeLocation(std::string_view text) {
  return valueOfWord<ApiKeySecurityScheme::Location>(locationWords, text, "Invalid API key location: ");
}

std::string httpSchemeSchemeToString(HTTPSecurityScheme::Scheme scheme) {
  const auto index = static_cast<std::size_t>(scheme);
  // Other = 11 is caught here as well, so callers must handle it before asking for a word.
  if (index >= httpSchemeWords.size()) {
    ZARVANE_UNREACHABLE();
  }
  return httpSchemeWords[index].written;
}

HTTPSecurityScheme::Scheme httpSchemeOfWord(std::string_view text) {
  for (std::size_t index = 0; index < httpSchemeWords.size(); ++index) {
    if (asciiCompareNoCase(text, httpSchemeWords[index].accepted) == 0) {
      return static_cast<HTTPSecurityScheme::Scheme>(index);
    }
  }
  return HTTPSecurityScheme::Scheme::Other;
}

HTTPSecurityScheme::Scheme stringToHttpSchemeScheme(std::string_view text) {
  const HTTPSecurityScheme::Scheme scheme = httpSchemeOfWord(text);
  if (scheme == HTTPSecurityScheme::Scheme::Other) {
    throw std::runtime_error("Invalid HTTP authentication scheme: " + std::string(text));
  }
  return scheme;
}

NodeType schemaTypeToNodeType(SecurityScheme::Type type) {
  const auto value = static_cast<std::uint32_t>(type);
  if (value >= typeWords.size()) {
    ZARVANE_UNREACHABLE();
  }
  // Relies on NodeType listing the scheme kinds consecutively, in the order of Type, from
  // ApiKeySecurityScheme on: OAuth2 = 3 becomes the value three past it. The base constructor gets
  // its node type this way.
  return static_cast<NodeType>(static_cast<std::uint32_t>(NodeType::ApiKeySecurityScheme) + value);
}

}  // namespace zarvane::openapi
