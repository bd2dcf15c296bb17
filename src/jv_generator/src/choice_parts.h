#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jv_generator/src/context.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"

namespace zarvane::jv_generator {

// A copy of one of the values (held by the document's schemas) that fits the schemas it is
// judged by: those the values stand in, whose other keywords ("format", bounds, "not") a
// listed value may break. SchemaError "Schema must have at least one enum value" without
// any value, and naming the first unmet keyword when none fits.
class EnumPart : public GenBase {
 public:
  EnumPart(std::vector<const jv::JV*> values, std::vector<const openapi::Schema*> schemas);
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  // The drawn value when it fits, else the next one in turn that does.
  std::size_t fitting(Context& context, std::size_t drawn);
  // Whether the value at index fits every schema, judged once, when it is first drawn, so
  // that a long list costs only the values written.
  bool fits(Context& context, std::size_t index);

  std::vector<const jv::JV*> values_;
  std::vector<const openapi::Schema*> schemas_;
  // The characters of each value that is a string, spent when it is written.
  std::vector<std::uint64_t> lengths_;
  EqualWeights weights_;
  enum class Verdict : std::uint8_t { Unjudged, Fits, Refused };
  std::vector<Verdict> verdicts_;
  // Why the first value refused does not fit.
  std::optional<SchemaError> refusal_;
};

// The value a discriminator gives its property (the one leading to the alternative the value is
// made from) when the schemas the document gives the property accept it, judged by the run's
// check once; else a value of those schemas, so that an alternative that says otherwise of the
// property still gets values it accepts.
class HeldValuePart : public GenBase {
 public:
  // `schemas`: what the document says of the property; `otherwise`: the schema of their values
  // together (null for any value).
  HeldValuePart(const jv::JV& held, std::vector<const openapi::Schema*> schemas, const openapi::Schema* otherwise)
      : held_(held), schemas_(std::move(schemas)), otherwise_(otherwise) {}
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  bool fits(Context& context);

  const jv::JV& held_;
  std::vector<const openapi::Schema*> schemas_;
  const openapi::Schema* otherwise_;
  std::optional<bool> fits_;
};

// The value of one of the parts of a schema that lists several types; the one of the least
// value when the room left in the budget does not hold the drawn one's.
class MultiTypePart : public GenBase {
 public:
  explicit MultiTypePart(std::vector<std::unique_ptr<GenBase>> parts);
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  std::vector<std::unique_ptr<GenBase>> parts_;
  EqualWeights weights_;
  // The least size of each part's values, worked out at the first value.
  std::vector<std::uint64_t> leastSizes_;
};

// The value of one of the alternatives, made from its target: the alternative joined to
// the keywords beside it. When exactly one may fit (exclusive, as for oneOf), an object
// leaves out the optional members that other alternatives require and its own does not;
// an object another alternative still accepts gets a member that alternative refuses and
// its own accepts (a value of another kind for a property the other describes, or a name
// the other does not allow); a value another alternative accepts still is made again, from
// the next alternative in turn, at most four times per alternative; then the least value of
// each alternative (only what it demands) is tried, then the values at the edges of its
// range (Context::generateEdge); then the least value of each again, given values of the
// alternative's own for the members it describes, drawn whatever the budget, until no other
// alternative accepts it; SchemaError when none fits alone. The first alternative
// tried is drawn at random among those whose least value the room left in the budget holds
// (the one of least size when none), so that a linked object gives way to its identifier
// once the budget runs low. A member whose value an alternative's target holds (a
// discriminator's) is never drawn again, left out or changed to part the value from others.
class OneOfPart : public GenBase {
 public:
  using Properties = std::vector<std::pair<std::string_view, const openapi::Schema*>>;
  // `required`: the names the keywords beside the alternatives require; `requiredBy`: for
  // each alternative, the names it requires, its allOf members' too; `describedBy`: its
  // properties, each name with its schema; `heldBy`: the name of the member whose value its
  // target holds, empty for none (all read only when exclusive).
  OneOfPart(std::vector<const openapi::Schema*> alternatives, std::vector<const openapi::Schema*> targets,
            bool exclusive, const std::vector<std::string_view>& required,
            std::vector<std::vector<std::string_view>> requiredBy, std::vector<Properties> describedBy,
            std::vector<std::string_view> heldBy = {});
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;
  // Whether some alternative's least value fits: the first that does ends the search, so that
  // a fan of alternatives is not sized along all its paths.
  std::optional<bool> fitsWithin(Context& context, std::uint64_t room) override;

 private:
  // Takes out of the object the members other alternatives require that neither the one at
  // index nor the keywords beside it do.
  void leaveOutOthersRequired(std::size_t index, jv::JV& object) const;
  // Whether the alternative accepts the value, judged by the run's check of it.
  bool accepts(SampleChecks& checks, std::size_t index, const jv::JV& value);
  // Whether an alternative other than the one at index accepts the value.
  bool fitsAnother(SampleChecks& checks, std::size_t index, const jv::JV& value);
  // Gives the object a member that the alternative `other` refuses and the one at index
  // accepts; false, the object as it was, when none is found.
  bool part(SampleChecks& checks, std::size_t index, std::size_t other, jv::JV& object);
  // Leaves out of the value of the alternative at index what it is to leave out, and parts
  // it from the others; whether it then fits only its own.
  bool fitsAlone(SampleChecks& checks, std::size_t index, jv::JV& value);
  // Parts the object from every other alternative that accepts it; whether it then fits
  // only its own.
  bool setApart(SampleChecks& checks, std::size_t index, jv::JV& object);
  // Gives the object, member by member, values drawn from the alternative's own schemas of
  // the members it describes, whatever the budget, each kept when fewer other alternatives
  // accept the object with it; whether it then fits only its own. What tells alternatives
  // apart may be a member each leaves optional (a "kind" of enum [a] in one, [b] in the
  // other), which the budget drops.
  bool setApartByOwnMembers(Context& context, std::size_t index, jv::JV& object);
  // The number of alternatives other than the one at index that accept the value.
  std::size_t othersAccepting(SampleChecks& checks, std::size_t index, const jv::JV& value);
  // The alternative tried first.
  std::size_t firstTried(Context& context);

  std::vector<const openapi::Schema*> schemas_;
  std::vector<const openapi::Schema*> targets_;
  bool exclusive_;
  // The names the keywords beside the alternatives require, those each alternative requires,
  // and those any of them requires, sorted once: what an alternative's value leaves out is
  // found by one pass over the last, where a list per alternative of what the others
  // require would grow with the square of the alternatives.
  std::vector<std::string> required_;
  std::vector<std::vector<std::string>> requiredBy_;
  std::vector<std::string> requiredByAny_;
  // For each alternative, the names of its properties and one it does not describe: the
  // names an object is parted from it by.
  std::vector<std::vector<std::string>> describedBy_;
  // For each alternative, its properties with their schemas.
  std::vector<Properties> ownProperties_;
  // For each alternative, the member whose value its target holds; empty for none.
  std::vector<std::string_view> heldBy_;
};

}  // namespace zarvane::jv_generator
