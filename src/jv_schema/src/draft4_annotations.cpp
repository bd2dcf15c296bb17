/*
 * Attaches a schema's title to the validated value as an annotation, and checks the kinds of
 * schema members that are given no keyword object.
 */
#include "jv_schema/src/draft4_annotations.h"

#include <variant>

namespace zarvane::jv::schema::draft4 {

void TitleAnnotation::set(JVValidationResult& result, const JV* value, const std::string& title) {
  result.addAnnotation(value, "title", std::make_unique<TitleAnnotation>(title));
}

bool TitleKeyword::validate(const JV* value, JVValidationResult& result) const {
  TitleAnnotation::set(result, value, title);
  return true;
}

void checkMemberKinds(const JV* schemaObject, std::initializer_list<std::pair<const char*, JV::Type>> members) {
  for (const auto& [name, kind] : members) {
    const JV* member = schemaObject->property(name);
    // An absent member passes; the exception is for one present with another kind.
    if (member && kindOf(member) != kind) throw std::bad_variant_access();
  }
}

}  // namespace zarvane::jv::schema::draft4
