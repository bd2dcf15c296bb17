/*
 * Gathers the overview of the API from the document: its info, servers, tags and security schemes,
 * with texts passed through the context's translation and Markdown descriptions turned into HTML.
 * An optional field that is absent leaves its key out of the data. Security schemes go in as JSON
 * text fit for an Astro expression, which AstroExpressionWriter makes by placing a filtering
 * output adapter under nlohmann's own serializer. The overview page holds none of this data
 * itself: it starts a page and imports the component.
 */
#include "openapi_generator_doc_html/src/overview.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <utility>

#include "foundation/src/assertions.h"
#include "foundation/src/interrupt_cleanup.h"
#include "foundation/src/strings.h"
#include "markdown/src/markdown_to_html.h"
#include "openapi/src/components.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/info.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

std::string html(const std::string& markdown) { return std::string(trim(markdown::markdownToHtml(markdown))); }

// The description goes in as it stands, without the html() that the descriptions of the API,
// servers, tags and security schemes get.
nlohmann::json externalDocsData(Context& context, const Locale& locale, const openapi::ExternalDocumentation& docs) {
  nlohmann::json data{{"url", docs.url()}};
  if (auto description = context.translate(locale, &docs, "description", docs.description())) {
    data["description"] = std::move(*description);
  }
  return data;
}

// The caller passes the URLs its kind of flow has, such as both authorizationUrl and tokenUrl for
// the authorization code flow, and this adds what the flows share. Since urls is taken by value,
// it serves as the object that is built up and then moved into the scheme.
void addFlow(nlohmann::json& scheme, const char* key, const openapi::OAuthFlow* flow, nlohmann::json urls) {
  if (!flow) return;
  if (flow->refreshUrl()) urls["refreshUrl"] = *flow->refreshUrl();
  if (!flow->scopes().empty()) {
    nlohmann::json scopes = nlohmann::json::object();
    // A json object keeps its keys sorted, so the scopes come out in order of name.
    for (const auto& [name, description] : flow->scopes()) scopes[name] = description;
    urls["scopes"] = std::move(scopes);
  }
  scheme[key] = std::move(urls);
}

// The casts below are unchecked and rely on type() matching the object's real class. Each case
// returns, so the end is reached only by a type that has no case.
nlohmann::json securitySchemeData(Context& context, const Locale& locale, const openapi::SecurityScheme& scheme) {
  using Type = openapi::SecurityScheme::Type;
  nlohmann::json data{{"type", openapi::securitySchemeTypeToString(scheme.type())}};
  if (auto description = context.translate(locale, &scheme, "description", scheme.description())) {
    data["description"] = html(*description);
  }
  switch (scheme.type()) {
    case Type::ApiKey: {
      const auto& apiKey = static_cast<const openapi::ApiKeySecurityScheme&>(scheme);
      data["name"] = apiKey.name();
      data["in"] = openapi::apiKeySchemeLocationToString(apiKey.location());
      return data;
    }
    case Type::Http: {
      const auto& http = static_cast<const openapi::HTTPSecurityScheme&>(scheme);
      // Goes in as the enumerator's number and not as text, so reordering the enumerators would
      // change what the component receives.
      data["scheme"] = static_cast<int>(http.scheme());
      if (http.bearerFormat()) data["bearerFormat"] = *http.bearerFormat();
      return data;
    }
    case Type::MutualTLS:
      return data;
    case Type::OAuth2: {
      const openapi::OAuthFlows* flows = static_cast<const openapi::OAuth2SecurityScheme&>(scheme).flows();
      if (!flows) return data;
      // Each flow is tested before the call because the arguments already read URLs through the
      // pointer; the null test within addFlow would come too late for that.
      if (const auto* flow = flows->implicit()) {
        addFlow(data, "implicitFlow", flow, {{"authorizationUrl", flow->authorizationUrl()}});
      }
      if (const auto* flow = flows->password()) addFlow(data, "passwordFlow", flow, {{"tokenUrl", flow->tokenUrl()}});
      if (const auto* flow = flows->clientCredentials()) {
        addFlow(data, "clientCredentialsFlow", flow, {{"tokenUrl", flow->tokenUrl()}});
      }
      if (const auto* flow = flows->authorizationCode()) {
        addFlow(data, "authorizationCodeFlow", flow,
                {{"authorizationUrl", flow->authorizationUrl()}, {"tokenUrl", flow->tokenUrl()}});
      }
      return data;
    }
    case Type::OpenIdConnect:
      data["openIdConnectUrl"] = static_cast<const openapi::OpenIdConnectSecurityScheme&>(scheme).openIdConnectUrl();
      return data;
  }
  ZARVANE_UNREACHABLE();
}

