#include "jv_generator/src/choice_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "jv/src/jv.h"
#include "openapi/src/merged_schema.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

EnumPart::EnumPart(std::vector<const jv::JV*> values, std::vector<const openapi::Schema*> schemas)
    : values_(std::move(values)), schemas_(std::move(schemas)), weights_(values_.size()),
      verdicts_(values_.size(), Verdict::Unjudged) {
  if (values_.empty()) throw SchemaError("Schema must have at least one enum value");
  for (const jv::JV* each : values_) lengths_.push_back(each->type() == jv::JV::Type::String ? each->string().size() : 0);
}

void EnumPart::generate(Context& context, jv::JV& value) {
  const std::size_t chosen = fitting(context, weights_.choose(context.random()));
  values_[chosen]->cloneTo(value);
  context.spend(lengths_[chosen]);
}

std::size_t EnumPart::fitting(Context& context, std::size_t drawn) {
  for (std::size_t step = 0; step < values_.size(); ++step) {
    const std::size_t index = (drawn + step) % values_.size();
    if (fits(context, index)) return index;
  }
  throw *refusal_;
}

bool EnumPart::fits(Context& context, std::size_t index) {
  Verdict& verdict = verdicts_[index];
  if (verdict != Verdict::Unjudged) return verdict == Verdict::Fits;
  verdict = Verdict::Fits;
  for (const openapi::Schema* schema : schemas_) {
    // Formats asserted: below the root the run's check trusts the formats whose texts the
    // parts build, and a listed value is none of those.
    const auto miss = context.sampleChecks().assertingFormatsOf(schema).miss(*values_[index]);
    if (!miss) continue;
    verdict = Verdict::Refused;
    // Told as the run's check tells a value it refuses.
    if (!refusal_) refusal_.emplace(fmt::format("No value found that the schema accepts: {}", miss->why));
    break;
  }
  return verdict == Verdict::Fits;
}

bool HeldValuePart::fits(Context& context) {
  if (!fits_) {
    // Formats asserted, as for a listed value: none of the texts the parts build.
    fits_ = std::ranges::none_of(schemas_, [&](const openapi::Schema* schema) {
      return context.sampleChecks().assertingFormatsOf(schema).miss(held_).has_value();
    });
  }
  return *fits_;
}

void HeldValuePart::generate(Context& context, jv::JV& value) {
  if (!fits(context)) {
    context.generate(otherwise_, value);
    return;
  }
  held_.cloneTo(value);
  context.spend(held_.type() == jv::JV::Type::String ? held_.string().size() : 0);
}

std::uint64_t HeldValuePart::leastSize(Context& context) {
  if (!fits(context)) return context.leastSize(otherwise_);
  return 1 + (held_.type() == jv::JV::Type::String ? held_.string().size() : 0);
}

MultiTypePart::MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts)
    : parts_(std::move(parts)), weights_(parts_.size()) {
  if (parts_.empty()) throw SchemaError("Empty list of alternatives for multi-type part");
}

void MultiTypePart::generate(Context& context, jv::JV& value) {
  std::size_t index = weights_.choose(context.random());
  // Once the room runs low, the type of the least value is taken when the drawn one's does
  // not fit: null rather than an object that links on.
  if (leastSizes_.empty()) {
    for (const auto& part : parts_) leastSizes_.push_back(part->leastSize(context));
  }
  if (leastSizes_[index] > context.room()) index = std::ranges::min_element(leastSizes_) - leastSizes_.begin();
  parts_[index]->generate(context, value);
}

std::uint64_t EnumPart::leastSize(Context&) { return 1 + *std::ranges::min_element(lengths_); }

std::uint64_t MultiTypePart::leastSize(Context& context) {
  std::uint64_t least = kUnbounded;
  for (const auto& part : parts_) least = std::min(least, part->leastSize(context));
  return least;
}

std::uint64_t OneOfPart::leastSize(Context& context) {
  std::uint64_t least = kUnbounded;
  for (const openapi::Schema* target : targets_) least = std::min(least, context.leastSize(target));
  return least;
}

std::optional<bool> OneOfPart::fitsWithin(Context& context, std::uint64_t room) {
  return std::ranges::any_of(targets_, [&](const openapi::Schema* target) { return context.fitsWithin(target, room); });
}

std::size_t OneOfPart::firstTried(Context& context) {
  const std::size_t drawn = context.random()() % schemas_.size();
  const std::uint64_t room = context.room();
  if (schemas_.size() == 1 || context.fitsWithin(targets_[drawn], room)) return drawn;
  std::vector<std::size_t> fitting;
  std::size_t least = drawn;
  for (std::size_t index = 0; index < targets_.size(); ++index) {
    const std::uint64_t size = context.leastSize(targets_[index]);
    if (size <= room) fitting.push_back(index);
    if (size < context.leastSize(targets_[least])) least = index;
  }
  return fitting.empty() ? least : fitting[drawn % fitting.size()];
}

