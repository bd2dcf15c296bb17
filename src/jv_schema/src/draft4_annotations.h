#pragma once
#include <memory>
#include <string>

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

}  // namespace zarvane::jv::schema::draft4
