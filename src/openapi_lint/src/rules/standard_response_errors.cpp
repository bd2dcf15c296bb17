/*
 * Checks that error responses offer "application/problem+json" and that its schema has the
 * expected members. The convention is chosen by setOptions, and run walks the document only for
 * the problem JSON one. From each Responses object the handler picks the error keys, resolves
 * their entries and passes them to checkProblemJson, which relies on isProblemSchema for the
 * shape.
 */
#include "openapi_lint/src/rules/standard_response_errors.h"

#include <array>
#include <string_view>

#include "jv/src/jv.h"
#include "openapi/src/media_type.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::Schema;
using openapi::SchemaType;

// The type must stand alone: a property of types string and null has a count of two and fails. A
// null schema gives false, which callers rely on.
bool hasOnlyType(const Schema* schema, SchemaType type) {
  return schema != nullptr && schema->typeCount() == 1 && schema->typeAt(0) == type;
}

// The schema must not be null; a schema without a format gives false.
bool hasFormat(const Schema* schema, std::string_view name) {
  return schema->format() != nullptr && schema->format()->name() == name;
}

// The members of a problem detail (RFC 9457) with the type each must have.
struct ProblemMember {
  std::string_view name;
  SchemaType type;
  // When set, the property must also have the format "uri".
  bool isUri;
};
constexpr std::array<ProblemMember, 5> problemMembers = {{
    {"type", SchemaType::String, true},
    {"title", SchemaType::String, false},
    {"status", SchemaType::Integer, false},
    {"detail", SchemaType::String, false},
    {"instance", SchemaType::String, true},
}};

// Each listed member must be declared with its exact type, while further properties do no harm.
// The object type may be one of several.
bool isProblemSchema(const Schema& schema) {
  if (!schema.hasType(SchemaType::Object)) return false;
  for (const ProblemMember& member : problemMembers) {
    if (!schema.hasProperty(member.name)) return false;
  }
  for (const ProblemMember& member : problemMembers) {
    const Schema* property = schema.property(member.name);
    // The order matters: hasOnlyType turns a null property away before hasFormat would read
    // through it.
    if (!hasOnlyType(property, member.type) || (member.isUri && !hasFormat(property, "uri"))) return false;
  }
  return true;
}

class StandardResponseErrorsHandler : public RuleHandler<StandardResponseErrors> {
 public:
  using RuleHandler::RuleHandler;

  // A shared response is checked once for each place that uses it.
  void handle(const openapi::Responses* responses) override {
    for (const auto& [key, entry] : responses->responses()) {
      // The first character decides, so "404" and "4XX" are checked, while "200" and "default" are
      // passed over.
      if (!key.starts_with('4') && !key.starts_with('5')) continue;
      const auto* response = openapi::resolveAs<const openapi::Response>(entry.get());
      // An entry that does not resolve to a response is skipped without a finding.
      if (response != nullptr && !isDisabled(response)) checkProblemJson(response);
    }
  }

  void checkProblemJson(const openapi::Response* response) {
    const openapi::MediaType* problem = response->mediaType("application/problem+json");
    if (problem == nullptr) {
      addIssue("Response must use Problem JSON format", response);
      return;
    }
    const Schema* schema = problem->schema();
    // A media type without a schema passes, as there is no shape to compare; the response is
    // reported only for a schema that differs.
    if (schema != nullptr && !isProblemSchema(*schema)) {
      addIssue("Response must use correct Problem JSON schema", response);
    }
  }
};

}  // namespace

// The convention is assigned only for a known word, so options that are refused leave the earlier
// choice in place.
void StandardResponseErrors::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options cannot be null", Id);
  }
  if (options->type() != jv::JV::Type::String) throw RuleConfigurationError("Options must be a string", Id);
  const std::string& word = options->string();
  if (word == "problem-json") {
    convention = Convention::problemJson;
  } else if (word == "json-api") {
    convention = Convention::jsonApi;
  } else {
    throw RuleConfigurationError("Unknown convention: " + word, Id);
  }
}

void StandardResponseErrors::run(Context& context) {
  // The error documents a JSON:API service must give are not settled yet: that convention
  // is accepted and checks nothing.
  if (convention != Convention::problemJson) return;
  StandardResponseErrorsHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
