/*
 * Turns a schema into an example value: each call points the one kept generator at the schema,
 * restarts it from a fixed seed, then generates.
 */
#include "openapi_generator_doc_html/src/example_values.h"

#include <cstdint>

#include "fake_data/src/fake_data.h"
#include "jv/src/jv.h"
#include "jv_generator/src/configuration.h"
#include "jv_generator/src/generator.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

constexpr std::uint32_t kSampleSeed = 1;

}  // namespace

ExampleValues::ExampleValues() : generator_(std::make_unique<jv_generator::Generator>()) {
  // A reader learns more from one item than from an empty array.
  generator_->configuration().setItemCountRange(1, 1);
}

// Defined here because unique_ptr needs the complete Generator to delete it, and the header only
// forward-declares it.
ExampleValues::~ExampleValues() = default;

std::unique_ptr<jv::JV> ExampleValues::of(const openapi::Schema* schema) {
  // Named so that it lives until generate() has returned; an unnamed temporary would end with this
  // statement.
  const fake_data::Reproducible sameTexts(kSampleSeed);
  generator_->setSchema(schema);
  generator_->restart(kSampleSeed);
  return generator_->generate();
}

}  // namespace zarvane::openapi_generator::doc_html
