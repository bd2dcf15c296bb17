#include "openapi_generator_doc_html/src/server_urls.h"

#include <algorithm>
#include <string_view>

#include "foundation/src/naming_convention.h"
#include "foundation/src/strings.h"
#include "foundation/src/uri_template.h"
#include "foundation/src/url_encoding.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/parameter.h"
#include "openapi/src/server.h"

namespace zarvane::openapi_generator::doc_html {

using openapi::Parameter;

const openapi::Server* findDefaultServer(const openapi::OperationInfo& operation) {
  if (!operation.operation->servers().empty()) return operation.operation->servers().front().get();
  if (operation.pathItem != nullptr && !operation.pathItem->servers().empty()) {
    return operation.pathItem->servers().front().get();
  }
  const auto* document = dynamic_cast<const openapi::OpenAPI*>(operation.operation->root());
  if (document != nullptr && !document->servers().empty()) return document->servers().front().get();
  // Never freed: handed out for the life of the process.
  static const openapi::Server* const rootServer = new openapi::Server(nullptr, "/");
  return rootServer;
}

namespace {

// Template variable names may be percent-encoded and carry the "[]" of array names.
std::string urlPlaceholder(std::string_view variableName) {
  std::string name = urlDecode(variableName);
  replaceAnyOf(name, "[]", "");
  return toConstCase(name);
}

std::string expandWithPlaceholders(std::string_view text) {
  const UriTemplate uriTemplate(text);
  UriTemplateValues values;
  for (const UriTemplateExpression& expression : uriTemplate.expressions()) {
    for (const UriTemplateVariable& variable : expression.variables) {
      values.insert_or_assign(variable.name, urlPlaceholder(variable.name));
    }
  }
  return uriTemplate.expand(values);
}

std::string queryPart(const openapi::Operation* operation) {
  std::string names;
  for (const Parameter* parameter : operation->effectiveParameters()) {
    if (parameter == nullptr || parameter->location() != Parameter::Location::Query) continue;
    if (!names.empty()) names += ',';
    names += urlEncode(parameter->name());
  }
  return names.empty() ? std::string() : expandWithPlaceholders("{?" + names + "}");
}

// Adds the query ("?name=VALUE&...") as the fetch client adds its parameters to the URL it
// parses from the whole text: a "#" in the path starts the fragment, which the query goes
// before, and a "?" before it starts the URL's own query, which the parameters join.
void addQuery(std::string& url, std::string_view query) {
  if (query.empty()) return;
  const std::size_t fragment = std::min(url.find('#'), url.size());
  const std::size_t ownQuery = url.find('?');
  if (ownQuery >= fragment) {
    url.insert(fragment, query);
  } else if (ownQuery + 1 == fragment) {
    url.insert(fragment, query.substr(1));
  } else {
    url.insert(fragment, "&" + std::string(query.substr(1)));
  }
}

}  // namespace

std::string buildUrl(const openapi::OperationInfo& operation, const openapi::Server* server) {
  try {
    // Joined as the fetch client joins them: the server's URL without its final "/"s, then
    // the path, so that "https://api.example.com/" and "/pets" make one slash, and the server
    // "/" adds nothing ("//pets" would be a URL of the host "pets").
    // A default stands as written, but a byte no URL may hold as it is (a space, a quote, a
    // letter beyond ASCII) is percent-encoded, as curl refuses a URL with a space.
    std::string url = urlEncodeKeepingReserved(server->urlWithDefaults());
    while (endsWith(url, "/")) url.pop_back();
    if (!startsWith(operation.path, "/")) url += '/';
    url += operation.path.find('{') == std::string::npos ? operation.path : expandWithPlaceholders(operation.path);
    addQuery(url, queryPart(operation.operation));
    return url;
  } catch (const UriTemplateError& error) {
    // Paths such as "/files/{path+}" are fine to a document but no URI template: the
    // operation then goes without example requests, as when a body sample cannot be made,
    // instead of ending the whole site.
    throw openapi::NodeError(error.what());
  }
}

void buildHeaders(const openapi::Operation* operation, HeaderMap& headers) {
  for (const Parameter* parameter : operation->effectiveParameters()) {
    if (parameter == nullptr || parameter->location() != Parameter::Location::Header) continue;
    headers[toHeaderCase(parameter->name())] = toConstCase(parameter->name());
  }
}

}  // namespace zarvane::openapi_generator::doc_html
