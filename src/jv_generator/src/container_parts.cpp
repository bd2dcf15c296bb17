/*
 * Writes arrays and objects member by member, asking the context to fill each one from its schema.
 * What the schema demands is written whatever the budget; the rest gets a share of the room left,
 * and a member that does not fit is added as a null placeholder first and then removed again.
 * Arrays may redraw an item to keep it distinct or to hold down the number that fit "contains".
 * Objects go from required properties to optional, extra and configured ones, each stage looking
 * at what the value already holds. The least sizes worked out here count as the writing does: one
 * for the container, plus its names and members.
 */
#include "jv_generator/src/container_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

namespace {

// Draws of one item before the items schema counts as out of new values.
constexpr int kDistinctTries = 16;

}  // namespace

ArrayPart::ArrayPart(const openapi::Schema* items, std::uint64_t min, std::uint64_t max, bool unique,
                     std::vector<const openapi::Schema*> prefix, ContainsItems contains)
    : items_(items), prefix_(std::move(prefix)), min_(min), max_(max), unique_(unique), contains_(contains) {
  // Checked once here, since generate draws its count from this range each time.
  if (max < min) throw SchemaError("Size range must be ordered", items);
}

// A null prefix entry still wins over `items_`: that position takes anything.
const openapi::Schema* ArrayPart::schemaAt(std::size_t position) const {
  return position < prefix_.size() ? prefix_[position] : items_;
}

bool ArrayPart::fill(Context& context, jv::JV& item, std::size_t position, std::uint64_t share) const {
  const openapi::Schema* schema = schemaAt(position);
  // Positions below `min_` ignore `share` and never give false; that is why generate can pass them
  // a share of 0 and treat a false as the end of the array.
  if (position >= min_) return context.generateOptional(schema, item, share);
  if (schema) {
    context.generate(schema, item);
  } else {
    context.generateTruthy(item);
  }
  return true;
}

bool ArrayPart::makeDistinct(Context& context, jv::JV& array, std::uint64_t share) {
  const std::size_t last = array.size() - 1;
  jv::JV& item = *array.at(last);
  // The item already in place is the first value compared, so at most 16 values are looked at. The
  // comparison stops at the first equal item.
  for (int attempt = 0; attempt < kDistinctTries; ++attempt) {
    bool repeated = false;
    for (std::size_t i = 0; i < last && !repeated; ++i) repeated = array.at(i)->equal(item);
    if (!repeated) return true;
    // With no schemas at all the items come out as 42, 43, 44: the one at index 2 is first written
    // as 42, equals the item at index 0, and becomes 42 + 2.
    if (!schemaAt(last)) {
      // Any value fits: the next integer past the largest so far is new.
      item.setNumericValue(static_cast<std::int64_t>(42 + last));
      return true;
    }
    if (!fill(context, item, last, share)) return false;
  }
  return false;
}

bool ArrayPart::keepToMostContained(Context& context, jv::JV& array, std::uint64_t share,
                                    std::uint64_t& matched) const {
  const std::size_t last = array.size() - 1;
  // Testing last >= first before subtracting keeps the unsigned difference from wrapping, and the
  // sum first + count is never formed.
  const bool builtToIt = last >= contains_.first && last - contains_.first < contains_.count;
  if (!contains_.most || builtToIt) {
    matched += builtToIt;
    return true;
  }
  const SampleCheck& fitsContains = context.sampleChecks().of(contains_.schema);
  // Items built to "contains" that are still to come have their places reserved. With first 1,
  // count 2 and maxContains 2, item 0 sees 0 + 2 < 2 fail and is redrawn until it does not fit.
  const std::uint64_t stillToBuild = last < contains_.first ? contains_.count : 0;
  jv::JV& item = *array.at(last);
  for (int attempt = 0; attempt < kDistinctTries; ++attempt) {
    if (!fitsContains.problems(item).empty()) return true;
    if (matched + stillToBuild < *contains_.most) {
      ++matched;
      return true;
    }
    if (!fill(context, item, last, share)) return false;
  }
  return false;
}

void ArrayPart::generate(Context& context, jv::JV& value) {
  value.clear();
  value.setArray();
  // Told before the first draw, and once for the life of the part, with `max_` as the largest
  // number of distinct items one array can need.
  if (unique_ && !told_ && items_) {
    context.expectDistinct(items_, max_);
    told_ = true;
  }
  const std::uint64_t count = uniformCount(context.random(), min_, max_);
  std::uint64_t matched = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    jv::JV& item = *value.addNull();
    // An even split over the items still to come, worked out afresh each time: room 300 with three
    // left gives 100, and what an item leaves unused goes to the later ones.
    const std::uint64_t share = i < min_ ? 0 : context.room() / (count - i);
    if (!fill(context, item, i, share)) {
      // Items the budget cannot hold, or no value fits, end an array that has its minimum.
      value.removeAt(i);
      return;
    }
    if (unique_ && !makeDistinct(context, value, share)) {
      if (i < min_) {
        throw SchemaError(fmt::format("Cannot make {} distinct items (uniqueItems): the items schema gave only {} "
                                      "different values in {} tries",
                                      min_, i, kDistinctTries));
      }
      value.removeAt(i);
      return;
    }
    if (!keepToMostContained(context, value, share, matched)) {
      if (i < min_) {
        throw SchemaError(fmt::format("Cannot keep to maxContains {}: the items schema gave only values that "
                                      "\"contains\" accepts in {} tries",
                                      *contains_.most, kDistinctTries));
      }
      value.removeAt(i);
      return;
    }
  }
}

