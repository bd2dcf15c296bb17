/*
 * Checks how a server derives its variables from the placeholders in its URL, and how it puts
 * their defaults back into that URL. Adding a server or setting its URL parses the placeholders,
 * refuses a repeated name and keeps one variable for each name; urlWithDefaults() then substitutes
 * the defaults. Variables are owned by the server and can be replaced when the URL changes, so the
 * tests look them up again after such a step.
 */
#include "openapi/src/server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "openapi/src/open_api.h"

namespace zarvane::openapi {
namespace {

// Keeps the iteration order of variables(), so comparing the result checks the order by name as
// well as the set of names.
std::vector<std::string> names(const Server& server) {
  std::vector<std::string> result;
  for (const auto& [name, variable] : server.variables()) {
    result.push_back(name);
  }
  return result;
}

TEST(Server, VariablesComeFromThePlaceholders) {
  OpenAPI document;
  struct Case {
    const char* url;
    std::vector<std::string> variables;
  };
  // A name runs from an opening brace to the next closing one, so "{a{b}" gives "a{b", and an
  // unclosed brace gives no variable. In the second case "version" comes first in the URL but
  // "region" first in the list.
  for (const auto& [url, variables] :
       std::initializer_list<Case>{{"https://example.com", {}},
                                   {"https://{version}.{region}/", {"region", "version"}},
                                   {"https://{a{b}/", {"a{b"}},
                                   {"https://{open/", {}}}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(names(*document.addServer(url)), variables);
  }
}

// Whatever the order of the placeholders, the repeat named is the one met first in the URL.
TEST(Server, NamesTheFirstRepeatedPlaceholder) {
  OpenAPI document;
  struct Case {
    const char* url;
    const char* named;
  };
  // In "{b}{a}{b}{a}" the third placeholder already repeats "b", before "a" repeats at the fourth;
  // a search through sorted names would report "a" instead.
  for (const auto& [url, named] : std::initializer_list<Case>{{"{b}{a}{a}{b}", "a"},
                                                              {"{b}{a}{b}{a}", "b"},
                                                              {"{z}/{a}/{y}/{a}/{z}/{z}", "a"},
                                                              {"{a}{a}{a}", "a"}}) {
    SCOPED_TRACE(url);
    try {
      document.addServer(url);
      // Reached only when the repeat was accepted; the failure is recorded and the loop goes on to
      // the next URL.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Duplicate server variable name: ") + named);
    }
  }
}

// Placeholders far out of name order (v10 before v2) each get their variable, found by name.
TEST(Server, EveryPlaceholderOfALongUrlIsAVariable) {
  OpenAPI document;
  constexpr std::size_t kCount = 5000;
  std::string url = "https://example.com";
  // The test compares before it decrements, so the body sees 4999 down to 0 and the unsigned index
  // ends the loop without a wrapped value being used.
  for (std::size_t index = kCount; index-- > 0;) url += "/{v" + std::to_string(index) + "}";
  Server* server = document.addServer(url);
  ASSERT_EQ(server->variables().size(), kCount);
  std::vector<std::string> found = names(*server);
  EXPECT_TRUE(std::ranges::is_sorted(found));
  for (std::size_t index = 0; index < kCount; ++index) {
    EXPECT_NE(server->variable("v" + std::to_string(index)), nullptr) << index;
  }
  // 4321 lies below kCount, so this placeholder repeats one already in the URL.
  EXPECT_THROW(document.addServer(url + "/{v4321}"), std::runtime_error);
}

TEST(Server, UrlWithDefaultsPutsEachDefaultAsWritten) {
  OpenAPI document;
  struct Case {
    const char* url;
    const char* expanded;
  };
  // Defaults go in without any escaping, as the space, "?" and "#" of the second case show.
  // "region2" gets no default below and so becomes empty text, while an unclosed brace stays as it
  // is.
  for (const auto& [url, expanded] : std::initializer_list<Case>{
           {"{protocol}://{hostpath}/api", "http://localhost:7878/api"},
           {"https://example.com{base}", "https://example.com/v3/a b?x=1#f"},
           {"https://{region}.example.com/{region2}", "https://eu.example.com/"},
           {"https://example.com/{open", "https://example.com/{open"},
           {"https://example.com", "https://example.com"},
       }) {
    SCOPED_TRACE(url);
    Server* server = document.addServer(url);
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"protocol", "http"}, {"hostpath", "localhost:7878"}, {"base", "/v3/a b?x=1#f"}, {"region", "eu"}}) {
      // Each URL uses only some of these names, and variable() returns null for the rest.
      if (ServerVariable* variable = server->variable(name)) variable->setDefaultValue(value);
    }
    EXPECT_EQ(server->urlWithDefaults(), expanded);
  }
}

