#include "diff_texts.h"
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// GET /orders is guarded by the OAuth 2 scheme "oauth", whose only flow is of the kind given,
// with its URLs and the scope lines given (each "name: description").
std::string ordersGuardedBy(const std::string& flow, const std::vector<std::string>& scopes) {
  std::string urls;
  if (flow == "implicit" || flow == "authorizationCode") {
    urls += "          authorizationUrl: https://auth.example.com/authorize\n";
  }
  if (flow != "implicit") urls += "          tokenUrl: https://auth.example.com/token\n";
  std::string text =
      "openapi: 3.0.3\n"
      "info: {title: Orders, version: 1.0.0}\n"
      "paths:\n"
      "  /orders:\n"
      "    get:\n"
      "      security:\n"
      "        - oauth: [orders.read]\n"
      "      responses:\n"
      "        '200': {description: ok}\n"
      "components:\n"
      "  securitySchemes:\n"
      "    oauth:\n"
      "      type: oauth2\n"
      "      flows:\n"
      "        " + flow + ":\n" + urls +
      "          scopes:\n";
  for (const std::string& scope : scopes) text += "            " + scope + "\n";
  return text;
}

// A change of the detailed report in the unix format, and where it must stand: in OLD or NEW,
// where at begins after after.
struct ScopeEntry {
  std::string message;
  bool inOld;
  std::string after;
  std::string at;
};

}  // namespace

class OAuthScopesDiff : public ZarvaneRun {};

// A scope is a scope whatever its description says: one whose description is empty, written ''
// or "", comes and goes as any other, judged by the rules of the flow's scopes (an addition or a
// removal breaks a client) and listed by its name where it is written, in every kind of flow;
// a description going from empty to a text or back is a change of that description.
TEST_F(OAuthScopesDiff, AScopeWithAnEmptyDescriptionIsComparedAsAnyScope) {
  const std::string read = "orders.read: Read orders";
  struct Case {
    std::string name;
    std::vector<std::string> before, after;
    int status;
    std::vector<ScopeEntry> entries;
  };
  for (const std::string quotes : {"''", "\"\""}) {
    const std::string admin = "orders.admin: " + quotes;
    const std::string audit = "orders.audit: " + quotes;
    const std::vector<Case> cases{
        {"added", {read}, {read, admin}, 1, {{"key_added scopes orders.admin", false, "orders.admin: ", quotes}}},
        {"removed", {admin, read}, {read}, 1, {{"key_removed scopes orders.admin", true, "orders.admin: ", quotes}}},
        {"two added beside a changed one",
         {read},
         {admin, audit, "orders.read: Read every order"},
         1,
         {{"key_added scopes orders.admin", false, "orders.admin: ", quotes},
          {"key_added scopes orders.audit", false, "orders.audit: ", quotes},
          {"key_modified scopes orders.read", false, "orders.read: ", "Read every"}}},
        {"two removed beside a changed one",
         {admin, audit, read},
         {"orders.read: Read every order"},
         1,
         {{"key_removed scopes orders.admin", true, "orders.admin: ", quotes},
          {"key_removed scopes orders.audit", true, "orders.audit: ", quotes},
          {"key_modified scopes orders.read", false, "orders.read: ", "Read every"}}},
        {"described", {read, admin}, {read, "orders.admin: Administer orders"}, 0,
         {{"key_modified scopes orders.admin", false, "orders.admin: ", "Administer"}}},
        {"no longer described", {read, "orders.admin: Administer orders"}, {read, admin}, 0,
         {{"key_modified scopes orders.admin", false, "orders.admin: ", quotes}}},
    };
    for (const std::string flow : {"implicit", "password", "clientCredentials", "authorizationCode"}) {
      for (const auto& [name, before, after, status, entries] : cases) {
        SCOPED_TRACE(flow + ", " + name + ", " + quotes);
        writeFile("old.yaml", ordersGuardedBy(flow, before));
        writeFile("new.yaml", ordersGuardedBy(flow, after));
        const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", "old.yaml", "new.yaml"});
        EXPECT_EQ(result.status, status) << result.out << result.err;
        for (const auto& [message, inOld, afterText, at] : entries) {
          const std::string file = inOld ? "old.yaml" : "new.yaml";
          // Coming or going breaks a client; a description changed does not.
          const std::string severity = message.starts_with("key_modified") ? "non-functional" : "breaking";
          const std::string line = file + ":" + placeOf(readFile(file), afterText, at) + ": " + message +
                                   " in components securitySchemes oauth (side: neither). [" + severity + "]\n";
          EXPECT_THAT("\n" + result.out, ::testing::HasSubstr("\n" + line)) << result.out;
        }
        // Nothing else is listed about the scopes.
        std::size_t listed = 0;
        for (std::size_t at = result.out.find(" scopes "); at != std::string::npos;
             at = result.out.find(" scopes ", at + 1)) {
          ++listed;
        }
        EXPECT_EQ(listed, entries.size()) << result.out;
      }
    }
  }
}
