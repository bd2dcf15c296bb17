#pragma once

#include <map>
#include <string>

namespace zarvane::openapi {
class Operation;
class Server;
struct OperationInfo;
}  // namespace zarvane::openapi

// The server, URL and headers of an operation's example request, with placeholders in
// CONST_CASE for parameter values (petId gives PET_ID).
namespace zarvane::openapi_generator::doc_html {

// Header name to example value, in byte order of the names.
using HeaderMap = std::map<std::string, std::string>;

// The first server of the operation, else of its path item, else of the document; without
// any, the server "/" that OpenAPI takes for a document naming none.
const openapi::Server* findDefaultServer(const openapi::OperationInfo& operation);

// The server's URL with its variables at their defaults as written (Server::urlWithDefaults),
// save that a byte no URL may hold as it is (space, quote, non-ASCII) is percent-encoded;
// the path with its parameters as placeholders, and the query parameters as a form-style
// query of placeholders, placed as the fetch client places them: joining a query the path
// holds and before its "#". Server
// and path are joined as the fetch client joins them, the server's final "/"s left out, with
// one "/" between them ("https://api.example.com/" and "/pets" give
// "https://api.example.com/pets", the server "/" and "/pets" give "/pets"). A path that is no
// URI template raises openapi::NodeError, as every sample that cannot be made does.
std::string buildUrl(const openapi::OperationInfo& operation, const openapi::Server* server);

// Every header parameter, over what the map holds (a header parameter named Content-Type
// replaces the body's).
void buildHeaders(const openapi::Operation* operation, HeaderMap& headers);

}  // namespace zarvane::openapi_generator::doc_html
