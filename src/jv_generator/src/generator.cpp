#include "jv_generator/src/generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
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
// Values nest no deeper: past it a schema demands itself (through required properties or
// non-empty arrays), so that no finite value fits it, or it demands more nesting than a
// sample value holds.
constexpr std::uint32_t kDeepestNesting = 64;
// Draws of one value that fail while writing before the schema counts as one no value fits.
constexpr int kDraws = 20;
// Searches for a value, each with its own budget, once the schema gave one.
constexpr int kSearchesAfterAValue = 8;
// The search for one value, all its draws and mending, takes at most this many steps (parts
// written and schemas checked) and as many again for each schema reached: a value of an
// ordinary schema takes a small part of it, while layered alternatives, which may be written
// and checked once per path through them, are refused within seconds.
constexpr std::uint64_t kLeastSearchSteps = std::uint64_t{1} << 20;
constexpr std::uint64_t kSearchStepsPerSchema = 512;
// What building the part of a joint schema costs, counted in steps.
constexpr std::uint64_t kStepsPerJointPart = 64;

}  // namespace

void Generator::Impl::generate(const openapi::Schema* schema, jv::JV& value) { write(schema, value, false); }

void Generator::Impl::write(const openapi::Schema* schema, jv::JV& value, bool optional, std::optional<Edge> edge) {
  if (!schema) {
    // Anything fits; an optional value is still noted as a drawn place, so that a check that
    // refuses it (by an "unevaluatedProperties": false, say) has it left out.
    if (optional && &value != writingValue) drawn.push_back({&value, nullptr, true, depth});
    generateTruthy(value);
    return;
  }
  GenBase* const part = partOf(schema);
  // Only a schema that accepts no value has no part; of a joint schema, a member accepts none.
  if (!part) {
    const openapi::Schema* refusing = schema;
    if (const auto* members = joints.membersOf(schema)) {
      refusing = *std::ranges::find_if(*members, [](const openapi::Schema* member) { return member->isFalsy(); });
    }
    throw noValueError(*refusing);
  }
  if (depth >= kDeepestNesting) throw tooDeep(schema);
  const std::uint32_t depthHere = depth;
  const std::uint64_t roomHere = room();
  // A value at an edge is drawn by another rule, so refusals of ordinary draws say nothing of it.
  if (const auto known = refusals.find(schema);
      !edge && known != refusals.end() && depthHere >= known->second.depth && roomHere <= known->second.room) {
    throw known->second.error;
  }
  if (&value != writingValue) drawn.push_back({&value, schema, optional, depth});
  nesting.push_back({schema, optional});
  // Put back however the part ends.
  struct Restore {
    Impl& impl;
    const jv::JV* outerValue;
    ~Restore() {
      --impl.depth;
      impl.nesting.pop_back();
      impl.writingValue = outerValue;
    }
  } restore{*this, writingValue};
  writingValue = &value;
  ++depth;
  // A value of a large schema takes a while: a signal is heeded at every schema it reaches.
  throwIfInterrupted();
  try {
    spend(1);
    checks.steps().take();
    if (edge) {
      part->generateEdge(*this, value, *edge);
    } else {
      part->generate(*this, value);
    }
  } catch (const SchemaError& error) {
    // A part that finds out only while writing that no value fits names no schema: its own.
    SchemaError placed = error.node() ? error : SchemaError(error.what(), joints.named(schema), error.member());
    if (checks.steps().spent()) {
      // However the parts above take it, the search ran out of steps: told where it did.
      if (!spentAt) spentAt.emplace(placed);
      grown = true;
      throw *spentAt;
    }
    if (!edge && !grown) refusals.insert_or_assign(schema, Refusal{placed, depthHere, roomHere});
    throw placed;
  } catch (const std::bad_alloc&) {
    grown = true;
    throw SchemaError("Not enough memory to write a value of the schema", joints.named(schema));
  }
}

void Generator::Impl::generateTruthy(jv::JV& value) {
  spend(1);
  value.setNumericValue(std::int64_t{42});
}

