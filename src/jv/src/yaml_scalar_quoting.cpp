#include "jv/src/yaml_scalar_quoting.h"

#include <algorithm>
#include <array>

#include "foundation/src/ascii.h"
#include "foundation/src/strings.h"
#include "jv/src/yaml_plain_scalar.h"
#include "jv/src/yaml_writer.h"

namespace zarvane::jv::yaml {

namespace {

bool isDigitOrUnderscore(char c) { return ascii::isDigit(c) || c == '_'; }

// Advances past digits and underscores (YAML 1.1 allows "1_000"); whether it moved.
bool skipDigitGroups(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  while (at < text.size() && isDigitOrUnderscore(text[at])) ++at;
  return at > begin;
}

// Decimal integers and floats of YAML 1.1 and the YAML 1.2 core schema, loosely: digit
// groups with at most one point, then an exponent with or without its sign or digits.
// Wider than either grammar, which only costs a pair of quotes.
bool isDecimalNumber(std::string_view body) {
  std::size_t at = 0;
  bool digits = skipDigitGroups(body, at);
  if (at < body.size() && body[at] == '.') {
    ++at;
    digits = skipDigitGroups(body, at) || digits;
  }
  if (!digits) return false;
  if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
    ++at;
    if (at < body.size() && (body[at] == '+' || body[at] == '-')) ++at;
    while (at < body.size() && ascii::isDigit(body[at])) ++at;
  }
  return at == body.size();
}

// Base 60 numbers of YAML 1.1: "12:30" is 750 and "1:20:30.5" a float to PyYAML.
bool isSexagesimalNumber(std::string_view body) {
  std::size_t at = 0;
  if (!skipDigitGroups(body, at)) return false;
  bool groups = false;
  while (at < body.size() && body[at] == ':') {
    ++at;
    if (!skipDigitGroups(body, at)) return false;
    groups = true;
  }
  if (at < body.size() && body[at] == '.') {
    ++at;
    skipDigitGroups(body, at);
  }
  return groups && at == body.size();
}

// "0x1F", "0o17", "0b101", with YAML 1.1's underscores.
bool isRadixInteger(std::string_view body) {
  if (body.size() < 3 || body[0] != '0') return false;
  std::string_view digits = body.substr(2);
  auto all = [&](auto isDigitOfBase) {
    return std::all_of(digits.begin(), digits.end(), [&](char c) { return c == '_' || isDigitOfBase(c); });
  };
  switch (body[1]) {
    case 'x': return all(ascii::isHexDigit);
    case 'o': return all([](char c) { return c >= '0' && c <= '7'; });
    case 'b': return all([](char c) { return c == '0' || c == '1'; });
    default: return false;
  }
}

// A date "2024-01-01" (also with one-digit month or day), alone or followed by a time:
// YAML 1.1 readers and js-yaml make a timestamp of it.
bool isTimestamp(std::string_view text) {
  std::size_t at = 0;
  auto digitRun = [&](std::size_t least, std::size_t most) {
    const std::size_t begin = at;
    while (at < text.size() && at - begin < most && ascii::isDigit(text[at])) ++at;
    return at - begin >= least;
  };
  if (!digitRun(4, 4) || at == text.size() || text[at++] != '-') return false;
  if (!digitRun(1, 2) || at == text.size() || text[at++] != '-') return false;
  if (!digitRun(1, 2)) return false;
  return at == text.size() || text[at] == 'T' || text[at] == 't' || text[at] == ' ' || text[at] == '\t';
}

// Texts starting with a digit, a sign or a point that some reader takes for a number or
// a time.
bool readsAsNumberOrTime(std::string_view text) {
  std::string_view body = text.front() == '+' || text.front() == '-' ? text.substr(1) : text;
  if (body.empty()) return false;
  if (body.front() == '.' && (asciiCompareNoCase(body, ".inf") == 0 || asciiCompareNoCase(body, ".nan") == 0)) {
    return true;
  }
  return isDecimalNumber(body) || isSexagesimalNumber(body) || isRadixInteger(body) || isTimestamp(text);
}

// Plain words that YAML 1.1 or the YAML 1.2 core schema read as null or booleans, in any
// letter case (the readers take three spellings of each; the others cost only quotes).
bool isReservedWord(std::string_view text) {
  static constexpr std::array<std::string_view, 7> words = {"true", "false", "null", "yes", "no", "on", "off"};
  if (text.size() > 5) return false;
  // Most texts starting with these letters are names ("name", "type"): words of another
  // length are not compared at all.
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
    return word.size() == text.size() && asciiCompareNoCase(text, word) == 0;
  });
}

}  // namespace

// Decided by the first byte, as most texts start with a letter that no typed form does.
bool mustDoubleQuote(std::string_view text) {
  if (text.empty()) return true;
  switch (text.front()) {
    case '#':  // a comment
    case '*':  // an alias
      return true;
    case '<': return isMergeKey(text);
    case '=': return text.size() == 1;  // the "value" type of YAML 1.1, which PyYAML cannot build
    case '~': return text.size() == 1;
    case '+':
    case '-':
    case '.':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return readsAsNumberOrTime(text) || classifyPlainScalar(text) != PlainScalarKind::String;
    case 'f': case 'F': case 'n': case 'N': case 'o': case 'O': case 't': case 'T': case 'y': case 'Y':
      return isReservedWord(text) || classifyPlainScalar(text) != PlainScalarKind::String;
    default: return false;
  }
}

}  // namespace zarvane::jv::yaml
