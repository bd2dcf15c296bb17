#include "jv/src/yaml_plain_scalar.h"

#include "number/src/number_text_forms.h"

namespace zarvane::jv::yaml {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Advances past a run of digits; returns whether there was at least one.
bool skipDigits(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return at > begin;
}

// The exponent after "e" or "E": a sign followed by optional digits, or digits.
bool isExponentTail(std::string_view text, std::size_t at) {
  if (at == text.size()) return false;
  if (text[at] == '+' || text[at] == '-') {
    ++at;
    skipDigits(text, at);
    return at == text.size();
  }
  return skipDigits(text, at) && at == text.size();
}

// The grammar of number::Number's parser: [+-] digits [. [digits [e|E exponent]]] or
// [+-] digits e|E exponent, where "1." and "1e+" are numbers too.
bool hasNumberGrammar(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (!skipDigits(text, at)) return false;
  if (at == text.size()) return true;
  if (text[at] == 'e' || text[at] == 'E') return isExponentTail(text, at + 1);
  if (text[at] != '.') return false;
  ++at;
  if (at == text.size()) return true;
  if (!skipDigits(text, at)) return false;
  if (at == text.size()) return true;
  if (text[at] == 'e' || text[at] == 'E') return isExponentTail(text, at + 1);
  return false;
}

}  // namespace

PlainScalarKind classifyPlainScalar(std::string_view text) {
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL") return PlainScalarKind::Null;
  if (plainBoolean(text)) return PlainScalarKind::Boolean;
  if (hasNumberGrammar(text) || number::completedFloatText(text)) return PlainScalarKind::Number;
  return PlainScalarKind::String;
}

std::optional<bool> plainBoolean(std::string_view text) {
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  return std::nullopt;
}

bool isMergeKey(std::string_view plainKey) { return plainKey == "<<"; }

}  // namespace zarvane::jv::yaml
