/*
 * Finds which value schemas apply to a property name, by searching it with each compiled pattern
 * in the order added. The lookup keeps "no pattern accepts the name" apart from "patterns accept
 * it but add no schema", because only the first lets the additional schema apply.
 */
#include "jv_generator/src/name_patterns.h"

#include "openapi/src/merged_schema.h"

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

std::optional<std::vector<const openapi::Schema*>> NamePatterns::schemasOf(std::string_view name) const {
  std::optional<std::vector<const openapi::Schema*>> schemas;
  for (const auto& [pattern, valueSchema] : patterns_) {
    bool known = true;
    try {
      if (!pattern.search(name)) continue;
    } catch (const PatternTooComplexError&) {
      // The name still counts as matched, which keeps it from falling through to the additional
      // schema.
      known = false;
    }
    if (!schemas) schemas.emplace();
    if (valueSchema && known) schemas->push_back(valueSchema);
  }
  return schemas;
}

const openapi::Schema* NamePatterns::valueSchemaOf(std::string_view name,
                                                   std::optional<const openapi::Schema*> described,
                                                   const openapi::Schema* additional,
                                                   openapi::JointSchemas& joints) const {
  std::optional<std::vector<const openapi::Schema*>> schemas;
  if (!patterns_.empty()) schemas = schemasOf(name);
  if (!schemas) return described.value_or(additional);
  // The property's own schema leads the list, ahead of those from patterns, which stay in the
  // order added.
  if (described) schemas->insert(schemas->begin(), *described);
  return joints.jointOfAll(*schemas);
}

}  // namespace zarvane::jv_generator