namespace {

// A name an alternative does not describe, which it refuses when it is closed.
constexpr std::string_view kUndescribed = "property1";

}  // namespace

OneOfPart::OneOfPart(std::vector<const openapi::Schema*> alternatives, std::vector<const openapi::Schema*> targets,
                     bool exclusive, const std::vector<std::string_view>& required,
                     std::vector<std::vector<std::string_view>> requiredBy, std::vector<Properties> describedBy,
                     std::vector<std::string_view> heldBy)
    : schemas_(std::move(alternatives)), targets_(std::move(targets)), exclusive_(exclusive),
      ownProperties_(std::move(describedBy)), heldBy_(std::move(heldBy)) {
  if (schemas_.empty()) throw SchemaError("Empty list of alternatives for oneOf");
  if (!exclusive_) return;
  for (const Properties& properties : ownProperties_) {
    describedBy_.emplace_back();
    for (const auto& [name, schema] : properties) describedBy_.back().emplace_back(name);
    if (std::ranges::find(describedBy_.back(), kUndescribed) == describedBy_.back().end()) {
      describedBy_.back().emplace_back(kUndescribed);
    }
  }
  required_.assign(required.begin(), required.end());
  heldBy_.resize(schemas_.size());
  for (const std::vector<std::string_view>& names : requiredBy) {
    requiredBy_.emplace_back(names.begin(), names.end());
    requiredByAny_.insert(requiredByAny_.end(), names.begin(), names.end());
  }
  std::ranges::sort(requiredByAny_);
  requiredByAny_.erase(std::ranges::unique(requiredByAny_).begin(), requiredByAny_.end());
}

void OneOfPart::leaveOutOthersRequired(std::size_t index, jv::JV& object) const {
  const auto listed = [](const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
  };
  for (const std::string& name : requiredByAny_) {
    if (!listed(requiredBy_[index], name) && !listed(required_, name) && name != heldBy_[index]) {
      object.removeProperty(name);
    }
  }
}

void OneOfPart::generate(Context& context, jv::JV& value) {
  const std::size_t first = firstTried(context);
  // Every alternative gets a turn, since one may accept no value at all.
  const std::size_t tries = exclusive_ && schemas_.size() > 1 ? 4 * schemas_.size() : schemas_.size();
  std::optional<SchemaError> refused;
  bool made = false;
  // Each value made afresh replaces the one before, which spends nothing more of the budget.
  const std::uint64_t before = context.spent();
  for (std::size_t attempt = 0; attempt < tries; ++attempt) {
    const std::size_t index = (first + attempt) % schemas_.size();
    try {
      context.rewind(before);
      context.generate(targets_[index], value);
    } catch (const SchemaError& error) {
      refused.emplace(error);
      continue;
    }
    made = true;
    if (!exclusive_ || fitsAlone(context.sampleChecks(), index, value)) return;
  }
  // When every alternative refused, the last one's reason says why.
  if (!made) throw *refused;
  // Whether a value made for some alternative in turn fits it alone; `make` writes the value
  // of a target, false when it has none of that kind.
  const auto madeAlone = [&](const auto& make) {
    for (std::size_t index = 0; index < schemas_.size(); ++index) {
      try {
        context.rewind(before);
        if (!make(targets_[index])) continue;
      } catch (const SchemaError&) {
        continue;
      }
      if (fitsAlone(context.sampleChecks(), index, value)) return true;
    }
    return false;
  };
  // Optional members drawn for one alternative may keep letting another in (two that extend
  // one base by a required member, one of which requires more of it): the least value of
  // each, what it demands alone, is tried before giving up. Drawn values lie well inside
  // the ranges, which may nest (maxLength 32 and 36): the ends of each range come next.
  if (madeAlone([&context, &value](const openapi::Schema* target) {
        context.generateDemanded(target, value);
        return true;
      })) {
    return;
  }
  for (const Edge edge : {Edge::Least, Edge::Greatest}) {
    if (madeAlone([&](const openapi::Schema* target) { return context.generateEdge(target, value, edge); })) return;
  }
  for (std::size_t index = 0; index < schemas_.size(); ++index) {
    try {
      context.rewind(before);
      context.generateDemanded(targets_[index], value);
    } catch (const SchemaError&) {
      continue;
    }
    if (value.type() != jv::JV::Type::Object) continue;
    leaveOutOthersRequired(index, value);
    if (setApartByOwnMembers(context, index, value)) return;
  }
  throw SchemaError(fmt::format("No value found that fits exactly one of the {} oneOf alternatives in {} tries: "
                                "values of one fit another too",
                                schemas_.size(), tries));
}

