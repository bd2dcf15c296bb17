#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jv_generator/src/no_value_reason.h"
#include "jv_generator/src/search_steps.h"

namespace zarvane::jv {
class JV;
namespace schema {
class JVSchema;
class JVValidationResult;
}
}  // namespace zarvane::jv
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Checks sample values against their schema with the JSON Schema validator, formats
// asserted rather than only annotated. A view of a check its SampleChecks compiled.
class SampleCheck {
 public:
  // Each schema the check applies takes a step of the budget; SchemaError once it is spent.
  SampleCheck(const jv::schema::JVSchema& compiled, SearchSteps& steps) : compiled_(&compiled), steps_(&steps) {}

  // The validator's findings as "pointer: message" lines; empty when the value fits.
  std::vector<std::string> problems(const jv::JV& value) const;
  // Where and why the schema refuses a value: the innermost part of the value that fails a
  // keyword, and a text naming the keyword and where in the value it stands.
  struct Miss {
    const jv::JV* at;
    std::string why;
  };
  // None when the value fits.
  std::optional<Miss> miss(const jv::JV& value) const;

 private:
  // Validates the value within the budget's steps.
  void validate(const jv::JV& value, jv::schema::JVValidationResult& result) const;

  const jv::schema::JVSchema* compiled_;
  SearchSteps* steps_;
};

// The checks of the schemas whose values a run makes. Each schema asked for, and each schema
// those reach through a reference, is written as a member of one JSON Schema document with
// references kept as references, and compiled into it once per run when a check or a value
// first reaches it, however many checks do: what a run holds grows with the schemas its
// values reach, not with the checks it asks for. The schemas must outlive it.
class SampleChecks {
 public:
  SampleChecks();
  ~SampleChecks();
  SampleChecks(const SampleChecks&) = delete;
  SampleChecks& operator=(const SampleChecks&) = delete;

  // The check of the schema's values. The formats whose texts the generator builds itself
  // are not asserted again in the items and properties below the schema's own keywords, which
  // spares most of the check's time (their parts are tested to give valid texts); beneath
  // alternatives, written in place or through references, every format tells values apart.
  const SampleCheck& of(const openapi::Schema* schema);
  // The check with every format asserted, for telling alternatives apart and judging names.
  const SampleCheck& assertingFormatsOf(const openapi::Schema* schema);
  // Both raise what the validator cannot compile of the schema, at every call; a schema it
  // reaches that cannot be compiled is an issue of the values that reach it.

  // The budget every check takes its steps from.
  SearchSteps& steps() { return steps_; }

  // The unions whose checks never end: each check has them refuse every value at once,
  // the verdict the validator's nesting limit reaches only after trying each path.
  SelfReachingUnions& selfReachingUnions() { return selfReaching_; }

 private:
  class Document;

  SearchSteps steps_;
  SelfReachingUnions selfReaching_;
  // Made at its first check, since many runs need none.
  std::unique_ptr<Document> document_;
};

}  // namespace zarvane::jv_generator
