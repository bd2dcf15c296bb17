#include "openapi_lint/src/rules/json_api_content_type.h"

#include <string_view>

#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi_lint/src/disabled_nodes.h"

namespace zarvane::openapi_lint {

namespace {

constexpr std::string_view jsonApiMediaType = "application/vnd.api+json";

class JSONAPIContentTypeHandler : public openapi::NodeVisitHandler {
 public:
  JSONAPIContentTypeHandler(const JSONAPIContentType& rule, Context& context) : rule(rule), context(context), disabled(rule) {}
  using openapi::NodeVisitHandler::handle;

  void handle(const openapi::Response* response) override {
    if (!disabled.contains(response) && !response->hasMediaType(jsonApiMediaType)) {
      rule.addIssue(context, "Response media type is not application/vnd.api+json", response);
    }
  }

  void handle(const openapi::RequestBody* body) override {
    if (!disabled.contains(body) && !body->hasMediaType(jsonApiMediaType)) {
      rule.addIssue(context, "Request body media type is not application/vnd.api+json", body);
    }
  }

 private:
  const JSONAPIContentType& rule;
  Context& context;
  DisabledNodes disabled;
};

}  // namespace

void JSONAPIContentType::run(Context& context) {
  JSONAPIContentTypeHandler handler(*this, context);
  openapi::visitNodes(&context.model(), handler);
}

}  // namespace zarvane::openapi_lint