TEST(Server, UrlWithDefaultsKeepsAPlaceholderWhoseVariableIsGone) {
  OpenAPI document;
  Server* server = document.addServer("https://{host}/{stage}");
  server->variable("host")->setDefaultValue("a.example.com");
  // Changes the variables but not the URL: "stage" loses its variable while its placeholder stays
  // in the text.
  server->updateVariables("https://{host}");
  server->variable("host")->setDefaultValue("b.example.com");
  EXPECT_EQ(server->urlWithDefaults(), "https://b.example.com/{stage}");
}

// A document may declare a variable its URL does not use: it is kept beside the URL's own
// and substitutes nothing, whatever its default.
TEST(Server, AVariableTheUrlDoesNotUseIsKeptAndSubstitutesNothing) {
  OpenAPI document;
  Server* server = document.addServer("https://{host}/v1");
  ServerVariable* region = server->declaredVariable("region");
  region->setDefaultValue("eu");
  server->declaredVariable("host")->setDefaultValue("api.example.com");
  // A second request for the same name returns the existing variable, not a new one.
  EXPECT_EQ(server->declaredVariable("region"), region);
  EXPECT_EQ(names(*server), (std::vector<std::string>{"host", "region"}));
  EXPECT_EQ(server->urlWithDefaults(), "https://api.example.com/v1");
}

TEST(Server, SetUrlIsAllOrNothing) {
  OpenAPI document;
  Server* server = document.addServer("https://{region}.example.com");
  ServerVariable* region = server->variable("region");
  region->addEnum("eu");
  region->setDefaultValue("eu");

  // Setting the same URL again keeps the variable objects, so the pointer stays valid.
  server->setUrl("https://{region}.example.com");
  EXPECT_EQ(server->variable("region"), region);

  // "x" repeats, so the call fails; the URL, the variable object and its default must all be as
  // before.
  EXPECT_THROW(server->setUrl("https://{region}.{x}.{x}"), std::runtime_error);
  EXPECT_EQ(server->url(), "https://{region}.example.com");
  EXPECT_EQ(server->variable("region"), region);
  EXPECT_EQ(region->defaultValue(), "eu");
  EXPECT_EQ(names(*server), std::vector<std::string>{"region"});

  // A different URL starts its variables afresh, even under a kept name, so "region" has lost its
  // enum and is looked up anew.
  server->setUrl("https://{region}.example.org");
  EXPECT_EQ(server->url(), "https://{region}.example.org");
  EXPECT_TRUE(server->variable("region")->enumValues().empty());
}

TEST(ServerVariable, EnumKeepsDuplicates) {
  OpenAPI document;
  ServerVariable* variable = document.addServer("{v}")->variable("v");
  variable->addEnum("a");
  variable->addEnum("a");
  variable->addEnum("b");
  // Removes by position, so only the first of the two equal values goes.
  variable->removeEnumAt(0);
  EXPECT_EQ(variable->enumValues(), (std::vector<std::string>{"a", "b"}));
  // Two values are left, at 0 and 1, so 2 is one past the end.
  EXPECT_THROW(variable->removeEnumAt(2), std::out_of_range);
}

}  // namespace
}  // namespace zarvane::openapi
