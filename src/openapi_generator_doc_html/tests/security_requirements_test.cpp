/*
 * Checks which security requirements apply to an operation: its own list when it has one,
 * otherwise the document's. One inline document has a path for each case, and each result is
 * flattened to a string, so one comparison covers alternatives, schemes, scopes and their order.
 */
#include "openapi_generator_doc_html/src/security_requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::TestDocument;

// "{api_key[], oauth[read,write]} or {}": the alternatives, each with its schemes and scopes.
std::string listed(const OperationSecurityRequirements& security) {
  std::string text;
  for (const auto& requirement : security.requirements) {
    if (!text.empty()) text += " or ";
    text += "{";
    for (const auto& [scheme, scopes] : requirement) {
      // The last character tells whether a scheme came before: '{' right after the brace opens,
      // ']' after an earlier scheme. An empty requirement therefore reads "{}", while no
      // requirements at all read "".
      if (text.back() != '{') text += ", ";
      text += scheme + "[";
      for (const auto& scope : scopes) text += (text.back() == '[' ? "" : ",") + scope;
      text += "]";
    }
    text += "}";
  }
  return text;
}

TEST(CollectSecurityRequirements, KeepsAlternativesApartWithTheirScopes) {
  const TestDocument document(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
security:
  - api_key: []
  - oauth: [read]
paths:
  /inherited:
    get: {responses: {'200': {description: ok}}}
  /alternatives:
    get:
      security:
        - oauth: [read]
        - oauth: [write]
      responses: {'200': {description: ok}}
  /together:
    get:
      security:
        - {api_key: [], oauth: [write, read, write]}
        - {}
      responses: {'200': {description: ok}}
  /open:
    get:
      security: []
      responses: {'200': {description: ok}}
components:
  securitySchemes:
    api_key: {type: apiKey, name: X-Key, in: header}
    oauth:
      type: oauth2
      flows:
        clientCredentials:
          tokenUrl: https://example.com/token
          scopes: {read: Read, write: Write}
)");
  struct Case {
    std::string operation;
    bool inherited;
    std::string requirements;
  };
  // In /together the scopes write, read, write come out as read,write: repeats dropped, in name
  // order. The empty list of /open replaces the document's two alternatives, so it counts as not
  // inherited and lists nothing.
  for (const auto& [operation, inherited, requirements] : std::vector<Case>{
           {"get /inherited", true, "{api_key[]} or {oauth[read]}"},
           {"get /alternatives", false, "{oauth[read]} or {oauth[write]}"},
           {"get /together", false, "{api_key[], oauth[read,write]} or {}"},
           {"get /open", false, ""},
       }) {
    SCOPED_TRACE(operation);
    const auto security = collectSecurityRequirements(document.operation(operation).operation);
    EXPECT_EQ(security.inherited, inherited);
    EXPECT_EQ(listed(security), requirements);
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
