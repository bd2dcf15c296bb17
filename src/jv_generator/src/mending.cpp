#include <fmt/format.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jv/src/jv.h"
#include "jv_generator/src/generator_impl.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {
namespace {

// Draws of one place of a value before it counts as one no value fits: an optional one is
// then left out, and the place that holds a demanded one is drawn again instead.
constexpr int kPlaceDraws = 8;
// Checks of one value while its places are drawn again, so that a schema no value fits
// is told in bounded time.
constexpr int kMendingChecks = 256;

// The value and every value inside it.
template <typename Visit>
void forEachWithin(const jv::JV& value, Visit visit) {
  std::vector<const jv::JV*> pending{&value};
  while (!pending.empty()) {
    const jv::JV* next = pending.back();
    pending.pop_back();
    visit(*next);
    if (next->type() == jv::JV::Type::Array) {
      for (std::size_t i = 0; i < next->size(); ++i) pending.push_back(next->at(i));
    } else if (next->type() == jv::JV::Type::Object) {
      for (const auto& [name, member] : next->object()) pending.push_back(&*member);
    }
  }
}

// The size of a value as the parts spend it: one per value, and the characters of strings
// and member names.
std::uint64_t sizeOf(const jv::JV& value) {
  std::uint64_t size = 0;
  forEachWithin(value, [&size](const jv::JV& each) {
    ++size;
    if (each.type() == jv::JV::Type::String) size += each.string().size();
    if (each.type() == jv::JV::Type::Object) {
      for (const auto& [name, member] : each.object()) size += name.size();
    }
  });
  return size;
}

// Takes the value out of the object or array that holds it.
void leaveOut(jv::JV& value) {
  jv::JV& holder = *value.parent();
  if (holder.type() == jv::JV::Type::Array) {
    for (std::size_t i = 0; i < holder.size(); ++i) {
      if (holder.at(i) == &value) {
        holder.removeAt(i);
        return;
      }
    }
    return;
  }
  for (const auto& [name, member] : holder.object()) {
    if (&*member == &value) {
      holder.removeProperty(std::string(name));
      return;
    }
  }
}

// The last member or item of the value that was drawn as an optional place; null when it
// holds none.
const jv::JV* lastOptionalWithin(const jv::JV& value,
                                 const std::unordered_map<const jv::JV*, Generator::Impl::DrawnPlace>& places) {
  const auto optional = [&places](const jv::JV* each) {
    const auto found = places.find(each);
    return found != places.end() && found->second.optional;
  };
  const jv::JV* last = nullptr;
  if (value.type() == jv::JV::Type::Array) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (optional(value.at(i))) last = value.at(i);
    }
  } else if (value.type() == jv::JV::Type::Object) {
    for (const auto& [name, member] : value.object()) {
      if (optional(&*member)) last = &*member;
    }
  }
  return last;
}

}  // namespace

// The check names the innermost part of the value it refuses. The place drawn for it, or the
// nearest one holding it, is drawn again. One drawn too often without success that a keyword
// of its own refuses loses its optional members or items one at a time, the last first (a
// "not" or "maxContains" may refuse what they bring). Then it is left out when optional, as
// are later optional places of its schema at their first refusal, else the place holding it
// is drawn again in its stead. The root demanded and drawn too often ends it, with the
// refusal naming the innermost demanded place that no draw met, as it is the part that no
// value fits.
bool Generator::Impl::mend(jv::JV& root, std::optional<SchemaError>& refusal) {
  std::unordered_map<const jv::JV*, DrawnPlace> places;
  std::unordered_map<std::string, int> draws;
  // The schemas of optional places left out after every draw: what no draw met at one place
  // (a member an allOf closes out, say, at each item of an array) is left out at the others
  // at once, so that the checks go to what draws may still mend.
  std::unordered_set<const openapi::Schema*> unmetOptional;
  // The schemas of places that lost members after every draw: the others of such a schema (the
  // items of an array, say) lose theirs at their first refusal.
  std::unordered_set<const openapi::Schema*> losingMembers;
  const auto note = [&](std::size_t from) {
    for (std::size_t i = from; i < drawn.size(); ++i) places[drawn[i].value] = drawn[i];
  };
  const auto forget = [&](const jv::JV& value, bool itself) {
    forEachWithin(value, [&](const jv::JV& each) {
      if (itself || &each != &value) places.erase(&each);
    });
  };
  note(0);
  for (int checks = 1;; ++checks) {
    std::optional<SampleCheck::Miss> miss;
    try {
      miss = check->miss(root);
    } catch (const SchemaError& budgetSpent) {
      // The search's budget is spent: told at the schema whose value it was checking.
      grown = true;
      refusal.emplace(budgetSpent.what(), schema);
      return false;
    }
    if (!miss) return true;
    if (checks == kMendingChecks) {
      refusal.emplace(fmt::format("No value found that the schema accepts in {} checks: {}", kMendingChecks, miss->why),
                      schema);
      return false;
    }
    // The innermost drawn place that holds the part refused.
    const jv::JV* at = miss->at;
    while (at && !places.contains(at)) at = at->parent();
    if (!at) at = &root;
    std::optional<SchemaError> unmet;
    bool leftOut = false;
    bool forHolder = false;
    for (;;) {
      const DrawnPlace& place = places.at(at);
      int& count = draws[at->pointer()];
      // Only a keyword of the place itself may be refusing what its members bring.
      const bool itself = at == miss->at;
      if (count < kPlaceDraws && !(place.optional && unmetOptional.contains(place.schema)) &&
          !(itself && losingMembers.contains(place.schema))) {
        ++count;
        break;
      }
      if (const jv::JV* member = itself ? lastOptionalWithin(*at, places) : nullptr) {
        losingMembers.insert(place.schema);
        at = member;
        leftOut = forHolder = true;
        break;
      }
      leftOut = place.optional;
      if (leftOut) break;
      if (!unmet) {
        unmet.emplace(fmt::format("No value found that the schema accepts: {}", miss->why),
                      joints.named(place.schema));
      }
      if (at == &root) {
        refusal = std::move(*unmet);
        return false;
      }
      do {
        at = at->parent();
      } while (!places.contains(at));
    }
    const DrawnPlace place = places.at(at);
    jv::JV& value = *place.value;
    if (leftOut) {
      // A member left out for what it brings to its holder may fit elsewhere.
      if (!forHolder) unmetOptional.insert(place.schema);
      forget(value, true);
      leaveOut(value);
      continue;
    }
    // Drawn again with the room the rest of the value leaves.
    forget(value, false);
    depth = place.depth;
    spentSize = sizeOf(root) - sizeOf(value);
    limit = config.maxValueSize;
    writingValue = &value;
    const std::size_t from = drawn.size();
    try {
      write(place.schema, value, place.optional);
    } catch (const SchemaError&) {
      if (grown) throw;
      // Whatever part the draw left is drawn again at the next check, or left out.
    }
    writingValue = nullptr;
    note(from);
  }
}

}  // namespace zarvane::jv_generator
