#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zarvane::jv {
class JV;
class JVDoc;
namespace schema {
class JVSchema;
}
}  // namespace zarvane::jv
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Checks sample values against their schema with the JSON Schema validator: the schema is
// written as a standalone JSON Schema (references inlined, or, for schemas that link to
// many others, each written once and referred to) and compiled once, with formats asserted
// rather than only annotated.
class SampleCheck {
 public:
  // `trustBuiltFormats`: the formats whose texts the generator builds itself are not
  // asserted again, which spares most of the check's time (their parts are tested to give
  // valid texts).
  explicit SampleCheck(const openapi::Schema* schema, bool trustBuiltFormats = false);
  ~SampleCheck();
  SampleCheck(const SampleCheck&) = delete;
  SampleCheck& operator=(const SampleCheck&) = delete;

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
  std::unique_ptr<jv::JVDoc> schemaText_;
  std::unique_ptr<jv::schema::JVSchema> compiled_;
};

// The checks (built formats trusted) of the schemas whose values a run makes, each compiled
// at its first use, for the generators that make values of the same schemas one after
// another. The schemas must outlive it.
class SampleChecks {
 public:
  SampleChecks();
  ~SampleChecks();
  SampleChecks(const SampleChecks&) = delete;
  SampleChecks& operator=(const SampleChecks&) = delete;

  const SampleCheck& of(const openapi::Schema* schema);

 private:
  std::unordered_map<const openapi::Schema*, std::unique_ptr<SampleCheck>> checks_;
};

}  // namespace zarvane::jv_generator
