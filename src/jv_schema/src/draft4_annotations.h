#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft4 {

class TitleAnnotation : public JVAnnotation {
 public:
  explicit TitleAnnotation(std::string title) : title(std::move(title)) {}
  static void set(JVValidationResult& result, const JV* value, const std::string& title);

  std::string title;
};

// "title": checks nothing and leaves the title for the value.
class TitleKeyword : public UniformKeyword<TitleKeyword> {
 public:
  static constexpr const char* name = "title";
  TitleKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) : title(textOf(value)) {}
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::string title;
};

// The members that check nothing and are not compiled ("description", "examples",
// "$comment", "readOnly", ...) must still have their kinds: std::bad_variant_access otherwise.
void checkMemberKinds(const JV* schemaObject, std::initializer_list<std::pair<const char*, JV::Type>> members);

}  // namespace zarvane::jv::schema::draft4
