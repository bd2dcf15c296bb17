/*
 * Checks how a document's security parts behave when built through the model's API: requirements
 * and their scopes, an operation's own requirements, the words for scheme kinds and the OAuth flow
 * slots. Every test builds its own OpenAPI document and works through pointers which that document
 * hands out, so the document is declared first. The requirement tests share a fixture with one
 * declared scheme and one empty requirement; the others start from a bare document.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/security_scheme.h"

namespace zarvane::openapi {
namespace {

class Requirements : public ::testing::Test {
 protected:
  Requirements() { document.components()->addOAuth2Scheme("oauth"); }

  OpenAPI document;
  // Has to stay declared after document, because members are initialized in declaration order and
  // this initializer calls into it.
  SecurityRequirement* requirement = document.addSecurityRequirement();
};

TEST_F(Requirements, KeepTheSchemeWhenItsLastScopeGoes) {
  requirement->addItem("oauth", "read");
  // The repeat counts as a second entry: scopes form a list, not a set.
  requirement->addItem("oauth", "read");
  EXPECT_EQ(requirement->itemScopeCount("oauth"), 2u);
  requirement->removeItem("oauth", "read");
  EXPECT_TRUE(requirement->hasItem("oauth", "read"));
  // One call takes out one entry, so the second "read" needs a second call.
  requirement->removeItem("oauth", "read");
  // Removing a scope that is not listed does nothing and does not throw.
  requirement->removeItem("oauth", "never listed");
  // Still a requirement of the scheme, never the empty "no authentication" one.
  EXPECT_TRUE(requirement->hasItem("oauth"));
  EXPECT_EQ(requirement->itemScopeCount("oauth"), 0u);
  EXPECT_FALSE(requirement->items().empty());
  // Without a scope the whole scheme goes, which leaves the requirement empty.
  requirement->removeItem("oauth");
  EXPECT_TRUE(requirement->items().empty());
}

TEST_F(Requirements, CheckTheSchemeOnlyWhenListedWithoutScope) {
  EXPECT_THROW(requirement->addItem("missing"), std::runtime_error);
  // The failed call must leave no entry behind.
  EXPECT_FALSE(requirement->hasItem("missing"));
  // With a scope given, a scheme the components lack is accepted.
  requirement->addItem("missing", "scope");
  EXPECT_TRUE(requirement->hasItem("missing", "scope"));
  requirement->addItem("oauth", "a");
  requirement->addItem("oauth", "b");
  // Naming a listed scheme again without a scope neither clears nor extends its scopes: "a" and
  // "b" remain, so the count is 2.
  requirement->addItem("oauth");
  EXPECT_EQ(requirement->itemScopeCount("oauth"), 2u);
  // An unlisted scheme throws instead of counting 0, which is the count of a scheme listed without
  // scopes.
  EXPECT_THROW(requirement->itemScopeCount("unlisted"), std::out_of_range);
}

// Whatever the order of adding, schemes are listed in byte order, each with its own scopes.
TEST_F(Requirements, ListSchemesInByteOrder) {
  // "B" is byte 0x42 and "a" is 0x61, so an order that ignored case would fail here.
  for (const char* scheme : {"b", "a", "c", "B"}) {
    requirement->addItem(scheme, std::string(scheme) + ":read");
  }
  requirement->addItem("a", "a:write");
  std::vector<std::pair<std::string, std::vector<std::string>>> listed;
  for (const auto& [scheme, scopes] : requirement->items()) listed.emplace_back(scheme, scopes);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                        {"B", {"B:read"}}, {"a", {"a:read", "a:write"}}, {"b", {"b:read"}}, {"c", {"c:read"}}}));
}

TEST(OperationSecurity, InheritsUntilItStatesItsOwn) {
  OpenAPI document;
  Operation* operation = document.paths()->addItem("/")->addOperation(HttpMethod::Get);
  EXPECT_TRUE(operation->inheritsSecurity());
  operation->addSecurityRequirement();
  operation->addSecurityRequirement();
  EXPECT_FALSE(operation->inheritsSecurity());
  // Clearing leaves an empty list of the operation's own, which still overrides the document's
  // requirements.
  operation->clearSecurityRequirements();
  EXPECT_FALSE(operation->inheritsSecurity());
  operation->addSecurityRequirement();
  // Returning to inheritance drops the requirement just added.
  operation->setInheritsSecurity(true);
  EXPECT_TRUE(operation->securityRequirements().empty());
}

TEST(SecuritySchemes, WordsAndNodeTypes) {
  struct Case {
    const char* word;
    HTTPSecurityScheme::Scheme scheme;
  };
  // Scheme words match in any letter case.
  for (auto [word, scheme] : std::initializer_list<Case>{{"Bearer", HTTPSecurityScheme::Scheme::Bearer},
                                                         {"BEARER", HTTPSecurityScheme::Scheme::Bearer},
                                                         {"SCRAM-SHA-256", HTTPSecurityScheme::Scheme::ScramSha256},
                                                         {"scram-sha-1", HTTPSecurityScheme::Scheme::ScramSha1}}) {
    EXPECT_EQ(stringToHttpSchemeScheme(word), scheme) << word;
  }
  // Nothing is trimmed: the trailing space makes the word unknown.
  EXPECT_THROW(stringToHttpSchemeScheme("bearer "), std::runtime_error);
  EXPECT_THROW(stringToHttpSchemeScheme(""), std::runtime_error);
  EXPECT_EQ(httpSchemeSchemeToString(HTTPSecurityScheme::Scheme::DPoP), "DPoP");
  EXPECT_EQ(httpSchemeSchemeToString(HTTPSecurityScheme::Scheme::Vapid), "vapid");
  EXPECT_EQ(stringToApiKeySchemeLocation("header"), ApiKeySecurityScheme::Location::Header);
  // Unlike scheme words, locations are case sensitive.
  EXPECT_THROW(stringToApiKeySchemeLocation("Header"), std::runtime_error);
  EXPECT_EQ(securitySchemeTypeToString(SecurityScheme::Type::MutualTLS), "mutualTLS");
  EXPECT_EQ(securitySchemeTypeToString(SecurityScheme::Type::OpenIdConnect), "openIdConnect");

  OpenAPI document;
  Components& components = *document.components();
  EXPECT_EQ(components.addMutualTlsScheme("m")->nodeType(), NodeType::MutualTlsSecurityScheme);
  HTTPSecurityScheme* http = components.addHttpScheme("h", HTTPSecurityScheme::Scheme::Basic);
  EXPECT_EQ(http->nodeType(), NodeType::HttpSecurityScheme);
  EXPECT_EQ(http->schemeWord(), "Basic");
  // A word is held as written, one of no listed scheme included.
  for (auto [word, scheme] : std::initializer_list<Case>{{"bearer", HTTPSecurityScheme::Scheme::Bearer},
                                                         {"HMAC-SHA256", HTTPSecurityScheme::Scheme::Other}}) {
    http->setSchemeWord(word);
    EXPECT_EQ(http->scheme(), scheme);
    EXPECT_EQ(http->schemeWord(), word);
  }
  // Other stands for no particular word, so it is reached through setSchemeWord() only.
  EXPECT_THROW(http->setScheme(HTTPSecurityScheme::Scheme::Other), std::logic_error);
  auto* key = components.addApiKeyScheme("k", "X-Key", ApiKeySecurityScheme::Location::Header);
  EXPECT_EQ(key->nodeType(), NodeType::ApiKeySecurityScheme);
  EXPECT_EQ(key->name(), "X-Key");
}

TEST(OAuthFlows, SlotsAndScopes) {
  OpenAPI document;
  OAuthFlows* flows = document.components()->addOAuth2Scheme("o")->flows();
  EXPECT_FALSE(flows->implicit() || flows->password() || flows->clientCredentials() || flows->authorizationCode());
  AuthorizationCodeOAuthFlow* code = flows->addAuthorizationCode("https://auth", "https://token");
  EXPECT_EQ(code->nodeType(), NodeType::AuthorizationCodeOAuthFlow);
  EXPECT_EQ(code->authorizationUrl(), "https://auth");
  EXPECT_EQ(code->tokenUrl(), "https://token");
  code->addScope("write", "first");
  code->addScope("read", "x");
  // A repeated scope replaces its description, hence two scopes and "second".
  code->addScope("write", "second");
  ASSERT_EQ(code->scopes().size(), 2u);
  EXPECT_EQ(code->scopes().begin()->first, "read");
  EXPECT_EQ(code->scopes().at("write"), "second");
  flows->addImplicit("a");
  // Removal frees the slot for another implicit flow.
  flows->removeImplicit();
  EXPECT_NO_THROW(flows->addImplicit("b"));
  EXPECT_THROW(flowTypeToNodeType(static_cast<OAuthFlow::Type>(4)), std::runtime_error);
}

}  // namespace
}  // namespace zarvane::openapi
