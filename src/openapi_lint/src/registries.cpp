/*
 * Holds the tables that lead from an id to the factory of a rule, a rule set or a formatter, and
 * creates objects through them. The tables start empty and are filled by registration, so
 * registerStandardStuff has to run before ids are looked up. Linter tests an id against the same
 * tables first, so that it can report an unknown one in its own words; the exception raised here
 * is the fallback for callers that do not. The tables have no lock, so registration must not
 * overlap with use on another thread.
 */
#include "openapi_lint/src/registries.h"

#include <stdexcept>

#include "openapi_lint/src/formatters/json.h"
#include "openapi_lint/src/formatters/line_formatters.h"
#include "openapi_lint/src/formatters/stylish.h"
#include "openapi_lint/src/formatters/tap.h"
#include "openapi_lint/src/formatters/template_formatters.h"
#include "openapi_lint/src/rules/audience_defined.h"
#include "openapi_lint/src/rules/check_free_rules.h"
#include "openapi_lint/src/rules/contact_defined.h"
#include "openapi_lint/src/rules/id_defined.h"
#include "openapi_lint/src/rules/info_defined.h"
#include "openapi_lint/src/rules/json_api_content_type.h"
#include "openapi_lint/src/rules/json_schema_validation.h"
#include "openapi_lint/src/rules/license_defined.h"
#include "openapi_lint/src/rules/no_content_response_defined.h"
#include "openapi_lint/src/rules/operation_description_defined.h"
#include "openapi_lint/src/rules/operation_document_not_primitive.h"
#include "openapi_lint/src/rules/operation_id_defined.h"
#include "openapi_lint/src/rules/operation_id_unique.h"
#include "openapi_lint/src/rules/operation_rate_limiting_defined.h"
#include "openapi_lint/src/rules/operation_security_defined.h"
#include "openapi_lint/src/rules/operation_success_response.h"
#include "openapi_lint/src/rules/operation_tags_defined.h"
#include "openapi_lint/src/rules/parameter_description_defined.h"
#include "openapi_lint/src/rules/parameter_naming.h"
#include "openapi_lint/src/rules/parameters_unique.h"
#include "openapi_lint/src/rules/path_parameters_defined.h"
#include "openapi_lint/src/rules/path_parameters_on_items.h"
#include "openapi_lint/src/rules/paths_max_count.h"
#include "openapi_lint/src/rules/paths_max_depth.h"
#include "openapi_lint/src/rules/paths_sorted.h"
#include "openapi_lint/src/rules/paths_unique.h"
#include "openapi_lint/src/rules/paths_well_formed.h"
#include "openapi_lint/src/rules/safe_markdown.h"
#include "openapi_lint/src/rules/schema_constraints.h"
#include "openapi_lint/src/rules/schema_datetime_suffix.h"
#include "openapi_lint/src/rules/schema_discriminator_defined.h"
#include "openapi_lint/src/rules/schema_enum_naming.h"
#include "openapi_lint/src/rules/schema_enum_no_duplicates.h"
#include "openapi_lint/src/rules/schema_enum_types.h"
#include "openapi_lint/src/rules/schema_example_defined.h"
#include "openapi_lint/src/rules/schema_format_defined.h"
#include "openapi_lint/src/rules/schema_format_type_mismatch.h"
#include "openapi_lint/src/rules/schema_no_additional_properties.h"
#include "openapi_lint/src/rules/schema_property_naming.h"
#include "openapi_lint/src/rules/server_urls.h"
#include "openapi_lint/src/rules/servers_defined.h"
#include "openapi_lint/src/rules/spell_check.h"
#include "openapi_lint/src/rules/standard_media_types.h"
#include "openapi_lint/src/rules/standard_response_codes.h"
#include "openapi_lint/src/rules/standard_response_errors.h"
#include "openapi_lint/src/rules/tag_description_defined.h"
#include "openapi_lint/src/rules/tags_sorted.h"
#include "openapi_lint/src/rules/tags_unique.h"
#include "openapi_lint/src/rules/unambiguous_response_codes.h"
#include "openapi_lint/src/rules/unused_request_body.h"
#include "openapi_lint/src/rules/unused_shared_component.h"
#include "openapi_lint/src/rulesets.h"

