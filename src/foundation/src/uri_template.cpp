/*
 * Parses a URI template into literals and expressions once, then expands it for each set of
 * values. Parser walks the text with a single position and throws UriTemplateError at the first
 * thing it cannot accept. It leaves one more literal than expressions, and expand relies on that
 * to interleave the two. For each expression, operationOf gives the punctuation and encoding
 * rules, and an Expander applies them to the variables that have values.
 */
#include "foundation/src/uri_template.h"

#include <fmt/format.h>

#include "foundation/src/ascii.h"
#include "foundation/src/url_encoding.h"

namespace zarvane {
namespace {

constexpr std::string_view operations = "+#./;?&";
constexpr std::string_view reservedOperations = "=,!@|";
// Literal bytes the RFC allows outside expressions; bytes from 0x80 are the
// UTF-8 of international characters.
bool isLiteral(char c) {
  // char may be signed: without the cast, bytes from 0x80 would be negative and fail as controls.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return true;
  if (byte <= 0x20 || byte == 0x7F) return false;
  // A "%" that begins an escape never gets here, as parse takes whole escapes first; a lone "%" or
  // a stray "}" is refused.
  return std::string_view("\"'%<>\\^`{|}").find(c) == std::string_view::npos;
}

bool isVariableNameByte(char c) {
  return ascii::isLetterOrDigit(c) || c == '_' || c == '.' || c == '-' || c == '[' || c == ']';
}

// A cursor over the template text. Each parse method starts at position_ and leaves it just past
// what it took, so the methods must run in text order. The text is only viewed and must outlive
// the parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  void parse(std::vector<std::string>& literals, std::vector<UriTemplateExpression>& expressions) {
    // One literal is opened here and another after each expression, even when empty: "a{b}" gives
    // the literals "a" and "" around one expression.
    literals.emplace_back();
    while (position_ < text_.size()) {
      const char c = text_[position_];
      if (c == '{') {
        ++position_;
        expressions.push_back(parseExpression());
        literals.emplace_back();
      } else if (isPercentEncoded(text_, position_)) {
        literals.back().append(text_.substr(position_, 3));
        position_ += 3;
      } else if (isLiteral(c)) {
        literals.back() += c;
        ++position_;
      } else {
        fail(fmt::format("character '{}' is not allowed", c));
      }
    }
  }

 private:
  UriTemplateExpression parseExpression() {
    UriTemplateExpression expression;
    const char first = peek();
    if (operations.find(first) != std::string_view::npos) {
      expression.operation = first;
      ++position_;
    } else if (first != '\0' && reservedOperations.find(first) != std::string_view::npos) {
      fail(fmt::format("operator '{}' is reserved", first));
    }
    // At least one variable is required, also after a comma: "{}" and "{a,}" both fail in
    // parseVariable.
    do {
      expression.variables.push_back(parseVariable());
    } while (take(','));
    if (!take('}')) fail(position_ < text_.size() ? "unexpected character in expression" : "unclosed expression");
    return expression;
  }

  UriTemplateVariable parseVariable() {
    UriTemplateVariable variable;
    const auto start = position_;
    while (position_ < text_.size()) {
      if (isVariableNameByte(text_[position_])) {
        ++position_;
      } else if (isPercentEncoded(text_, position_)) {
        position_ += 3;
      } else {
        break;
      }
    }
    if (position_ == start) fail("variable name expected");
    variable.name = text_.substr(start, position_ - start);
    // A "." joins two parts of a name: never first, last or doubled.
    if (variable.name.front() == '.' || variable.name.back() == '.' ||
        variable.name.find("..") != std::string_view::npos)
      fail("\".\" must stand between the parts of a variable name");
    // The two modifiers exclude each other: in "{a*:3}" the ":" is left over, and parseExpression
    // refuses it.
    if (take('*')) {
      variable.explode = true;
    } else if (take(':')) {
      const auto digits = position_;
      // Stops after four digits, so the fifth digit of "{a:12345}" is left for parseExpression to
      // refuse.
      while (ascii::isDigit(peek()) && position_ - digits < 4) {
        variable.maxLength = variable.maxLength * 10 + static_cast<std::size_t>(text_[position_++] - '0');
      }
      // With no digits maxLength is 0, and the test ends before reading text_[digits], which may
      // lie past the end. The second test refuses leading zeros such as "05".
      if (variable.maxLength == 0 || text_[digits] == '0') fail("prefix length must be 1 to 9999");
    }
    return variable;
  }

  char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

  bool take(char c) {
    // peek also gives '\0' at the end of the text, so the position is checked to keep the end from
    // matching as a character.
    if (peek() != c || position_ == text_.size()) return false;
    ++position_;
    return true;
  }