namespace {

// What the alternative's own type and required list rule out without its validator.
bool plainlyRejects(const openapi::Schema& schema, const jv::JV& value) {
  if (schema.typeCount() > 0 && !openapi::valueTypeIn(value, openapi::typeBits(schema))) return true;
  return value.type() == jv::JV::Type::Object &&
         std::ranges::any_of(schema.required(), [&value](const std::string& name) { return !value.hasProperty(name); });
}

}  // namespace

bool OneOfPart::accepts(SampleChecks& checks, std::size_t index, const jv::JV& value) {
  if (plainlyRejects(*schemas_[index], value)) return false;
  return checks.assertingFormatsOf(schemas_[index]).problems(value).empty();
}

bool OneOfPart::fitsAnother(SampleChecks& checks, std::size_t index, const jv::JV& value) {
  for (std::size_t other = 0; other < schemas_.size(); ++other) {
    if (other != index && accepts(checks, other, value)) return true;
  }
  return false;
}

std::size_t OneOfPart::othersAccepting(SampleChecks& checks, std::size_t index, const jv::JV& value) {
  std::size_t count = 0;
  for (std::size_t other = 0; other < schemas_.size(); ++other) {
    if (other != index && accepts(checks, other, value)) ++count;
  }
  return count;
}

bool OneOfPart::fitsAlone(SampleChecks& checks, std::size_t index, jv::JV& value) {
  if (value.type() == jv::JV::Type::Object) leaveOutOthersRequired(index, value);
  if (!fitsAnother(checks, index, value)) return true;
  return value.type() == jv::JV::Type::Object && setApart(checks, index, value);
}

bool OneOfPart::setApart(SampleChecks& checks, std::size_t index, jv::JV& object) {
  for (std::size_t other = 0; other < schemas_.size(); ++other) {
    if (other != index && accepts(checks, other, object) && !part(checks, index, other, object)) return false;
  }
  // A member given for one alternative may have let in another met before it.
  return !fitsAnother(checks, index, object);
}

bool OneOfPart::part(SampleChecks& checks, std::size_t index, std::size_t other, jv::JV& object) {
  // One value of every kind: the other alternative's property schema refuses some kind.
  static const jv::JV kCandidates[] = {jv::JV(nullptr),       jv::JV(true),      jv::JV(std::int64_t{42}),
                                       jv::JV(0.5),           jv::JV("x"),       jv::JV(jv::JV::ObjectTag{}),
                                       jv::JV(jv::JV::ArrayTag{})};
  for (const std::string_view name : describedBy_[other]) {
    if (name == heldBy_[index]) continue;
    jv::JV kept;
    const bool had = object.hasProperty(name);
    if (had) object.property(name)->cloneTo(kept);
    for (const jv::JV& candidate : kCandidates) {
      candidate.cloneTo(*object.setNullProperty(name));
      if (!accepts(checks, other, object) && accepts(checks, index, object)) return true;
    }
    if (had) {
      kept.cloneTo(*object.setNullProperty(name));
    } else {
      object.removeProperty(name);
    }
  }
  return false;
}

namespace {

// Draws of a member's value from the alternative's own schema of it before the next member
// is tried.
constexpr int kOwnMemberDraws = 4;

}  // namespace

bool OneOfPart::setApartByOwnMembers(Context& context, std::size_t index, jv::JV& object) {
  SampleChecks& checks = context.sampleChecks();
  std::size_t accepting = othersAccepting(checks, index, object);
  for (const auto& [name, schema] : ownProperties_[index]) {
    if (accepting == 0) return true;
    if (name == heldBy_[index]) continue;
    jv::JV kept;
    const bool had = object.hasProperty(name);
    if (had) object.property(name)->cloneTo(kept);
    bool better = false;
    for (int draw = 0; draw < kOwnMemberDraws && !better; ++draw) {
      try {
        context.generateDemanded(schema, *object.setNullProperty(name));
      } catch (const SchemaError&) {
        break;
      }
      if (!accepts(checks, index, object)) continue;
      const std::size_t now = othersAccepting(checks, index, object);
      better = now < accepting;
      if (better) accepting = now;
    }
    if (better) {
      if (!had) context.spend(name.size());
    } else if (had) {
      kept.cloneTo(*object.setNullProperty(name));
    } else {
      object.removeProperty(name);
    }
  }
  return accepting == 0;
}

}  // namespace zarvane::jv_generator
