#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zarvane::openapi_generator::doc_html {

class AstroExpressionWriter;

// The members of the schemas a component shows, each nested level declared as a constant of
// its own in the component's front matter and named where it stands. Written in place, the
// levels would nest as deep as the schema: the page would grow with the square of the depth
// (each level indented past the one around it), and the type check would compare a literal
// type as deep, which it gives up on some 35 objects down. Declared so, each level is a small
// literal checked against the template package's declared type, and the page grows with the
// schema.
class MemberDeclarations {
 public:
  // The value as an Astro expression, as toAstroExpressionJson writes it, each "members"
  // object within it declared and written as its declaration's name.
  std::string expression(const nlohmann::json& value);

  // Declares a members object, after the ones it nests, and gives its declaration's name.
  std::string declare(const nlohmann::json& members);

  // Each declaration's "name" and "text" (its value's expression), in the order a script must
  // declare them: a level after the levels it names.
  nlohmann::json& declarations() { return declarations_; }

 private:
  void write(const nlohmann::json& value, unsigned indentation, AstroExpressionWriter& writer,
             std::string& out);

  nlohmann::json declarations_ = nlohmann::json::array();
};

}  // namespace zarvane::openapi_generator::doc_html