namespace zarvane::openapi_lint {

namespace {

// Copies the keys in the map's order, so the ids come out sorted whatever order they were
// registered in, and messages that list them stay the same from run to run. A later registration
// does not show in a list already returned.
template <typename Registry>
std::vector<std::string> idsOf(const Registry& registry) {
  std::vector<std::string> ids;
  ids.reserve(registry.size());
  for (const auto& entry : registry) ids.push_back(entry.first);
  return ids;
}

// The registered factory of id, called with the arguments; kind names the registry in the
// "not found" message.
template <typename Registry, typename... Arguments>
auto create(const Registry& registry, const char* kind, const std::string& id, Arguments&&... arguments) {
  // A lookup with find leaves the table as it is. Inserting on a miss, as operator[] does, would
  // make contains accept the unknown id from then on.
  const auto found = registry.find(id);
  // With kind "Formatter" and an unregistered id "abc" the message reads "Formatter not found:
  // abc".
  if (found == registry.end()) throw std::runtime_error(std::string(kind) + " not found: " + id);
  // Forwarding keeps a stream argument a reference to the caller's stream, as a stream cannot be
  // copied; a severity is passed on as a plain value.
  return found->second(std::forward<Arguments>(arguments)...);
}

}  // namespace

// The table is a local static, built on the first call, so it exists even when a static
// initializer of another source file registers something. The reference is to the one shared
// table: what is added through it is seen by every Linter.
std::map<std::string, RuleFactory>& ruleRegistry() {
  static std::map<std::string, RuleFactory> registry;
  return registry;
}

// Linter::applyRuleset looks here before it creates a set, and lists the registered ids in its
// error when the name is unknown.
std::map<std::string, RulesetFactory>& rulesetRegistry() {
  static std::map<std::string, RulesetFactory> registry;
  return registry;
}

// Only choosing a formatter by id goes through this table; one passed to Linter::setFormatter as
// an object needs no entry.
std::map<std::string, FormatterFactory>& formatterRegistry() {
  static std::map<std::string, FormatterFactory> registry;
  return registry;
}

// Call this before the first Linter::setConfig, setDefaultConfig or setFormatter by id, which
// otherwise refuse every id, "recommended" included. A new rule, rule set or formatter class can
// be named in a configuration only once it has its line here.
void registerStandardStuff() {
  // A new Linter builds its StylishFormatter directly, so it can report even before this has run;
  // the entries serve the choice by id.
  registerFormatter<CheckstyleFormatter>();
  registerFormatter<CompactFormatter>();
  registerFormatter<HTMLFormatter>();
  registerFormatter<JSONFormatter>();
  registerFormatter<JUnitFormatter>();
  registerFormatter<StylishFormatter>();
  registerFormatter<TAPFormatter>();
  registerFormatter<UnixFormatter>();
  registerFormatter<VisualStudioFormatter>();

  // The sets may be registered ahead of the rules they name, because Linter creates those rules
  // only when it applies a set. By then each rule of the set must be registered, or createRule
  // throws.
  registerRuleset<AllRuleset>();
  registerRuleset<JSONAPIRuleset>();
  registerRuleset<RecommendedRuleset>();
  registerRuleset<StrictRuleset>();

  // Registering a rule does not turn it on: a Linter runs only the rules its configuration
  // activates. The ids also decide what a document's disable lists may name, so removing a line
  // here makes documents that disable that rule fail with "Unknown rule".
  registerRule<AudienceDefined>();
  registerRule<ContactDefined>();
  registerRule<IDDefined>();
  registerRule<InfoDefined>();
  registerRule<JSONAPIContentType>();
  registerRule<JSONAPISchemaValidation>();
  registerRule<JSONSchemaValidation>();
  registerRule<LicenseDefined>();
  registerRule<NoContentResponseDefined>();
  registerRule<OpenAPIJSONSchemaValidation>();
  registerRule<OperationDescriptionDefined>();
  registerRule<OperationDocumentNotPrimitive>();
  registerRule<OperationIdDefined>();
  registerRule<OperationIdUnique>();
  registerRule<OperationRateLimitingDefined>();
  registerRule<OperationSecurityDefined>();
  registerRule<OperationSuccessResponse>();
  registerRule<OperationTagsDefined>();
  registerRule<ParameterDescriptionDefined>();
  registerRule<ParameterNaming>();
  registerRule<ParametersUnique>();
  registerRule<PathParametersDefined>();
  registerRule<PathParametersOnItems>();
  registerRule<PathsMaxCount>();
  registerRule<PathsMaxDepth>();
  registerRule<PathsSorted>();
  registerRule<PathsUnique>();
  registerRule<PathsWellFormed>();
  registerRule<ResourceTypeUnique>();
  registerRule<SafeMarkdown>();
  registerRule<SchemaConstraints>();
  registerRule<SchemaDatetimeSuffix>();
  registerRule<SchemaDiscriminatorDefined>();
  registerRule<SchemaEnumNaming>();
  registerRule<SchemaEnumNoDuplicates>();
  registerRule<SchemaEnumTypes>();
  registerRule<SchemaExampleDefined>();
  registerRule<SchemaFormatDefined>();
  registerRule<SchemaFormatTypeMismatch>();
  registerRule<SchemaNoAdditionalProperties>();
  registerRule<SchemaPropertyNaming>();
  registerRule<ServerURLs>();
  registerRule<ServersDefined>();
  registerRule<SpellCheck>();
  registerRule<StandardMediaTypes>();
  registerRule<StandardResponseCodes>();
  registerRule<StandardResponseErrors>();
  registerRule<TagDescriptionDefined>();
  registerRule<TagsSorted>();
  registerRule<TagsUnique>();
  registerRule<UnambiguousResponseCodes>();
  registerRule<UnusedRequestBody>();
  registerRule<UnusedSharedComponent>();
}

// Each caller owns the rule it gets, and Linter depends on that: it sets severity and options on
// its own rule, and makes a throwaway one to check the options of a rule that is turned off.
std::unique_ptr<Rule> createRule(const std::string& id, Severity severity) {
  return create(ruleRegistry(), "Rule", id, severity);
}

// The set owns the options its entries point to, so it has to stay alive until they have been
// handed to the rules, as it does in Linter::applyRuleset.
std::unique_ptr<Ruleset> createRuleset(const std::string& id) { return create(rulesetRegistry(), "Ruleset", id); }

// The formatter is built on the caller's stream, which has to stay alive as long as the formatter
// is used.
std::unique_ptr<Formatter> createFormatter(const std::string& id, std::ostream& out) {
  return create(formatterRegistry(), "Formatter", id, out);
}

// Lists what can be activated, not what is active in some Linter; for that there is
// Linter::activeRules.
std::vector<std::string> registeredRuleIds() { return idsOf(ruleRegistry()); }

std::vector<std::string> registeredRulesetIds() { return idsOf(rulesetRegistry()); }

std::vector<std::string> registeredFormatterIds() { return idsOf(formatterRegistry()); }

}  // namespace zarvane::openapi_lint
