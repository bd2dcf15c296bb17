#pragma once
#include <memory>
#include <vector>

#include "jv_generator/src/context.h"

namespace zarvane::jv_generator {

// A copy of one of the values (held by the document's schemas); SchemaError "Schema must
// have at least one enum value" without any.
class EnumPart : public GenBase {
 public:
  explicit EnumPart(std::vector<const jv::JV*> values);
  void generate(Context& context, jv::JV& value) override;

 private:
  std::vector<const jv::JV*> values_;
};

// The value of one of the parts of a schema that lists several types.
class MultiTypePart : public GenBase {
 public:
  explicit MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts);
  void generate(Context& context, jv::JV& value) override;

 private:
  std::vector<std::unique_ptr<GenBase>> parts_;
};

class SampleCheck;

// The value of one of the alternatives, made from its target: the alternative joined to
// the keywords beside it. When exactly one may fit (exclusive, as for oneOf), a value that
// another alternative accepts too is made again, from the next alternative in turn, at
// most four times per alternative; the last value stands when none fits alone.
class OneOfPart : public GenBase {
 public:
  OneOfPart(std::vector<const openapi::Schema*> alternatives, std::vector<const openapi::Schema*> targets,
            bool exclusive);
  ~OneOfPart() override;
  void generate(Context& context, jv::JV& value) override;

 private:
  // Whether an alternative other than the one at index accepts the value.
  bool fitsAnother(std::size_t index, const jv::JV& value);

  std::vector<const openapi::Schema*> schemas_;
  std::vector<const openapi::Schema*> targets_;
  bool exclusive_;
  // The validator of each alternative, compiled when a value first needs it.
  std::vector<std::unique_ptr<SampleCheck>> checks_;
};

}  // namespace zarvane::jv_generator
