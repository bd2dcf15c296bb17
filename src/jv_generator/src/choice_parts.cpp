#include "jv_generator/src/choice_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "jv/src/jv.h"
#include "jv_generator/src/merged_schema.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

EnumPart::EnumPart(std::vector<const jv::JV*> values) : values_(std::move(values)), weights_(values_.size()) {
  if (values_.empty()) throw SchemaError("Schema must have at least one enum value");
}

void EnumPart::generate(Context& context, jv::JV& value) {
  values_.at(weights_.choose(context.random()))->cloneTo(value);
}

MultiTypePart::MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts)
    : parts_(std::move(parts)), weights_(parts_.size()) {
  if (parts_.empty()) throw SchemaError("Empty list of alternatives for multi-type part");
}

void MultiTypePart::generate(Context& context, jv::JV& value) {
  parts_[weights_.choose(context.random())]->generate(context, value);
}

OneOfPart::OneOfPart(std::vector<const openapi::Schema*> alternatives, std::vector<const openapi::Schema*> targets,
                     bool exclusive, const std::vector<std::string_view>& required)
    : schemas_(std::move(alternatives)), targets_(std::move(targets)), exclusive_(exclusive) {
  if (schemas_.empty()) throw SchemaError("Empty list of alternatives for oneOf");
  if (!exclusive_) return;
  checks_.resize(schemas_.size());
  leftOut_.resize(schemas_.size());
  const auto requiredBy = [&](std::size_t index, const std::string& name) {
    return std::ranges::find(schemas_[index]->required(), name) != schemas_[index]->required().end();
  };
  for (std::size_t index = 0; index < schemas_.size(); ++index) {
    for (std::size_t other = 0; other < schemas_.size(); ++other) {
      if (other == index) continue;
      for (const std::string& name : schemas_[other]->required()) {
        if (requiredBy(index, name) || std::ranges::find(required, name) != required.end() ||
            std::ranges::find(leftOut_[index], name) != leftOut_[index].end()) {
          continue;
        }
        leftOut_[index].push_back(name);
      }
    }
  }
}

OneOfPart::~OneOfPart() = default;

void OneOfPart::generate(Context& context, jv::JV& value) {
  const std::size_t first = context.random()() % schemas_.size();
  const std::size_t tries = exclusive_ && schemas_.size() > 1 ? 4 * schemas_.size() : 1;
  for (std::size_t attempt = 0; attempt < tries; ++attempt) {
    const std::size_t index = (first + attempt) % schemas_.size();
    context.generate(targets_[index], value);
    if (!exclusive_) return;
    if (value.type() == jv::JV::Type::Object) {
      for (const std::string& name : leftOut_[index]) value.removeProperty(name);
    }
    if (!fitsAnother(index, value)) return;
  }
  if (schemas_.size() > 1) {
    throw SchemaError(fmt::format("No value found that fits exactly one of the {} oneOf alternatives in {} tries: "
                                  "values of one fit another too",
                                  schemas_.size(), tries));
  }
}

namespace {

// What the alternative's own type and required list rule out without its validator.
bool plainlyRejects(const openapi::Schema& schema, const jv::JV& value) {
  if (schema.typeCount() > 0 && !valueTypeIn(value, typeBits(schema))) return true;
  return value.type() == jv::JV::Type::Object &&
         std::ranges::any_of(schema.required(), [&value](const std::string& name) { return !value.hasProperty(name); });
}

}  // namespace

bool OneOfPart::fitsAnother(std::size_t index, const jv::JV& value) {
  for (std::size_t other = 0; other < schemas_.size(); ++other) {
    if (other == index || plainlyRejects(*schemas_[other], value)) continue;
    if (!checks_[other]) checks_[other] = std::make_unique<SampleCheck>(schemas_[other]);
    if (checks_[other]->problems(value).empty()) return true;
  }
  return false;
}

}  // namespace zarvane::jv_generator
