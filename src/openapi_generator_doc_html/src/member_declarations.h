#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zarvane::openapi_generator::doc_html {

class AstroExpressionWriter;

// The members of the schemas a component shows, written in place down to a few levels and,
// past them, in constants of the component's front matter, each holding as many levels and
// named where it stands. Written in place to the end, the levels would nest as deep as the
// schema: the page would grow with the square of the depth (each level indented past the one
// around it), and the type check would compare a literal type as deep, which it gives up on
// some 35 objects down. Cut so, each literal is at most a few levels deep, checked against the
// template package's declared type, and the page grows with the schema; the members of the
// shallow schemas most descriptions hold stay in place, where the site's build reads them
// fastest.
class MemberDeclarations {
 public:
  // How many levels of "members" objects a literal holds within it; one further down is
  // declared.
  static constexpr unsigned kLevelsInPlace = 8;

  // The value as an Astro expression, as toAstroExpressionJson writes it, each "members"
  // object more than kLevelsInPlace levels within it declared and written as its
  // declaration's name.
  std::string expression(const nlohmann::json& value);

  // Each declaration's "name" and "text" (its value's expression), in the order a script must
  // declare them: a level after the levels it names.
  nlohmann::json& declarations() { return declarations_; }

 private:
  // Declares a members object, after the ones it nests, and gives its declaration's name.
  std::string declare(const nlohmann::json& members);

  void write(const nlohmann::json& value, unsigned indentation, unsigned levels, AstroExpressionWriter& writer,
             std::string& out);

  nlohmann::json declarations_ = nlohmann::json::array();
};

}  // namespace zarvane::openapi_generator::doc_html
