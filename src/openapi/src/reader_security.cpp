// Reading security schemes and their OAuth flows.
#include "openapi/src/components.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/reader.h"
#include "openapi/src/security_scheme.h"

namespace zarvane::openapi {

// The "type" word picks the add method on components, which makes a scheme of the matching class
// under key. What all kinds share, the description and the extensions, is read once, after the
// chain.
SecurityScheme* Parser::readSecurityScheme(const jv::JV* value, Components* components, const std::string& key) {
  const ObjectMembers members(*value);
  const std::string& type = members.stringPropertyValue("type");
  SecurityScheme* scheme = nullptr;
  if (type == "apiKey") {
    // The values a scheme is made from are read before its add method runs, so one that raises
    // leaves no new scheme under the key.
    const std::string& name = members.stringPropertyValue("name");
    const auto location =
        atValue(members.placeOf("in"), [&] { return stringToApiKeySchemeLocation(members.stringPropertyValue("in")); });
    scheme = components->addApiKeyScheme(key, name, location);
  } else if (type == "http") {
    // Any word is kept as written: schemes are registered beyond those the model lists.
    const std::string& word = members.stringPropertyValue("scheme");
    // Basic is a first value: setSchemeWord puts the document's own word, such as "digest", in its
    // place. The pointer keeps its exact class until bearerFormat is read, as setBearerFormat
    // belongs to HTTPSecurityScheme.
    auto* http = components->addHttpScheme(key, HTTPSecurityScheme::Scheme::Basic);
    http->setSchemeWord(word);
    readOptionalStringProperty(members, "bearerFormat", http, &HTTPSecurityScheme::setBearerFormat);
    scheme = http;
  } else if (type == "mutualTLS") {
    scheme = components->addMutualTlsScheme(key);
  } else if (type == "oauth2") {
    auto* oauth2 = components->addOAuth2Scheme(key);
    if (const jv::JV* flows = members.optionalObjectProperty("flows")) {
      readOAuthFlows(flows, oauth2);
    } else {
      // Kept with no flows, which no client can use: worth a word.
      addIssue(oauth2, value, "Required property 'flows' is missing.");
    }
    scheme = oauth2;
  } else if (type == "openIdConnect") {
    scheme = components->addOpenIdConnectScheme(key, members.stringPropertyValue("openIdConnectUrl"));
  } else {
    throw jv::JVError("Invalid security scheme type: " + type, members.placeOf("type"));
  }
  // Past the chain scheme is set: each branch assigns it, and the last one throws.
  noted(key, scheme);
  readResult->addMapping(scheme, value);
  readOptionalText(members, "description", scheme, &SecurityScheme::setDescription);
  readExtensions(members, scheme);
  return scheme;
}

// Fills the flows object the scheme already has, so a refused "$ref" leaves that object as it was.
void Parser::readOAuthFlows(const jv::JV* value, OAuth2SecurityScheme* scheme) {
  OAuthFlows* flows = scheme->flows();
  if (refusesReference(value, flows, "An OAuth flows object")) {
    return;
  }
  readResult->addMapping(flows, value);
  const ObjectMembers members(*value);
  readExtensions(members, flows);
  // An absent flow is skipped, and so is a "$ref"; that refusal goes to flows, as the flow has no
  // node of its own yet. addFlow differs by kind because each needs other URLs before its node can
  // be made.
  auto readFlow = [&](ObjectMembers::Key name, auto&& addFlow) {
    if (const jv::JV* flowValue = members.optionalObjectProperty(name);
        flowValue != nullptr && !refusesReference(flowValue, flows, "An OAuth flow")) {
      guarded(flows, flowValue, [&] {
        const ObjectMembers flowMembers(*flowValue);
        OAuthFlow* flow = addFlow(flowMembers);
        readResult->addMapping(flow, flowValue);
        readOAuthFlowCommon(flowMembers, flow);
      });
    }
  };
  using Flow = const ObjectMembers&;
  readFlow("implicit", [&](Flow flow) { return flows->addImplicit(flow.stringPropertyValue("authorizationUrl")); });
  readFlow("password", [&](Flow flow) { return flows->addPassword(flow.stringPropertyValue("tokenUrl")); });
  readFlow("clientCredentials",
           [&](Flow flow) { return flows->addClientCredentials(flow.stringPropertyValue("tokenUrl")); });
  readFlow("authorizationCode", [&](Flow flow) {
    // Read into a local first because C++ leaves the order of arguments open: this way
    // authorizationUrl is read before tokenUrl.
    const std::string& authorizationUrl = flow.stringPropertyValue("authorizationUrl");
    return flows->addAuthorizationCode(authorizationUrl, flow.stringPropertyValue("tokenUrl"));
  });
}

void Parser::readOAuthFlowCommon(const ObjectMembers& members, OAuthFlow* flow) {
  readOptionalStringProperty(members, "refreshUrl", flow, &OAuthFlow::setRefreshUrl);
  const jv::JV* scopes = members.objectProperty("scopes");
  // A "$ref" names no scope: it was meant for the whole map.
  if (!refusesReference(scopes, flow, "'scopes'")) {
    // Each member is a scope, a key starting with "x-" included. A description that is not a
    // string raises: {"read": 5} gives a wrong-kind error, and the loop ends with the scopes
    // before it already added.
    for (const auto& [name, description] : scopes->object()) {
      flow->addScope(name, memberOfKind(name, description.get(), jv::JV::Expected::String)->string());
    }
  }
  readExtensions(members, flow);
}

}  // namespace zarvane::openapi
