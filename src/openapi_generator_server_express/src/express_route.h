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

}  // namespace zarvane::openapi_generator::server_express
