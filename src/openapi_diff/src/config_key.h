#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "openapi/src/node_type.h"

namespace zarvane::openapi_diff {

// One comparable property of one kind of node: it selects the rule that classifies a
// difference and names the property in reports. Grouped by the rules document's sections.
enum class ConfigKey : std::uint8_t {
  OpenapiSpecVersion = 0,
  OpenapiInfo = 1,
  OpenapiJsonSchemaDialect = 2,
  OpenapiServers = 3,
  OpenapiPaths = 4,
  OpenapiWebhooks = 5,
  OpenapiComponents = 6,
  OpenapiSecurity = 7,
  OpenapiTags = 8,
  OpenapiExternalDocs = 9,
  InfoTitle = 10,
  InfoSummary = 11,
  InfoDescription = 12,
  InfoTermsOfService = 13,
  InfoContact = 14,
  InfoLicense = 15,
  InfoVersion = 16,
  ContactName = 17,
  ContactUrl = 18,
  ContactEmail = 19,
  LicenseName = 20,
  LicenseIdentifier = 21,
  LicenseUrl = 22,
  ServerUrl = 23,
  ServerDescription = 24,
  ServerVariables = 25,
  ServerVariableEnum = 26,
  ServerVariableDefault = 27,
  ServerVariableDescription = 28,
  ComponentsSchemas = 29,
  ComponentsResponses = 30,
  ComponentsParameters = 31,
  ComponentsExamples = 32,
  ComponentsRequestBodies = 33,
  ComponentsHeaders = 34,
  ComponentsSecuritySchemes = 35,
  ComponentsLinks = 36,
  ComponentsCallbacks = 37,
  ComponentsPathItems = 38,
  Paths = 39,
  PathItemSummary = 40,
  PathItemDescription = 41,
  PathItemParameters = 42,
  PathItemOperations = 43,
  PathItemServers = 44,
  OperationTags = 45,
  OperationSummary = 46,
  OperationOperationId = 47,
  OperationDescription = 48,
  OperationExternalDocs = 49,
  OperationDeprecated = 50,
  OperationParameters = 51,
  OperationRequestBody = 52,
  OperationResponses = 53,
  OperationCallbacks = 54,
  OperationSecurity = 55,
  OperationServers = 56,
  ExternalDocumentationDescription = 57,
  ExternalDocumentationUrl = 58,
  ParameterName = 59,
  ParameterLocation = 60,
  ParameterDescription = 61,
  ParameterRequired = 62,
  ParameterDeprecated = 63,
  ParameterAllowEmptyValue = 64,
  ParameterStyle = 65,
  ParameterExplode = 66,
  ParameterAllowReserved = 67,
  ParameterSchema = 68,
  ParameterContent = 69,
  ParameterExample = 70,
  ParameterExamples = 71,
  RequestBodyDescription = 72,
  RequestBodyContent = 73,
  RequestBodyRequired = 74,
  MediaTypeSchema = 75,
  MediaTypeEncoding = 76,
  MediaTypeExample = 77,
  MediaTypeExamples = 78,
  EncodingContentType = 79,
  EncodingHeaders = 80,
  EncodingStyle = 81,
  EncodingExplode = 82,
  EncodingAllowReserved = 83,
  Responses = 84,
  ResponseDescription = 85,
  ResponseHeaders = 86,
  ResponseContent = 87,
  ResponseLinks = 88,
  Callback = 89,
  ExampleSummary = 90,
  ExampleDescription = 91,
  ExampleValue = 92,
  ExampleExternalValue = 93,
  LinkDescription = 94,
  LinkServer = 95,
  LinkOperationRef = 96,
  LinkOperationId = 97,
  LinkParameters = 98,
  LinkRequestBody = 99,
  HeaderName = 100,
  HeaderDescription = 101,
  HeaderRequired = 102,
  HeaderDeprecated = 103,
  HeaderAllowEmptyValue = 104,
  HeaderExplode = 105,
  HeaderAllowReserved = 106,
  HeaderSchema = 107,
  HeaderContent = 108,
  HeaderExample = 109,
  HeaderExamples = 110,
  TagName = 111,
  TagDescription = 112,
  TagExternalDocs = 113,
  Referenceref = 114,
  ReferenceSummary = 115,
  ReferenceDescription = 116,
  SchemaId = 117,
  SchemaTitle = 118,
  SchemaDescription = 119,
  SchemaType = 120,
  SchemaFormat = 121,
  SchemaConst = 122,
  SchemaEnum = 123,
  SchemaDeprecated = 124,
  SchemaReadOnly = 125,
  SchemaWriteOnly = 126,
  SchemaMinimum = 127,
  SchemaExclusiveMinimum = 128,
  SchemaMaximum = 129,
  SchemaExclusiveMaximum = 130,
  SchemaMultipleOf = 131,
  SchemaMinLength = 132,
  SchemaMaxLength = 133,
  SchemaPattern = 134,
  SchemaItems = 135,
  SchemaContains = 136,
  SchemaMinContains = 137,
  SchemaMaxContains = 138,
  SchemaPrefixItems = 139,
  SchemaMinItems = 140,
  SchemaMaxItems = 141,
  SchemaUniqueItems = 142,
  SchemaUnevaluatedItems = 143,
  SchemaRequired = 144,
  SchemaProperties = 145,
  SchemaPatternProperties = 146,
  SchemaPropertyNames = 147,
  SchemaAdditionalProperties = 148,
  SchemaMinProperties = 149,
  SchemaMaxProperties = 150,
  SchemaUnevaluatedProperties = 151,
  SchemaAllOf = 152,
  SchemaAnyOf = 153,
  SchemaOneOf = 154,
  SchemaNot = 155,
  SchemaIf = 156,
  SchemaThen = 157,
  SchemaElse = 158,
  SchemaAnchor = 159,
  SchemaDynamicAnchor = 160,
  SchemaDynamicRef = 161,
  SchemaVocabulary = 162,
  SchemaContentEncoding = 163,
  SchemaContentMediaType = 164,
  SchemaContentSchema = 165,
  SchemaDiscriminator = 166,
  SchemaXml = 167,
  SchemaExternalDocs = 168,
  SchemaExamples = 169,
  SchemaDefault = 170,
  SchemaDialect = 171,
  DiscriminatorPropertyName = 172,
  DiscriminatorMapping = 173,
  XmlName = 174,
  XmlNamespace = 175,
  XmlPrefix = 176,
  XmlAttribute = 177,
  XmlWrapped = 178,
  SecuritySchemeName = 179,
  SecuritySchemeDescription = 180,
  SecuritySchemeType = 181,
  SecuritySchemeLocation = 182,
  SecuritySchemeScheme = 183,
  SecuritySchemeBearerFormat = 184,
  SecuritySchemeFlows = 185,
  SecuritySchemeOpenIdConnectUrl = 186,
  OauthFlowsImplicit = 187,
  OauthFlowsPassword = 188,
  OauthFlowsClientCredentials = 189,
  OauthFlowsAuthorizationCode = 190,
  OauthFlowAuthorizationUrl = 191,
  OauthFlowTokenUrl = 192,
  OauthFlowRefreshUrl = 193,
  OauthFlowScopes = 194,
  SecurityRequirement = 195,
};

inline constexpr std::size_t configKeyCount = 196;

// How a rules document's value for a key is read: properties that always exist and can only
// change, optional ones, booleans whose new value picks the option, and maps or lists.
enum class ConfigKeyKind : std::uint8_t { RequiredLeaf, OptionalLeaf, ConditionalLeaf, Container };

struct ConfigKeyInfo {
  // The member of the rules document's section; empty for a section whose own value is the rule.
  std::string_view member;
  std::string_view propertyName;
  ConfigKeyKind kind;
};

// One section of a rules document and the keys it holds, [first, last).
struct ConfigSection {
  std::string_view name;
  // Where the section's "extensions" rules are stored; none for a section without them.
  bool hasExtensions;
  openapi::NodeType extensionsAs;
  std::uint8_t first;
  std::uint8_t last;
};

// The member of a section, and of the rules' defaults, that classifies the "x-" members of
// its nodes.
inline constexpr std::string_view extensionsMember = "extensions";

const ConfigKeyInfo& configKeyInfo(ConfigKey key);
std::span<const ConfigSection> configSections();
std::string configKeyToPropertyName(ConfigKey key);

}  // namespace zarvane::openapi_diff
