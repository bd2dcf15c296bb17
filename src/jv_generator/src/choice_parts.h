#pragma once
#include <memory>
#include <vector>

#include "jv_generator/src/context.h"

namespace zarvane::jv_generator {

// A copy of one of the schema's enum values; SchemaError "Schema must have at least one
// enum value" at the schema without any.
class EnumPart : public GenBase {
 public:
  explicit EnumPart(const openapi::Schema* schema);
  void generate(Context& context, jv::JV& value) override;

 private:
  const openapi::Schema* schema_;
};

// The value of one of the parts of a schema that lists several types.
class MultiTypePart : public GenBase {
 public:
  explicit MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts);
  void generate(Context& context, jv::JV& value) override;

 private:
  std::vector<std::unique_ptr<GenBase>> parts_;
};

// The value of one of the alternative schemas.
class OneOfPart : public GenBase {
 public:
  explicit OneOfPart(std::vector<const openapi::Schema*> schemas);
  void generate(Context& context, jv::JV& value) override;

 private:
  std::vector<const openapi::Schema*> schemas_;
};

// The value of the first part, with the members of the later parts' values merged in when
// they are objects too: a schema's own keywords joined by its allOf members and a chosen
// oneOf or anyOf alternative, which mostly extend or refine one object.
class MergePart : public GenBase {
 public:
  explicit MergePart(std::vector<std::unique_ptr<GenBase>> parts);
  void generate(Context& context, jv::JV& value) override;

 private:
  std::vector<std::unique_ptr<GenBase>> parts_;
};

}  // namespace zarvane::jv_generator
