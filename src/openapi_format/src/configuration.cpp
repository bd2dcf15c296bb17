/*
 * Turns the "openapi" part of a "format" section into member orders for the writer. fromJV gives
 * the shared section reader the language name, the recommended preset and the word lookup, and the
 * reader stores what it finds in this configuration's fields. memberOrderFactory then joins those
 * settings to the kind each object's pointer gives. Read the section first: a factory keeps the
 * settings as they were when it was made.
 */
#include "openapi_format/src/configuration.h"

#include <array>
#include <string_view>
#include <utility>

#include "jv/src/jv_doc.h"
#include "openapi_format/src/format_section.h"
#include "openapi_format/src/pointer_rules.h"
#include "openapi_format_resources.h"

namespace zarvane::openapi_format {

namespace {

constexpr std::array<std::pair<std::string_view, ConfigKey>, 27> keyWords{{
    {"openapi", ConfigKey::OpenAPI},
    {"info", ConfigKey::Info},
    {"contact", ConfigKey::Contact},
    {"license", ConfigKey::License},
    {"server", ConfigKey::Server},
    {"serverVariable", ConfigKey::ServerVariable},
    {"paths", ConfigKey::Paths},
    {"pathItem", ConfigKey::PathItem},
    {"operation", ConfigKey::Operation},
    {"components", ConfigKey::Components},
    {"externalDocumentation", ConfigKey::ExternalDocumentation},
    {"parameter", ConfigKey::Parameter},
    {"requestBody", ConfigKey::RequestBody},
    {"mediaType", ConfigKey::MediaType},
    {"encoding", ConfigKey::Encoding},
    {"responses", ConfigKey::Responses},
    {"response", ConfigKey::Response},
    {"example", ConfigKey::Example},
    {"link", ConfigKey::Link},
    {"header", ConfigKey::Header},
    {"tag", ConfigKey::Tag},
    {"reference", ConfigKey::Reference},
    {"schema", ConfigKey::Schema},
    {"discriminator", ConfigKey::Discriminator},
    {"xml", ConfigKey::XML},
    {"securityScheme", ConfigKey::SecurityScheme},
    {"oauthFlows", ConfigKey::OAuthFlows},
}};

}  // namespace

ConfigKey stringToConfigKey(const std::string& word) { return keyOfWord(keyWords, word); }

std::unique_ptr<jv::JVDoc> recommendedConfig() { return readPreset(resources::openapi_format("recommended.yaml")); }

std::unique_ptr<jv::JVDoc> originalConfig() { return readPreset({}); }

void Configuration::fromJV(const jv::JV* section) {
  // With true here the "openapi" member is required, even when "extends" has already supplied the
  // orders.
  const SectionSyntax syntax{"openapi", true, recommendedConfig};
  applyFormatSection(*section, syntax, sectionTarget(stringToConfigKey));
}

jv::PropertyFactory Configuration::memberOrderFactory(const jv::JVDoc& doc) const {
  // None is left out of the kind map, so an object no rule matches keeps its recorded order even
  // under a "sorted" default.
  return kindOrderFactory(doc, jpointerToConfigKey, ConfigKey::None);
}

}  // namespace zarvane::openapi_format