SchemaError Generator::Impl::tooDeep(const openapi::Schema* schema) const {
  // Past the nesting limit nothing optional is written: a schema met twice since the last
  // optional value is one that demands itself.
  const auto demanded = std::ranges::find_if(nesting.rbegin(), nesting.rend(), &Writing::optional).base();
  std::vector<const openapi::Schema*> chain;
  for (auto each = demanded; each != nesting.end(); ++each) chain.push_back(each->schema);
  chain.push_back(schema);
  std::ranges::sort(chain);
  const bool cycle = std::ranges::adjacent_find(chain) != chain.end();
  // The error names the container that tried to nest one level too deep.
  const openapi::Schema* container = nesting.empty() ? nullptr : nesting.back().schema;
  if (cycle) {
    return SchemaError(fmt::format("Values nest deeper than {} levels: the schema demands itself through required "
                                   "properties or non-empty arrays, so no finite value fits it",
                                   kDeepestNesting),
                       container);
  }
  return SchemaError(fmt::format("The schema nests deeper than {} levels through required properties or non-empty "
                                 "arrays, deeper than a sample value may go",
                                 kDeepestNesting),
                     container);
}

void Generator::Impl::writeWithin(const openapi::Schema* schema, jv::JV& value, bool optional, std::uint64_t share) {
  struct Restore {
    std::uint64_t& limit;
    std::uint64_t outer;
    ~Restore() { limit = outer; }
  } restore{limit, limit};
  limit = spentSize + share;
  write(schema, value, optional);
}

bool Generator::Impl::generateOptional(const openapi::Schema* schema, jv::JV& value, std::uint64_t share) {
  // A member whose least value outgrows its share is not started: the room goes to the
  // members after it, so that one large linked object does not crowd out many small ones.
  share = std::min(share, room());
  if (leastSize(schema) > share) return false;
  try {
    writeWithin(schema, value, true, share);
  } catch (const SchemaError&) {
    if (grown) throw;
    return false;
  }
  return true;
}

void Generator::Impl::generateDemanded(const openapi::Schema* schema, jv::JV& value) {
  writeWithin(schema, value, false, 0);
}

bool Generator::Impl::generateEdge(const openapi::Schema* schema, jv::JV& value, Edge edge) {
  const GenBase* part = partOf(schema);
  if (!part || !part->hasEdges()) return false;
  write(schema, value, false, edge);
  return true;
}

std::uint64_t Generator::Impl::room() const {
  return depth > kNestingLimit || spentSize >= limit ? 0 : limit - spentSize;
}

std::uint64_t Generator::Impl::leastSize(const openapi::Schema* schema) {
  if (!schema) return 1;
  // A schema met again while its size is worked out is reached through itself: the least
  // value does not take that way.
  const auto [place, added] = leastSizes.try_emplace(schema, kUnbounded);
  if (!added) return place->second;
  GenBase* const part = partOf(schema);
  if (!part) return kUnbounded;
  // Worked out again when met less deep.
  if (sizingDepth >= kDeepestNesting) {
    leastSizes.erase(schema);
    return kUnbounded;
  }
  ++sizingDepth;
  const std::uint64_t size = part->leastSize(*this);
  --sizingDepth;
  leastSizes[schema] = size;
  return size;
}

bool Generator::Impl::fitsWithin(const openapi::Schema* schema, std::uint64_t room) {
  // A size known already, or none to work out, tells at once.
  GenBase* const part =
      schema && !leastSizes.contains(schema) && sizingDepth < kDeepestNesting ? partOf(schema) : nullptr;
  if (!part) return leastSize(schema) <= room;
  // Met again while this search runs, the schema counts as unbounded, as leastSize has it.
  leastSizes.emplace(schema, kUnbounded);
  ++sizingDepth;
  const std::optional<bool> fits = part->fitsWithin(*this, room);
  --sizingDepth;
  leastSizes.erase(schema);
  return fits ? *fits : leastSize(schema) <= room;
}

GenBase* Generator::Impl::partOf(const openapi::Schema* schema) {
  auto found = parts.find(schema);
  if (found == parts.end() && unbuilt.contains(schema)) {
    // Joint schemas are built along the paths a search takes through alternatives.
    checks.steps().take(kStepsPerJointPart);
    unbuilt.erase(schema);
    GenFactory(parts, joints, unbuilt, checks.selfReachingUnions(), config).buildJoint(schema);
    found = parts.find(schema);
  }
  return found == parts.end() ? nullptr : found->second.get();
}