// Takes the JSON text as the serializer makes it, writing the characters of strings
// that could end an Astro expression as \u escapes. The members of a wide schema make a long
// text: a signal is heeded at every piece of it.
class AstroExpressionText final : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit AstroExpressionText(std::string& out) : out_(out) {}

  // Both write functions feed append, because the string state must see every character in order,
  // whichever way the serializer hands it over.
  void write_character(char c) override { append(c); }

  void write_characters(const char* text, std::size_t length) override {
    throwIfInterrupted();
    for (const char c : std::string_view(text, length)) append(c);
  }

 private:
  void append(char c) {
    // The five characters are ASCII, so no byte of a multi-byte UTF-8 character matches them. The
    // early return may skip the state changes below, since none of the five is a quote or a
    // backslash.
    if (inString_ && !escaped_ && std::string_view("<>&{}").find(c) != std::string_view::npos) {
      out_ += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
      return;
    }
    out_ += c;
    // An escaped quote must not end the string: in "a\"b" the backslash sets escaped_, and the
    // quote after it only clears that flag. The same step keeps the second backslash of a pair
    // from starting another escape.
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = inString_;
    } else if (c == '"') {
      inString_ = !inString_;
    }
  }

  std::string& out_;
  bool inString_ = false;
  bool escaped_ = false;
};

}  // namespace

// As value.dump(2) writes it, escapes aside: an entry a line, so that a user's edit of one
// entry and a regeneration that changes another merge.
std::string toAstroExpressionJson(const nlohmann::json& value) {
  std::string out;
  AstroExpressionWriter(out).write(value);
  return out;
}

// The adapter holds a reference to out, so out must outlive the writer. One adapter serves all
// calls of write; a complete value closes its strings, so the next call starts outside a string
// again.
AstroExpressionWriter::AstroExpressionWriter(std::string& out)
    : serializer_(std::make_shared<AstroExpressionText>(out), ' ') {}

void AstroExpressionWriter::write(const nlohmann::json& value, unsigned indentation) {
  // The arguments ask for pretty printing, non-ASCII text left as UTF-8 and two spaces a level.
  // The first line is not indented: with an indentation of 4, an object's opening brace comes at
  // once, its entries at six spaces and its closing brace at four.
  serializer_.dump(value, true, false, 2, indentation);
}

void Overview::collectData() {
  const openapi::OpenAPI* document = context->openapi();
  const openapi::Info* info = document->info();
  data["title"] = context->translate(locale, info, "title", info->title());
  data["version"] = info->version();
  if (auto summary = context->translate(locale, info, "summary", info->summary())) {
    data["summary"] = std::move(*summary);
  }
  if (auto description = context->translate(locale, info, "description", info->description())) {
    data["description"] = html(*description);
  }
  if (info->termsOfService()) data["termsOfService"] = *info->termsOfService();
  if (const openapi::Contact* contact = info->contact()) {
    nlohmann::json fields = nlohmann::json::object();
    if (auto name = context->translate(locale, contact, "name", contact->name())) fields["name"] = std::move(*name);
    if (contact->url()) fields["url"] = *contact->url();
    if (contact->email()) fields["email"] = *contact->email();
    // A contact without any of the three fields leaves no empty "contact" behind.
    if (!fields.empty()) data["contact"] = std::move(fields);
  }
  if (const openapi::License* license = info->license()) {
    nlohmann::json fields{{"name", context->translate(locale, license, "name", license->name())}};
    if (license->identifier()) fields["identifier"] = *license->identifier();
    if (license->url()) fields["url"] = *license->url();
    data["license"] = std::move(fields);
  }
  if (const openapi::ExternalDocumentation* docs = document->externalDocs()) {
    data["externalDocs"] = externalDocsData(*context, locale, *docs);
  }
  for (const auto& server : document->servers()) {
    nlohmann::json entry{{"url", server->url()}};
    if (auto description = context->translate(locale, server.get(), "description", server->description())) {
      entry["description"] = html(*description);
    }
    // The first push_back turns the missing key into an array, so a document without servers has
    // no "servers" key at all. "tags" and "securitySchemes" below work the same way.
    data["servers"].push_back(std::move(entry));
  }
  for (const auto& tag : document->tags()) {
    nlohmann::json entry{{"name", tag->name()}};
    if (auto description = context->translate(locale, tag.get(), "description", tag->description())) {
      entry["description"] = html(*description);
    }
    if (tag->externalDocs()) entry["externalDocs"] = externalDocsData(*context, locale, *tag->externalDocs());
    data["tags"].push_back(std::move(entry));
  }
  if (const openapi::Components* components = document->components()) {
    for (const auto& [name, node] : components->securitySchemes()) {
      // An entry that does not resolve to a security scheme is passed over.
      if (const auto* scheme = openapi::resolveAs<const openapi::SecurityScheme>(node.get())) {
        // Stored as finished text and not as a nested value, because a json value keeps characters
        // and not how they were escaped.
        const std::string schemeData = toAstroExpressionJson(securitySchemeData(*context, locale, *scheme));
        data["securitySchemes"].push_back({{"name", name}, {"data", schemeData}});
      }
    }
  }
}

void OverviewPage::collectData() {
  // Has to come before the import is added, since it sets "imports" anew.
  collectPageData(apiTitle(), "index");
  data["imports"].push_back(importData(context->componentImport("Overview", locale)));
}

}  // namespace zarvane::openapi_generator::doc_html
