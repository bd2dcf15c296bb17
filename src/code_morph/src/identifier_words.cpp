/*
 * Replaces separators with spaces, leaves the joining to the foundation's case functions, then
 * repairs the front of the result.
 */
#include "code_morph/src/identifier_words.h"

#include "foundation/src/ascii.h"
#include "foundation/src/naming_convention.h"

namespace zarvane::code_morph::base {

std::string identifierFromWords(std::string_view text, WordCase wordCase) {
  std::string words(text);
  for (char& c : words) {
    if (!ascii::isLetterOrDigit(c)) c = ' ';
  }
  auto result = wordCase == WordCase::Camel ? toCamelCase(words) : toPascalCase(words);
  // Checked after joining, since a digit can reach the front only then: "-1" becomes "_1".
  if (!result.empty() && ascii::isDigit(result.front())) result.insert(0, 1, '_');
  return result;
}

}  // namespace zarvane::code_morph::base
