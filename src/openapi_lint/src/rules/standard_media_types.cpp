/*
 * Reports media types that isStandardMediaType does not accept, in responses, request bodies,
 * parameters and headers. The walk calls the handle method for the node at hand, which passes it
 * to one of two templates, by whether the node has a content map or a choice between schema and
 * content. Both end in check, which makes the finding.
 */
#include "openapi_lint/src/rules/standard_media_types.h"

#include <string>

#include "foundation/src/validators.h"
#include "openapi/src/header.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema_or_media_type.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// Findings are placed at the node that holds the media type, not at its entry.
class StandardMediaTypesHandler : public RuleHandler<StandardMediaTypes> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Response* response) override { checkContent(response); }
  void handle(const openapi::RequestBody* body) override { checkContent(body); }
  void handle(const openapi::Parameter* parameter) override { checkSchemaOrContent(parameter); }
  void handle(const openapi::Header* header) override { checkSchemaOrContent(header); }

  void check(const std::string& mediaType, const openapi::Node* node) {
    if (!isStandardMediaType(mediaType)) addIssue("Non-standard media type is used (" + mediaType + ")", node);
  }

 private:
  template <typename Payload>
  void checkContent(const Payload* payload) {
    if (isDisabled(payload)) return;
    // The map's keys are the media types, so a response with two unaccepted ones gets two
    // findings, both at the response.
    for (const auto& entry : payload->content()) check(entry.first, payload);
  }

  // Only the content form names a media type.
  template <typename Described>
  void checkSchemaOrContent(const Described* described) {
    const openapi::SchemaOrMediaType& holder = described->schemaOrContent();
    // The mode is tested before mediaType() is read, since in the schema form there is no media
    // type to judge.
    if (holder.schemaMode() == openapi::SchemaMode::MediaType && !isDisabled(described)) {
      // This form holds a single entry, not a map, so a parameter or header gets one finding at
      // most.
      check(holder.mediaType().first, described);
    }
  }
};

}  // namespace

void StandardMediaTypes::run(Context& context) {
  StandardMediaTypesHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
