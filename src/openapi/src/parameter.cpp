/*
 * Builds the four kinds of parameter and converts locations and styles to and from their words.
 * Each derived constructor hands its location and its starting required flag to the Parameter
 * constructor, which derives the node type and the starting explode value from the location. The
 * conversions all go through the word tables below, and the setStyle overloads taking a word reuse
 * them.
 */
#include "openapi/src/parameter.h"

#include <array>

#include "openapi/src/word_table.h"

namespace zarvane::openapi {

namespace {

// Words and enumerators are tied by position alone: Location::Header is 2 and "header" stands at
// index 2. A word inserted or moved here without the same change to the enum would shift the
// meaning of those after it.
constexpr std::array<std::string_view, 4> locationWords = {"path", "query", "header", "cookie"};
constexpr std::array<std::string_view, 3> pathStyleWords = {"matrix", "label", "simple"};
constexpr std::array<std::string_view, 4> queryStyleWords = {"form", "spaceDelimited", "pipeDelimited", "deepObject"};

}  // namespace

// The node type is computed before the base class exists, which works because paramTypeToNodeType
// is a free function using only its argument.
Parameter::Parameter(Node* parent, Location location, std::string name, bool required)
    : Node(parent, paramTypeToNodeType(location)),
      location_(location),
      name_(std::move(name)),
      required_(required),
      explode_(location == Location::Query),
      examples_(this),
      schemaOrContent_(this) {}

Parameter::~Parameter() = default;

void Parameter::setName(std::string name) {
  touch();
  // A parameter list may hold an index whose keys view name_, so the change is announced while the
  // old text is still in place. Assigned first, the name would alter or free text that an index
  // still counted as current points to.
  noteParameterEntryChange();
  name_ = std::move(name);
}

PathParameter::PathParameter(Node* parent, std::string name)
    : Parameter(parent, Location::Path, std::move(name), true) {}
PathParameter::~PathParameter() = default;
std::unique_ptr<PathParameter> PathParameter::create(Node* parent, std::string name) {
  return std::make_unique<PathParameter>(parent, std::move(name));
}

void PathParameter::setStyle(std::string_view word) { touch(); style_ = stringToPathParameterStyle(word); }

QueryParameter::QueryParameter(Node* parent, std::string name)
    : Parameter(parent, Location::Query, std::move(name), false) {}
QueryParameter::~QueryParameter() = default;
std::unique_ptr<QueryParameter> QueryParameter::create(Node* parent, std::string name) {
  return std::make_unique<QueryParameter>(parent, std::move(name));
}

void QueryParameter::setStyle(std::string_view word) { touch(); style_ = stringToQueryParameterStyle(word); }

HeaderParameter::HeaderParameter(Node* parent, std::string name)
    : Parameter(parent, Location::Header, std::move(name), false) {}
HeaderParameter::~HeaderParameter() = default;
std::unique_ptr<HeaderParameter> HeaderParameter::create(Node* parent, std::string name) {
  return std::make_unique<HeaderParameter>(parent, std::move(name));
}

CookieParameter::CookieParameter(Node* parent, std::string name)
    : Parameter(parent, Location::Cookie, std::move(name), false) {}
CookieParameter::~CookieParameter() = default;
std::unique_ptr<CookieParameter> CookieParameter::create(Node* parent, std::string name) {
  return std::make_unique<CookieParameter>(parent, std::move(name));
}

std::string parameterLocationToString(Parameter::Location location) { return wordOf(locationWords, location); }

Parameter::Location parameterLocationFromString(std::string_view word) {
  return valueOfWord<Parameter::Location>(locationWords, word, "Invalid parameter location: ");
}

std::string pathParameterStyleToString(PathParameter::Style style) { return wordOf(pathStyleWords, style); }

PathParameter::Style stringToPathParameterStyle(std::string_view word) {
  return valueOfWord<PathParameter::Style>(pathStyleWords, word, "Invalid path parameter style: ");
}

std::string queryParameterStyleToString(QueryParameter::Style style) { return wordOf(queryStyleWords, style); }

QueryParameter::Style stringToQueryParameterStyle(std::string_view word) {
  return valueOfWord<QueryParameter::Style>(queryStyleWords, word, "Invalid query parameter style: ");
}

NodeType paramTypeToNodeType(Parameter::Location location) {
  switch (location) {
    case Parameter::Location::Path:
      return NodeType::PathParameter;
    case Parameter::Location::Query:
      return NodeType::QueryParameter;
    case Parameter::Location::Header:
      return NodeType::HeaderParameter;
    case Parameter::Location::Cookie:
      return NodeType::CookieParameter;
  }
  // Reached only by a value outside the four enumerators, such as one cast from a larger integer.
  // With no default case above, a compiler can warn when a new location is left out.
  return NodeType::Parameter;
}

}  // namespace zarvane::openapi
