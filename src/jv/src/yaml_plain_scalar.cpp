/*
 * Sorts unquoted YAML scalars into kinds by comparing the whole text, case included, so "Null" is
 * null while "nULL" is not.
 */
#include "jv/src/yaml_plain_scalar.h"

#include "number/src/number_text_forms.h"

namespace zarvane::jv::yaml {

PlainScalarKind classifyPlainScalar(std::string_view text) {
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL") return PlainScalarKind::Null;
  if (plainBoolean(text)) return PlainScalarKind::Boolean;
  if (number::isCoreSchemaNumberText(text)) return PlainScalarKind::Number;
  return PlainScalarKind::String;
}

std::optional<bool> plainBoolean(std::string_view text) {
  // Only these three spellings of each value count: "yes" or "tRUE" gives nullopt, and
  // classifyPlainScalar goes on to its number test.
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  return std::nullopt;
}

bool isMergeKey(std::string_view plainKey) { return plainKey == "<<"; }

}  // namespace zarvane::jv::yaml
