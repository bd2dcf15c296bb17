#include "openapi_generator_server_express/src/express_route.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "foundation/src/ascii.h"

namespace zarvane::openapi_generator::server_express {
namespace {

// A {name} place of a path template, or none from `from` on.
struct Placeholder {
  std::size_t open = std::string_view::npos;
  std::size_t close = std::string_view::npos;
};

Placeholder nextPlaceholder(std::string_view text, std::size_t from) {
  for (std::size_t open = text.find('{', from); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) return {};
    if (close > open + 1) return {open, close};  // "{}" names nothing and stays
    open = close;
  }
  return {};
}

// Bytes a URL's path carries percent-encoded (so a client sends them that way), and the
// backslash, which a URL would otherwise read as a slash.
bool percentEncodedInPath(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || std::string_view("\"#<>?`{}\\").find(static_cast<char>(c)) != std::string_view::npos;
}

// Characters the router's path syntax or the expression it builds would read as syntax.
bool routeSyntax(char c) { return std::string_view("^$.*+()[]|:").find(c) != std::string_view::npos; }

void appendLiteral(std::string& route, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (percentEncodedInPath(byte)) {
      fmt::format_to(std::back_inserter(route), "%{:02X}", byte);
    } else {
      if (routeSyntax(c)) route += '\\';
      route += c;
    }
  }
}

bool isWordByte(char c) { return ascii::isLetterOrDigit(c) || c == '_'; }

// The name itself when the router accepts it; otherwise its runs of letters, digits and "_"
// joined by "_" ("param" when it has none), made distinct from the route's earlier names.
std::string routeName(std::string_view name, const std::vector<RouteParameter>& earlier) {
  std::string base;
  if (std::all_of(name.begin(), name.end(), isWordByte)) {
    base = name;
  } else {
    bool gap = false;
    for (const char c : name) {
      if (!isWordByte(c)) {
        gap = true;
        continue;
      }
      if (gap && !base.empty()) base += '_';
      gap = false;
      base += c;
    }
  }
  if (base.empty()) base = "param";
  auto taken = [&](const std::string& candidate) {
    return std::any_of(earlier.begin(), earlier.end(),
                       [&](const RouteParameter& parameter) { return parameter.routeName == candidate; });
  };
  std::string candidate = base;
  for (int suffix = 2; taken(candidate); ++suffix) candidate = fmt::format("{}_{}", base, suffix);
  return candidate;
}

}  // namespace

// A plain scan: a regular expression recurses once per byte of a name, and a long name in
// the document would overflow the stack.
ExpressRoute expressRoute(std::string_view pathTemplate) {
  ExpressRoute route;
  route.path.reserve(pathTemplate.size());
  std::size_t done = 0;
  for (Placeholder place = nextPlaceholder(pathTemplate, 0); place.open != std::string_view::npos;
       place = nextPlaceholder(pathTemplate, done)) {
    appendLiteral(route.path, pathTemplate.substr(done, place.open - done));
    const std::string_view name = pathTemplate.substr(place.open + 1, place.close - place.open - 1);
    RouteParameter parameter{routeName(name, route.parameters), std::string(name)};
    route.path.append(":").append(parameter.routeName);
    route.parameters.push_back(std::move(parameter));
    done = place.close + 1;
  }
  appendLiteral(route.path, pathTemplate.substr(done));
  return route;
}

}  // namespace zarvane::openapi_generator::server_express
