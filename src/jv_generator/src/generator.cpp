#include "jv_generator/src/generator.h"

#include <fmt/format.h>

#include <algorithm>

#include "jv/src/jv.h"
#include "jv_generator/src/gen_factory.h"
#include "jv_generator/src/generator_impl.h"
#include "jv_generator/src/no_value_reason.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {
namespace {

// Beyond this depth containers write only what their schema demands, which ends every
// schema that reaches itself through optional properties or possibly empty arrays.
constexpr std::uint32_t kNestingLimit = 6;
// A schema that still nests deeper demands itself (through required properties or
// non-empty arrays): no finite value fits it.
constexpr std::uint32_t kDeepestNesting = 64;

}  // namespace

void Generator::Impl::generate(const openapi::Schema* schema, jv::JV& value) {
  if (!schema) {
    generateTruthy(value);
    return;
  }
  const auto found = parts.find(schema);
  // Only a schema that accepts no value has no part; of a joint schema, a member accepts none.
  if (found == parts.end()) {
    const openapi::Schema* refusing = schema;
    if (const auto* members = joints.membersOf(schema)) {
      refusing = *std::ranges::find_if(*members, [](const openapi::Schema* member) { return member->isFalsy(); });
    }
    throw SchemaError(noValueReason(*refusing), refusing);
  }
  // The error names the container that tried to nest one level too deep.
  if (depth >= kDeepestNesting) {
    throw SchemaError(fmt::format("Values nest deeper than {} levels: the schema demands itself through required "
                                  "properties or non-empty arrays, so no finite value fits it",
                                  kDeepestNesting),
                      writing);
  }
  const openapi::Schema* outer = writing;
  writing = schema;
  ++depth;
  try {
    found->second->generate(*this, value);
  } catch (const SchemaError& error) {
    --depth;
    writing = outer;
    // A part that finds out only while writing that no value fits names no schema: its own.
    if (error.node()) throw;
    throw SchemaError(error.what(), joints.named(schema));
  } catch (...) {
    --depth;
    writing = outer;
    throw;
  }
  --depth;
  writing = outer;
}

void Generator::Impl::generateTruthy(jv::JV& value) { value.setNumericValue(std::int64_t{42}); }

bool Generator::Impl::pastNestingLimit() const { return depth > kNestingLimit; }

Generator::Generator() : impl_(std::make_unique<Impl>()) {}
Generator::Generator(const openapi::Schema* schema) : Generator() { setSchema(schema); }
Generator::Generator(std::uint32_t seed) : Generator() { impl_->engine.seed(seed); }
Generator::Generator(const openapi::Schema* schema, std::uint32_t seed) : Generator(schema) {
  impl_->engine.seed(seed);
}
Generator::~Generator() = default;

void Generator::setSchema(const openapi::Schema* schema) {
  if (schema == impl_->schema) return;
  impl_->schema = schema;
  GenFactory factory(impl_->parts, impl_->joints, impl_->config);
  openapi::NodeVisitor(factory).visit(schema);
}

const openapi::Schema* Generator::schema() const { return impl_->schema; }
const Configuration& Generator::configuration() const { return impl_->config; }
Configuration& Generator::configuration() { return impl_->config; }

std::unique_ptr<jv::JV> Generator::generate() {
  auto value = std::make_unique<jv::JV>();
  impl_->depth = 0;
  impl_->generate(impl_->schema, *value);
  return value;
}

}  // namespace zarvane::jv_generator