  [[noreturn]] void fail(std::string_view reason) const {
    throw UriTemplateError(fmt::format("Invalid URI template \"{}\": {} at offset {}", text_, reason, position_));
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

// How one operator writes its values: first goes before the first value written, separator between
// values. If named, the variable's name precedes the value, followed by "=" or, for an empty
// value, by ifEmpty. With x "1" and y empty, "{?x,y}" gives "?x=1&y=" but "{;x,y}" gives ";x=1;y".
struct Operation {
  std::string_view first;
  std::string_view separator;
  bool named;
  std::string_view ifEmpty;
  bool allowReserved;
};

Operation operationOf(char operation) {
  switch (operation) {
    case '+': return {"", ",", false, "", true};
    case '#': return {"#", ",", false, "", true};
    case '.': return {".", ".", false, "", false};
    case '/': return {"/", "/", false, "", false};
    case ';': return {";", ";", true, "", false};
    case '?': return {"?", "&", true, "=", false};
    case '&': return {"&", "&", true, "=", false};
    default: return {"", ",", false, "", false};
  }
}

// Writes the values of one expression to out. started_ carries over from variable to variable, so
// each expression needs an Expander of its own.
class Expander {
 public:
  Expander(std::string& out, const Operation& operation) : out_(out), operation_(operation) {}

  void expand(const UriTemplateVariable& variable, const UriTemplateValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      startValue();
      if (operation_.named) appendName(variable.name, text->empty());
      // The prefix length applies to texts alone; lists and pairs ignore it. The cut comes before
      // encoding, so it counts characters of the value, not of its escapes.
      appendEncoded(variable.maxLength > 0 ? prefix(*text, variable.maxLength) : std::string_view(*text));
    } else if (const auto* list = std::get_if<std::vector<std::string>>(&value); list && !list->empty()) {
      // An empty list writes nothing, not even the operator's first character, just like a missing
      // variable. An empty text does count as a value.
      startValue();
      if (variable.explode) {
        // Exploded, each item stands as a value of its own: for a and b, "{;l*}" gives ";l=a;l=b",
        // while "{;l}" gives ";l=a,b".
        for (std::size_t i = 0; i < list->size(); ++i) {
          if (i > 0) out_ += operation_.separator;
          if (operation_.named) appendName(variable.name, (*list)[i].empty());
          appendEncoded((*list)[i]);
        }
      } else {
        if (operation_.named) appendName(variable.name, false);
        for (std::size_t i = 0; i < list->size(); ++i) {
          if (i > 0) out_ += ',';
          appendEncoded((*list)[i]);
        }
      }
    } else if (const auto* pairs = std::get_if<std::vector<std::pair<std::string, std::string>>>(&value);
               pairs && !pairs->empty()) {
      startValue();
      // Exploded pairs use their own names in place of the variable's: for a=1 and b=2, "{?m*}"
      // gives "?a=1&b=2", while "{?m}" gives "?m=a,1,b,2".
      if (!variable.explode && operation_.named) appendName(variable.name, false);
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        const auto& [name, pairValue] = (*pairs)[i];
        if (i > 0) out_ += variable.explode ? operation_.separator : ",";
        appendEncoded(name);
        if (!variable.explode) {
          out_ += ',';
        } else if (operation_.named && pairValue.empty()) {
          // An empty value follows the operator's rule here too: "{;m*}" writes ";a", "{?m*}"
          // writes "?a=".
          out_ += operation_.ifEmpty;
          continue;
        } else {
          out_ += '=';
        }
        appendEncoded(pairValue);
      }
    }
  }

 private:
  void startValue() {
    out_ += started_ ? operation_.separator : operation_.first;
    started_ = true;
  }

  void appendName(std::string_view name, bool emptyValue) {
    out_ += name;
    out_ += emptyValue ? operation_.ifEmpty : "=";
  }

  void appendEncoded(std::string_view text) {
    out_ += operation_.allowReserved ? urlEncodeKeepingReserved(text) : urlEncode(text);
  }

  // The first maxLength characters (code points, not bytes) of text.
  static std::string_view prefix(std::string_view text, std::size_t maxLength) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Only bytes that start a character are counted, and the cut falls before the first one
      // beyond the limit. With a limit of 1, the bytes C3 A9 61 are cut at index 2, keeping the
      // two-byte character whole.
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == maxLength) return text.substr(0, i);
    }
    return text;
  }

  std::string& out_;
  const Operation& operation_;
  bool started_ = false;
};

}  // namespace

UriTemplate::UriTemplate(std::string_view text) { Parser(text).parse(literals_, expressions_); }

std::string UriTemplate::expand(const UriTemplateValues& values) const {
  std::string out;
  for (std::size_t i = 0; i < literals_.size(); ++i) {
    out += literals_[i];
    if (i == expressions_.size()) break;
    // Expander keeps a reference to this, so it must be a named local that outlives the expander.
    const auto operation = operationOf(expressions_[i].operation);
    Expander expander(out, operation);
    for (const auto& variable : expressions_[i].variables) {
      if (const auto found = values.find(variable.name); found != values.end()) expander.expand(variable, found->second);
    }
  }
  return out;
}

}  // namespace zarvane
