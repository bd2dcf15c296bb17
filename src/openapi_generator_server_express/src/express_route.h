#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvane::openapi_generator::server_express {

// A path parameter as the route names it and as the document names it.
struct RouteParameter {
  std::string routeName;
  std::string documentName;
};

// A path template as a route path of Express's router.
struct ExpressRoute {
  std::string path;
  // In the order of the template.
  std::vector<RouteParameter> parameters;
};

// Every {name} becomes a :name the router accepts (letters, digits and "_", distinct within
// the route); the literal text between them is written as a client's URL sends it
// (percent-encoded where the URL standard encodes a path) with the characters the router
// reads as syntax escaped. "{}" and an unclosed "{" are literal text.
ExpressRoute expressRoute(std::string_view pathTemplate);

// Whether the route of template a must be registered before that of b: Express answers a
// request with the first route that matches, so at the first segment where the two differ
// in kind, a literal segment goes before one holding a parameter, and one holding a
// parameter beside literal text before one that is a parameter alone, and of two of the
// latter, the one with more literal text first.
bool routedBefore(std::string_view a, std::string_view b);

}  // namespace zarvane::openapi_generator::server_express