void Generator::Impl::spend(std::uint64_t size) {
  spentSize += size;
  if (spentSize <= kLargestValueSize) return;
  grown = true;
  throw SchemaError(fmt::format("A value of the schema outgrows {} values and characters: the schema demands more "
                                "than a sample value holds",
                                kLargestValueSize));
}

void Generator::Impl::expectDistinct(const openapi::Schema* schema, std::uint64_t count) {
  if (GenBase* part = partOf(schema)) part->expectDistinct(count);
}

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
  impl_->check = nullptr;
  impl_->gaveValue = false;
  impl_->leastSizes.clear();
  GenFactory factory(impl_->parts, impl_->joints, impl_->unbuilt, impl_->checks.selfReachingUnions(), impl_->config);
  try {
    openapi::NodeVisitor(factory).visit(schema);
  } catch (...) {
    // A schema with a part is taken to have parts for all it reaches: a walk cut short
    // leaves none.
    impl_->parts.clear();
    impl_->unbuilt.clear();
    impl_->schema = nullptr;
    throw;
  }
  // A schema that itself fits no value is told at once; one of its subschemas only when a
  // value needs it, since another alternative may serve or an optional property go.
  const auto found = impl_->parts.find(schema);
  if (found == impl_->parts.end()) return;
  if (const auto* refused = dynamic_cast<const RefusedPart*>(found->second.get())) throw refused->reason();
}

void Generator::restart(std::uint32_t seed) { impl_->engine.seed(seed); }

const openapi::Schema* Generator::schema() const { return impl_->schema; }
const Configuration& Generator::configuration() const { return impl_->config; }
Configuration& Generator::configuration() { return impl_->config; }

// Every value is judged by the validator before it is handed out; the parts it refuses are
// drawn again where they were drawn (see mend), so that a run never hands out a value its
// schema refuses and one unlucky leaf does not sink a wide value. A schema that gave a value
// has values: a later search that fails (its draws unmended, or its budget spent) is made
// afresh, so that asking for more values never turns such a schema into a refusal.
std::unique_ptr<jv::JV> Generator::generate() {
  for (int search = 1;; ++search) {
    try {
      std::unique_ptr<jv::JV> value = searchValue();
      impl_->gaveValue = true;
      return value;
    } catch (const SchemaError&) {
      if (!impl_->gaveValue || search == kSearchesAfterAValue) throw;
    }
  }
}

std::unique_ptr<jv::JV> Generator::searchValue() {
  const openapi::Schema* schema = impl_->schema;
  if (schema && !impl_->check) {
    try {
      impl_->check = &impl_->checks.of(schema);
    } catch (const Interrupted&) {
      throw;
    } catch (const std::exception& error) {
      // No value is handed out unchecked.
      throw SchemaError(fmt::format("The schema cannot be compiled to check its values: {}", error.what()), schema);
    }
  }
  // A search that spent its budget may have left sizes being worked out unfinished.
  if (impl_->checks.steps().spent()) impl_->leastSizes.clear();
  impl_->sizingDepth = 0;
  impl_->spentAt.reset();
  impl_->checks.steps().reset(kLeastSearchSteps + kSearchStepsPerSchema * impl_->parts.size());
  std::optional<SchemaError> refusal;
  // A draw that fails while writing (an alternative or a bound no value fits) starts again.
  for (int draw = 0; draw < kDraws; ++draw) {
    auto value = std::make_unique<jv::JV>();
    impl_->depth = 0;
    impl_->spentSize = 0;
    impl_->limit = impl_->config.maxValueSize;
    impl_->grown = false;
    impl_->writingValue = nullptr;
    impl_->drawn.clear();
    impl_->refusals.clear();
    try {
      impl_->write(schema, *value, false);
    } catch (const SchemaError& error) {
      if (impl_->grown) throw;
      refusal.emplace(error);
      continue;
    }
    if (!schema || impl_->mend(*value, refusal)) return value;
    throw *refusal;
  }
  throw *refusal;
}

}  // namespace zarvane::jv_generator
