/*
 * Reports responses and request bodies that do not offer the JSON:API media type, in one walk of
 * the document that hands both kinds of node to the same handler.
 */
#include "openapi_lint/src/rules/json_api_content_type.h"

#include <string_view>

#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// Both checks share this constant, but the two issue texts spell the type out again, so a change
// has to touch all three places.
constexpr std::string_view jsonApiMediaType = "application/vnd.api+json";

class JSONAPIContentTypeHandler : public RuleHandler<JSONAPIContentType> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::Response* response) override {
    if (!isDisabled(response) && !response->hasMediaType(jsonApiMediaType)) {
      addIssue("Response media type is not application/vnd.api+json", response);
    }
  }

  void handle(const openapi::RequestBody* body) override {
    if (!isDisabled(body) && !body->hasMediaType(jsonApiMediaType)) {
      addIssue("Request body media type is not application/vnd.api+json", body);
    }
  }
};

}  // namespace

void JSONAPIContentType::run(Context& context) { JSONAPIContentTypeHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
