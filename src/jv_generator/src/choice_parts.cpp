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

MergePart::MergePart(std::vector<std::unique_ptr<GenBase>> parts) : parts_(std::move(parts)) {
  if (parts_.empty()) throw SchemaError("Empty list of parts to merge");
}

namespace {

// The kind of value a schema's type keyword sees: integers apart from other numbers.
int typeRank(const jv::JV& value) {
  if (value.type() == jv::JV::Type::Number && value.isInteger()) return -1;
  return static_cast<int>(value.type());
}

// Generated values nest no deeper than the generator's limit, which bounds this walk.
// A later member of another kind replaces an earlier one (an integer a number, a string a
// null: the later schema refines the type); one of the same kind keeps the earlier value,
// which an earlier format or enum made the more specific.
void mergeObject(jv::JV& target, const jv::JV& source) {
  for (const auto& [name, member] : source.object()) {
    jv::JV* existing = target.property(name);
    if (!existing) {
      target.setProperty(name, member->clone());
    } else if (existing->type() == jv::JV::Type::Object && member->type() == jv::JV::Type::Object) {
      mergeObject(*existing, *member);
    } else if (typeRank(*existing) != typeRank(*member)) {
      member->cloneTo(*existing);
    }
  }
}

}  // namespace

void MergePart::generate(Context& context, jv::JV& value) {
  parts_.front()->generate(context, value);
  for (std::size_t i = 1; i < parts_.size(); ++i) {
    jv::JV addition;
    parts_[i]->generate(context, addition);
    if (value.type() == jv::JV::Type::Object && addition.type() == jv::JV::Type::Object) mergeObject(value, addition);
  }
}

}  // namespace zarvane::jv_generator