std::uint64_t ArrayPart::leastSize(Context& context) {
  // Starts at 1 for the array itself, so three demanded items of size 1 make 4. The loop stops
  // once the sum is held at kUnbounded, which further items cannot change.
  std::uint64_t size = 1;
  for (std::uint64_t i = 0; i < min_ && size < kUnbounded; ++i) size = addSizes(size, context.leastSize(schemaAt(i)));
  return size;
}

ObjectPart::ObjectPart(NamedSchemas required, std::vector<OptionalProperty> optional, std::uint64_t lo,
                       std::uint64_t hi, std::uint64_t fewest, std::uint64_t most, NamedSchemas extra,
                       ConfiguredMembers configured)
    : required_(std::move(required)),
      extra_(std::move(extra)),
      optional_(std::move(optional)),
      lo_(lo),
      hi_(hi),
      fewest_(fewest),
      most_(most),
      configured_(std::move(configured)) {
  if (hi < lo) throw SchemaError("Min optional prop count must be less than or equal to max optional prop count");
  // Reads the field because the parameter has been moved from by now.
  if (hi > optional_.size()) {
    throw SchemaError("Max optional prop count must be less than or equal to the number of optional props");
  }
}

void ObjectPart::generate(Context& context, jv::JV& value) {
  value.clear();
  value.setObject();
  const auto demanded = [&](const std::string& name, const openapi::Schema* schema) {
    context.spend(name.size());
    context.generate(schema, *value.setNullProperty(name));
  };
  // Written within the share of the room it is given; one it cannot hold, or no value fits,
  // is left out.
  const auto optional = [&](const std::string& name, const openapi::Schema* schema, std::uint64_t share) {
    // The name is spent only once the value is written, so a property left out costs nothing for
    // its name.
    if (context.generateOptional(schema, *value.setNullProperty(name), share)) {
      context.spend(name.size());
      return true;
    }
    value.removeProperty(name);
    return false;
  };
  for (const auto& [name, schema] : required_) demanded(name, schema);
  const std::uint64_t wanted = uniformCount(context.random(), lo_, hi_);
  // Selection sampling: each property is taken with the chance still needed over still left.
  std::uint64_t toChoose = std::min<std::uint64_t>(wanted, optional_.size());
  std::uint64_t left = optional_.size();
  std::uint64_t written = 0;
  for (const auto& [name, schema, demands] : optional_) {
    if (toChoose == 0) break;
    // Written already, as one taken before demanded.
    if (value.hasProperty(name)) {
      // Its place in the list is used up all the same; it was counted towards the choice when it
      // was brought in.
      --left;
      continue;
    }
    // With 2 still to choose and 3 left, the draw is 0, 1 or 2 and takes the property two times in
    // three. Once as many are needed as are left, each is taken.
    if (uniformCount(context.random(), 0, left - 1) < toChoose) {
      NamedSchemas brought;
      std::ranges::copy_if(demands, std::back_inserter(brought),
                           [&value](const auto& each) { return !value.hasProperty(each.first); });
      const std::uint64_t taking = 1 + brought.size();
      // Those the count bounds demand are written whatever the budget; the others share the
      // room left among them, and one it cannot hold, or no value fits, is left out and
      // another taken in its stead.
      bool taken = written + taking <= most_;
      // The first comparison guards the unsigned subtraction. With `fewest_` 2, one written and
      // one left, this last property can no longer be skipped, so the budget is not asked.
      if (taken && fewest_ > written && fewest_ - written >= left) {
        demanded(name, schema);
      } else if (taken) {
        taken = optional(name, schema, context.room() / toChoose);
      }
      if (taken) {
        for (const auto& [broughtName, broughtSchema] : brought) demanded(broughtName, broughtSchema);
        written += taking;
        // A property may bring more than was still wanted: 1 to choose and 3 taken gives 0 here
        // instead of wrapping.
        toChoose -= std::min(toChoose, taking);
      }
    }
    --left;
  }
  for (const auto& [name, schema] : extra_) demanded(name, schema);
  if (configured_.spare.empty()) return;
  // This is a count of the whole object: with 2 members written and 5 drawn, up to 3 spare ones
  // are added. The break below also keeps the divisor of the share above zero.
  const std::uint64_t count = uniformCount(context.random(), configured_.least, configured_.most);
  for (const auto& [name, schema] : configured_.spare) {
    if (value.size() >= count) break;
    if (!value.hasProperty(name)) optional(name, schema, context.room() / (count - value.size()));
  }
}

std::uint64_t ObjectPart::leastSize(Context& context) {
  std::uint64_t size = 1;
  for (const NamedSchemas* demanded : {&required_, &extra_}) {
    for (const auto& [name, schema] : *demanded) {
      // A required "id" whose value has size 1 brings the total to 1 + 2 + 1 = 4.
      size = addSizes(size, addSizes(name.size(), context.leastSize(schema)));
      if (size == kUnbounded) return size;
    }
  }
  return size;
}

}  // namespace zarvane::jv_generator
