#include "jv_generator/src/name_patterns.h"

namespace zarvane::jv_generator {

bool NamePatterns::add(std::string_view pattern, const openapi::Schema* valueSchema) {
  try {
    patterns_.emplace_back(EcmaScriptRegex(pattern), valueSchema);
    return true;
  } catch (const InvalidPatternError&) {
    unreadable_ = true;
    return false;
  }
}

std::optional<const openapi::Schema*> NamePatterns::schemaOf(std::string_view name) const {
  for (const auto& [pattern, valueSchema] : patterns_) {
    try {
      if (pattern.search(name)) return valueSchema;
    } catch (const PatternTooComplexError&) {
      return nullptr;
    }
  }
  return std::nullopt;
}

}  // namespace zarvane::jv_generator
