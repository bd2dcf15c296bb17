#include "jv_schema/src/draft4_annotations.h"

namespace zarvane::jv::schema::draft4 {

void TitleAnnotation::set(JVValidationResult& result, const JV* value, const std::string& title) {
  result.addAnnotation(value, "title", std::make_unique<TitleAnnotation>(title));
}

bool TitleKeyword::validate(const JV* value, JVValidationResult& result) const {
  TitleAnnotation::set(result, value, title);
  return true;
}

}  // namespace zarvane::jv::schema::draft4
