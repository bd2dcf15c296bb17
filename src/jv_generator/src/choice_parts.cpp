#include "jv_generator/src/choice_parts.h"

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

EnumPart::EnumPart(const openapi::Schema* schema) : schema_(schema) {
  if (schema->enumValues().empty()) throw SchemaError("Schema must have at least one enum value", schema);
}

void EnumPart::generate(Context& context, jv::JV& value) {
  const auto& values = schema_->enumValues();
  values.at(equalWeightChoice(context.random(), values.size()))->cloneTo(value);
}

MultiTypePart::MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts) : parts_(std::move(parts)) {
  if (parts_.empty()) throw SchemaError("Empty list of alternatives for multi-type part");
}

void MultiTypePart::generate(Context& context, jv::JV& value) {
  parts_[equalWeightChoice(context.random(), parts_.size())]->generate(context, value);
}

OneOfPart::OneOfPart(std::vector<const openapi::Schema*> schemas) : schemas_(std::move(schemas)) {
  if (schemas_.empty()) throw SchemaError("Empty list of alternatives for oneOf");
}

void OneOfPart::generate(Context& context, jv::JV& value) {
  context.generate(schemas_[context.random()() % schemas_.size()], value);
}

}  // namespace zarvane::jv_generator
