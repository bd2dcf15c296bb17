#include "openapi/src/server.h"

#include <gtest/gtest.h>

#include "openapi/src/open_api.h"

namespace zarvane::openapi {
namespace {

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
  for (const auto& [url, variables] :
       std::initializer_list<Case>{{"https://example.com", {}},
                                   {"https://{version}.{region}/", {"region", "version"}},
                                   {"https://{a{b}/", {"a{b"}},
                                   {"https://{open/", {}}}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(names(*document.addServer(url)), variables);
  }
}

TEST(Server, SetUrlIsAllOrNothing) {
  OpenAPI document;
  Server* server = document.addServer("https://{region}.example.com");
  ServerVariable* region = server->variable("region");
  region->addEnum("eu");
  region->setDefaultValue("eu");

  server->setUrl("https://{region}.example.com");
  EXPECT_EQ(server->variable("region"), region);

  EXPECT_THROW(server->setUrl("https://{region}.{x}.{x}"), std::runtime_error);
  EXPECT_EQ(server->url(), "https://{region}.example.com");
  EXPECT_EQ(server->variable("region"), region);
  EXPECT_EQ(region->defaultValue(), "eu");
  EXPECT_EQ(names(*server), std::vector<std::string>{"region"});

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
  variable->removeEnumAt(0);
  EXPECT_EQ(variable->enumValues(), (std::vector<std::string>{"a", "b"}));
  EXPECT_THROW(variable->removeEnumAt(2), std::out_of_range);
}

}  // namespace
}  // namespace zarvane::openapi
