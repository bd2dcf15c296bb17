#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zarvane {

// Raised for text that is not a URI template; the message names the template.
class UriTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct UriTemplateVariable {
  std::string name;
  std::size_t maxLength = 0;  // the ":n" prefix modifier; 0 for none
  bool explode = false;       // the "*" modifier
};

struct UriTemplateExpression {
  char operation = '\0';  // one of + # . / ; ? & or '\0' for simple expansion
  std::vector<UriTemplateVariable> variables;
};

// A variable's value: a text, a list, or an associative array of name and value
// pairs in order. A variable without a value is left out of the values.
using UriTemplateValue =
    std::variant<std::string, std::vector<std::string>, std::vector<std::pair<std::string, std::string>>>;
using UriTemplateValues = std::map<std::string, UriTemplateValue, std::less<>>;

// An RFC 6570 URI template (all four levels). Variable names are accepted more
// freely than the RFC allows ("-", ".", "[", "]" and %XX anywhere), as real
// documents use them.
class UriTemplate {
 public:
  explicit UriTemplate(std::string_view text);

  const std::vector<UriTemplateExpression>& expressions() const { return expressions_; }
  std::string expand(const UriTemplateValues& values) const;

 private:
  // Literal text, then the expression of the same index (the last has none).
  std::vector<std::string> literals_;
  std::vector<UriTemplateExpression> expressions_;
};

}  // namespace zarvane
