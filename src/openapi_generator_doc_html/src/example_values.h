#pragma once
#include <memory>

namespace zarvane::jv {
class JV;
}
namespace zarvane::jv_generator {
class Generator;
}
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::openapi_generator::doc_html {

// The generated values of a run's examples. One generator serves them all, so that what the
// document's schemas share (their parts and compiled checks) is built once per run, however
// many operations show them; each value starts from the same seed, so that two runs write the
// same site.
class ExampleValues {
 public:
  ExampleValues();
  ~ExampleValues();
  ExampleValues(const ExampleValues&) = delete;
  ExampleValues& operator=(const ExampleValues&) = delete;

  // The generator's SchemaError (a NodeError) where no value can be made.
  std::unique_ptr<jv::JV> of(const openapi::Schema* schema);

 private:
  std::unique_ptr<jv_generator::Generator> generator_;
};

}  // namespace zarvane::openapi_generator::doc_html
