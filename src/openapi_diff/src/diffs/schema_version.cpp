#include "openapi_diff/src/diffs/schema_version.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <variant>

#include "jv/src/jv.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::Schema;

// How the members' values of a keyword make the merged one. Notes to the reader come from the
// first member that gives them, as the merge takes a format; a value that constrains must be
// the same wherever it is given. Items that several members give are merged in turn, as a
// property is: a joint schema of theirs; other subschemas must be given by one member only.
// A subschema that accepts anything where its absence does too (the schema of undescribed
// properties, of names, of unevaluated items or properties) says nothing, so only the members
// giving one that constrains count. A discriminator is none of these: it selects among the
// schemas extending the one holding it, so a member's is that member's own, and the schema's
// is read from the schema itself.
enum class Merge { FirstGiven, SameEverywhere, GivenOnce, ConstrainedOnce, Merged };

struct KeywordRule {
  ConfigKey key;
  Merge merge;
  bool (*gives)(const Schema&);
  // For SameEverywhere: whether two members give the same value; for ConstrainedOnce: whether
  // the member's subschema constrains.
  bool (*same)(const Schema&, const Schema&) = nullptr;
  bool (*constrains)(const Schema&) = nullptr;
};

// Whether the subschema, present, lets less than anything through.
bool constraining(const Schema* subschema) { return subschema != nullptr && !subschema->isTruthy(); }

const KeywordRule keywordRules[] = {
    {ConfigKey::SchemaId, Merge::FirstGiven, [](const Schema& s) { return s.id().has_value(); }},
    {ConfigKey::SchemaDialect, Merge::FirstGiven, [](const Schema& s) { return s.dialect() != nullptr; }},
    {ConfigKey::SchemaTitle, Merge::FirstGiven, [](const Schema& s) { return s.title().has_value(); }},
    {ConfigKey::SchemaDescription, Merge::FirstGiven, [](const Schema& s) { return s.description().has_value(); }},
    {ConfigKey::SchemaAnchor, Merge::FirstGiven, [](const Schema& s) { return s.anchor().has_value(); }},
    {ConfigKey::SchemaDynamicAnchor, Merge::FirstGiven, [](const Schema& s) { return s.dynamicAnchor().has_value(); }},
    {ConfigKey::SchemaDynamicRef, Merge::FirstGiven, [](const Schema& s) { return s.dynamicRef().has_value(); }},
    {ConfigKey::SchemaVocabulary, Merge::FirstGiven, [](const Schema& s) { return s.vocabulary().has_value(); }},
    {ConfigKey::SchemaDefault, Merge::FirstGiven, [](const Schema& s) { return s.defaultValue() != nullptr; }},
    {ConfigKey::SchemaDeprecated, Merge::FirstGiven, [](const Schema& s) { return s.deprecated(); }},
    {ConfigKey::SchemaReadOnly, Merge::FirstGiven, [](const Schema& s) { return s.readOnly(); }},
    {ConfigKey::SchemaWriteOnly, Merge::FirstGiven, [](const Schema& s) { return s.writeOnly(); }},
    {ConfigKey::SchemaContentEncoding, Merge::FirstGiven,
     [](const Schema& s) { return s.contentEncoding().has_value(); }},
    {ConfigKey::SchemaContentMediaType, Merge::FirstGiven,
     [](const Schema& s) { return s.contentMediaType().has_value(); }},
    {ConfigKey::SchemaExamples, Merge::FirstGiven, [](const Schema& s) { return !s.examples().empty(); }},
    {ConfigKey::SchemaXml, Merge::FirstGiven, [](const Schema& s) { return s.xml() != nullptr; }},
    {ConfigKey::SchemaExternalDocs, Merge::FirstGiven, [](const Schema& s) { return s.externalDocs() != nullptr; }},
    {ConfigKey::SchemaFormat, Merge::SameEverywhere, [](const Schema& s) { return s.format() != nullptr; },
     [](const Schema& a, const Schema& b) { return a.format() == b.format(); }},
    {ConfigKey::SchemaPattern, Merge::SameEverywhere, [](const Schema& s) { return s.pattern().has_value(); },
     [](const Schema& a, const Schema& b) { return a.pattern() == b.pattern(); }},
    {ConfigKey::SchemaMultipleOf, Merge::SameEverywhere, [](const Schema& s) { return s.multipleOf().has_value(); },
     [](const Schema& a, const Schema& b) { return a.multipleOf()->compare(*b.multipleOf()) == 0; }},
    {ConfigKey::SchemaContentSchema, Merge::GivenOnce,
     [](const Schema& s) { return s.contentSchemaNode() != nullptr; }},
    {ConfigKey::SchemaPrefixItems, Merge::GivenOnce, [](const Schema& s) { return !s.prefixItemNodes().empty(); }},
    {ConfigKey::SchemaItems, Merge::Merged, [](const Schema& s) { return s.itemsNode() != nullptr; }},
    {ConfigKey::SchemaContains, Merge::GivenOnce, [](const Schema& s) { return s.containsNode() != nullptr; }},
    {ConfigKey::SchemaMinContains, Merge::GivenOnce, [](const Schema& s) { return s.minContains().has_value(); }},
    {ConfigKey::SchemaMaxContains, Merge::GivenOnce, [](const Schema& s) { return s.maxContains().has_value(); }},
    {ConfigKey::SchemaUnevaluatedItems, Merge::ConstrainedOnce,
     [](const Schema& s) { return s.unevaluatedItemsNode() != nullptr; }, nullptr,
     [](const Schema& s) { return constraining(s.unevaluatedItems()); }},
    {ConfigKey::SchemaPatternProperties, Merge::GivenOnce,
     [](const Schema& s) { return !s.patternProperties().empty(); }},
    {ConfigKey::SchemaAdditionalProperties, Merge::ConstrainedOnce,
     [](const Schema& s) { return s.additionalPropertiesNode() != nullptr; }, nullptr,
     [](const Schema& s) { return constraining(s.additionalProperties()); }},
    {ConfigKey::SchemaPropertyNames, Merge::ConstrainedOnce,
     [](const Schema& s) { return s.propertyNamesNode() != nullptr; }, nullptr,
     [](const Schema& s) { return constraining(s.propertyNames()); }},
    {ConfigKey::SchemaUnevaluatedProperties, Merge::ConstrainedOnce,
     [](const Schema& s) { return s.unevaluatedPropertiesNode() != nullptr; }, nullptr,
     [](const Schema& s) { return constraining(s.unevaluatedProperties()); }},
    {ConfigKey::SchemaOneOf, Merge::GivenOnce, [](const Schema& s) { return !s.oneOfNodes().empty(); }},
    {ConfigKey::SchemaAnyOf, Merge::GivenOnce, [](const Schema& s) { return !s.anyOfNodes().empty(); }},
    {ConfigKey::SchemaNot, Merge::GivenOnce, [](const Schema& s) { return s.notNode() != nullptr; }},
    {ConfigKey::SchemaIf, Merge::GivenOnce, [](const Schema& s) { return s.ifNode() != nullptr; }},
    {ConfigKey::SchemaThen, Merge::GivenOnce, [](const Schema& s) { return s.thenNode() != nullptr; }},
    {ConfigKey::SchemaElse, Merge::GivenOnce, [](const Schema& s) { return s.elseNode() != nullptr; }},
};

// The keywords of keywordRules that tell a reader about a schema without changing the values
// it accepts.
constexpr ConfigKey noteKeys[] = {ConfigKey::SchemaTitle,    ConfigKey::SchemaDescription, ConfigKey::SchemaDefault,
                                  ConfigKey::SchemaDeprecated, ConfigKey::SchemaReadOnly,  ConfigKey::SchemaWriteOnly,
                                  ConfigKey::SchemaExamples, ConfigKey::SchemaExternalDocs};

// Whether both limits are absent, or both bound at the same value alike.
bool sameLimit(const std::optional<number::Limit>& a, const std::optional<number::Limit>& b) {
  if (!a || !b) return !a && !b;
  return a->exclusive == b->exclusive && a->value.compare(b->value) == 0;
}

unsigned typeBitsOf(const std::vector<openapi::SchemaType>& types) {
  unsigned bits = 0;
  for (const openapi::SchemaType type : types) bits |= 1U << static_cast<unsigned>(type);
  return bits;
}

// The types a keyword bears on, bit n for SchemaType n: a value of another type passes it,
// whatever it says. A format bears on the types it applies to, which its record tells.
unsigned typesBorneOn(ConfigKey key) {
  using openapi::SchemaType;
  using openapi::typeBit;
  switch (key) {
    case ConfigKey::SchemaMinimum:
    case ConfigKey::SchemaExclusiveMinimum:
    case ConfigKey::SchemaMaximum:
    case ConfigKey::SchemaExclusiveMaximum:
    case ConfigKey::SchemaMultipleOf:
      return typeBit(SchemaType::Number) | typeBit(SchemaType::Integer);
    case ConfigKey::SchemaMinLength:
    case ConfigKey::SchemaMaxLength:
    case ConfigKey::SchemaPattern:
    case ConfigKey::SchemaContentEncoding:
    case ConfigKey::SchemaContentMediaType:
    case ConfigKey::SchemaContentSchema:
      return typeBit(SchemaType::String);
    case ConfigKey::SchemaItems:
    case ConfigKey::SchemaContains:
    case ConfigKey::SchemaMinContains:
    case ConfigKey::SchemaMaxContains:
    case ConfigKey::SchemaPrefixItems:
    case ConfigKey::SchemaMinItems:
    case ConfigKey::SchemaMaxItems:
    case ConfigKey::SchemaUniqueItems:
    case ConfigKey::SchemaUnevaluatedItems:
      return typeBit(SchemaType::Array);
    case ConfigKey::SchemaRequired:
    case ConfigKey::SchemaProperties:
    case ConfigKey::SchemaPatternProperties:
    case ConfigKey::SchemaPropertyNames:
    case ConfigKey::SchemaAdditionalProperties:
    case ConfigKey::SchemaMinProperties:
    case ConfigKey::SchemaMaxProperties:
    case ConfigKey::SchemaUnevaluatedProperties:
    case ConfigKey::SchemaDiscriminator:
      return typeBit(SchemaType::Object);
    // The one null value needs no list: a null that a version accepts is in its enum.
    case ConfigKey::SchemaConst:
    case ConfigKey::SchemaEnum:
      return ~typeBit(SchemaType::Null);
    default:
      return ~0U;
  }
}

// The types of the values a "not" turns away, bit n for SchemaType n: those its subschema
// lets through, by its types and its enum values (every integer a number, a number maybe an
// integer); every type where it states neither.
unsigned typesNegated(const Schema& negated) {
  unsigned types = openapi::typeBits(negated);
  if (negated.hasEnum()) {
    unsigned valued = 0;
    for (const openapi::SchemaType type : openapi::allSchemaTypes) {
      const unsigned bit = openapi::typeBit(type);
      const auto ofType = [bit](const auto& value) { return openapi::valueTypeIn(*value, bit); };
      if (std::ranges::any_of(negated.enumValues(), ofType)) valued |= bit;
    }
    types = types != 0 ? types & valued : valued;
  }
  if (types == 0 && !negated.hasEnum()) return ~0U;
  const unsigned numeric =
      openapi::typeBit(openapi::SchemaType::Number) | openapi::typeBit(openapi::SchemaType::Integer);
  return (types & numeric) != 0 ? types | numeric : types;
}

bool holdsValue(const Schema& schema, const jv::JV& value) {
  return std::ranges::any_of(schema.enumValues(), [&value](const auto& held) { return held->equal(value); });
}

// Whether the member lists exactly the merged values, in their order.
bool listsExactly(const Schema& member, const std::vector<const jv::JV*>& values) {
  return std::ranges::equal(member.enumValues(), values,
                            [](const auto& held, const jv::JV* value) { return held->equal(*value); });
}

}  // namespace

SchemaVersion::SchemaVersion(const Schema* schema) : self_(schema) { holders_.fill(schema); }

std::uint64_t SchemaVersion::keywordsGiven(const Schema& schema) {
  static_assert(lastKey - firstKey < 64);
  std::uint64_t given = 0;
  const auto give = [&given](std::initializer_list<ConfigKey> keys) {
    for (const ConfigKey key : keys) given |= keywordBit(key);
  };
  for (const KeywordRule& rule : keywordRules) {
    if (rule.gives(schema)) give({rule.key});
  }
  if (schema.typeCount() > 0 || schema.hasEnum()) give({ConfigKey::SchemaType, ConfigKey::SchemaEnum});
  if ((given & keywordBit(ConfigKey::SchemaItems)) != 0 || !schema.prefixItemNodes().empty()) {
    give({ConfigKey::SchemaItems, ConfigKey::SchemaPrefixItems});
  }
  if (schema.minimum() || !std::holds_alternative<std::monostate>(schema.exclusiveMinimum())) {
    give({ConfigKey::SchemaMinimum});
  }
  if (schema.maximum() || !std::holds_alternative<std::monostate>(schema.exclusiveMaximum())) {
    give({ConfigKey::SchemaMaximum});
  }
  if (schema.minLength()) give({ConfigKey::SchemaMinLength});
  if (schema.maxLength()) give({ConfigKey::SchemaMaxLength});
  if (schema.minItems()) give({ConfigKey::SchemaMinItems});
  if (schema.maxItems()) give({ConfigKey::SchemaMaxItems});
  if (schema.minProperties()) give({ConfigKey::SchemaMinProperties});
  if (schema.maxProperties()) give({ConfigKey::SchemaMaxProperties});
  if (schema.uniqueItems()) give({ConfigKey::SchemaUniqueItems});
  if (!schema.required().empty()) give({ConfigKey::SchemaRequired});
  if (!schema.properties().empty()) give({ConfigKey::SchemaProperties});
  if (schema.discriminator() != nullptr) give({ConfigKey::SchemaDiscriminator});
  return given;
}

void SchemaVersion::readNotesFrom(const Schema& wrapper) {
  for (const KeywordRule& rule : keywordRules) {
    if (std::ranges::find(noteKeys, rule.key) == std::end(noteKeys)) continue;
    const Schema*& holder = holders_[slot(rule.key)];
    if (holder != nullptr && !rule.gives(*holder) && rule.gives(wrapper)) {
      holder = &wrapper;
      given_ |= keywordBit(rule.key);
    }
  }
}

void SchemaVersion::readForType(unsigned type) {
  typeRead_ = type;
  for (std::size_t at = 0; at < holders_.size(); ++at) {
    if (!reads(static_cast<ConfigKey>(firstKey + at))) holders_[at] = nullptr;
  }
  const Schema*& format = holders_[slot(ConfigKey::SchemaFormat)];
  if (format != nullptr && format->format() != nullptr && (format->format()->types() & type) == 0) format = nullptr;
  const Schema*& negation = holders_[slot(ConfigKey::SchemaNot)];
  if (negation != nullptr && negation->notSchema() != nullptr && (typesNegated(*negation->notSchema()) & type) == 0) {
    negation = nullptr;
  }
}

bool SchemaVersion::reads(ConfigKey key) const { return (typesBorneOn(key) & typesRead()) != 0; }

std::optional<SchemaVersion> SchemaVersion::merged(const openapi::MergedSchema& merge) {
  if (merge.falsy) return std::nullopt;
  SchemaVersion version(merge.roots.front());
  version.merge_ = &merge;
  version.members_ = merge.members();
  const std::span<const Schema* const> members = version.members_;
  // The member whose own value the merge took, as same tells; the schema itself when no
  // member gives one. False when no member gives the merged value alone.
  const auto holdMerged = [&](ConfigKey key, bool given, auto same) {
    if (!given) return true;
    const auto holder = std::ranges::find_if(members, same);
    if (holder == members.end()) return false;
    version.holders_[slot(key)] = *holder;
    version.given_ |= keywordBit(key);
    return true;
  };
  for (const KeywordRule& rule : keywordRules) {
    std::vector<const Schema*> givers;
    for (const Schema* member : members) {
      if (rule.gives(*member)) givers.push_back(member);
    }
    if (givers.empty()) continue;
    if (rule.merge == Merge::ConstrainedOnce) {
      const auto constrains = [&rule](const Schema* giver) { return rule.constrains(*giver); };
      if (std::ranges::count_if(givers, constrains) > 1) return std::nullopt;
      // The one that constrains, else the first that says nothing.
      const auto holder = std::ranges::find_if(givers, constrains);
      version.holders_[slot(rule.key)] = holder != givers.end() ? *holder : givers.front();
      version.given_ |= keywordBit(rule.key);
      continue;
    }
    if (rule.merge == Merge::GivenOnce && givers.size() > 1) return std::nullopt;
    if (rule.merge == Merge::SameEverywhere &&
        !std::ranges::all_of(givers, [&](const Schema* giver) { return rule.same(*givers.front(), *giver); })) {
      return std::nullopt;
    }
    version.holders_[slot(rule.key)] = givers.front();
    version.given_ |= keywordBit(rule.key);
  }
  // Items that several members give apply to the same items only where none gives a prefix.
  if (merge.items != nullptr && version.holders_[slot(ConfigKey::SchemaItems)]->items() != merge.items &&
      !merge.prefixItems.empty()) {
    return std::nullopt;
  }

  // Types: every member's types must allow the merged ones (an integer is a number), and one
  // member must state exactly those.
  const unsigned types = typeBitsOf(merge.types);
  const unsigned number = 1U << static_cast<unsigned>(openapi::SchemaType::Number);
  const unsigned integer = 1U << static_cast<unsigned>(openapi::SchemaType::Integer);
  for (const Schema* member : members) {
    if (member->typeCount() == 0) continue;
    unsigned allowed = openapi::typeBits(*member);
    if ((allowed & number) != 0) allowed |= integer;
    if ((types & ~allowed) != 0) return std::nullopt;
  }
  if (!holdMerged(ConfigKey::SchemaType, types != 0,
                  [types](const Schema* member) { return openapi::typeBits(*member) == types; })) {
    return std::nullopt;
  }
  // Enum values: every member that lists values must hold the merged ones, and one member
  // must list exactly those.
  const bool listed = std::ranges::any_of(members, [](const Schema* member) { return member->hasEnum(); });
  for (const Schema* member : members) {
    if (!member->hasEnum()) continue;
    if (!std::ranges::all_of(merge.enumValues, [member](const jv::JV* value) { return holdsValue(*member, *value); })) {
      return std::nullopt;
    }
  }
  const auto listsMerged = [&merge](const Schema* member) {
    return member->hasEnum() && listsExactly(*member, merge.enumValues);
  };
  if (!holdMerged(ConfigKey::SchemaEnum, listed, listsMerged)) {
    return std::nullopt;
  }
  // Bounds: the tighter side, which one member gives.
  const auto bound = [&](ConfigKey key, const auto& merged, auto read) {
    return holdMerged(key, merged.has_value(), [&](const Schema* member) { return read(*member) == merged; });
  };
  const bool bounded =
      holdMerged(ConfigKey::SchemaMinimum, merge.minimum.has_value(),
                 [&](const Schema* member) { return sameLimit(member->effectiveMinimum(), merge.minimum); }) &&
      holdMerged(ConfigKey::SchemaMaximum, merge.maximum.has_value(),
                 [&](const Schema* member) { return sameLimit(member->effectiveMaximum(), merge.maximum); }) &&
      bound(ConfigKey::SchemaMinLength, merge.minLength, [](const Schema& s) { return s.minLength(); }) &&
      bound(ConfigKey::SchemaMaxLength, merge.maxLength, [](const Schema& s) { return s.maxLength(); }) &&
      bound(ConfigKey::SchemaMinItems, merge.minItems, [](const Schema& s) { return s.minItems(); }) &&
      bound(ConfigKey::SchemaMaxItems, merge.maxItems, [](const Schema& s) { return s.maxItems(); }) &&
      bound(ConfigKey::SchemaMinProperties, merge.minProperties, [](const Schema& s) { return s.minProperties(); }) &&
      bound(ConfigKey::SchemaMaxProperties, merge.maxProperties, [](const Schema& s) { return s.maxProperties(); }) &&
      holdMerged(ConfigKey::SchemaUniqueItems, merge.uniqueItems,
                 [](const Schema* member) { return member->uniqueItems(); });
  if (!bounded) return std::nullopt;

  // Properties: none forbidden, one that several members describe merged in turn; required
  // names united.
  for (const Schema* member : members) {
    if (member->hasDependentRequired() || !member->dependentSchemas().empty()) return std::nullopt;
    for (const auto& [name, node] : member->properties()) {
      const Schema* property = openapi::resolveAs<const Schema>(node.get());
      if (property != nullptr && property->isFalsy()) return std::nullopt;
    }
  }
  holdMerged(ConfigKey::SchemaRequired, !merge.required.empty(),
             [](const Schema* member) { return !member->required().empty(); });
  return version;
}

void SchemaVersion::leaveOutGivenAbove(SchemaVersion& source, SchemaVersion& destination,
                                       std::vector<const Schema*> sourceAbove,
                                       std::vector<const Schema*> destinationAbove) {
  std::ranges::sort(sourceAbove);
  std::ranges::sort(destinationAbove);
  source.above_ = std::move(sourceAbove);
  destination.above_ = std::move(destinationAbove);
  const auto leftAbove = [](const SchemaVersion& version, std::size_t at) {
    const Schema* holder = version.holders_[at];
    if ((version.given_ & (std::uint64_t{1} << at)) == 0) return true;
    if (!std::ranges::binary_search(version.above_, holder)) return false;
    // Items that several members give are a joint schema of theirs, not the one given above.
    return at != slot(ConfigKey::SchemaItems) || version.merge_->items == holder->items();
  };
  for (std::size_t at = 0; at < source.holders_.size(); ++at) {
    // The required names are told apart one by one.
    const bool given = ((source.given_ | destination.given_) & (std::uint64_t{1} << at)) != 0;
    if (at == slot(ConfigKey::SchemaRequired) || !given || !leftAbove(source, at) || !leftAbove(destination, at)) {
      continue;
    }
    source.holders_[at] = nullptr;
    destination.holders_[at] = nullptr;
  }
}

bool SchemaVersion::givenAbove(const SchemaVersion& source, const Schema* sourceGiver,
                               const SchemaVersion& destination, const Schema* destinationGiver) {
  const auto above = [](const SchemaVersion& version, const Schema* giver) {
    return giver == nullptr || std::ranges::binary_search(version.above_, giver);
  };
  return (sourceGiver != nullptr || destinationGiver != nullptr) && above(source, sourceGiver) &&
         above(destination, destinationGiver);
}

bool SchemaVersion::describedOnlyAbove(std::string_view name) const {
  return std::ranges::none_of(members_, [&](const Schema* member) {
    return member->hasProperty(name) && !std::ranges::binary_search(above_, member);
  });
}

const std::vector<std::string_view>* SchemaVersion::mergedRequired() const {
  return merge_ != nullptr ? &merge_->required : nullptr;
}

std::pair<const Schema*, std::size_t> SchemaVersion::requiredPlace(std::string_view name, std::size_t index) const {
  for (const Schema* member : members_) {
    const auto& listed = member->required();
    const auto found = std::ranges::find(listed, name);
    if (found != listed.end()) return {member, static_cast<std::size_t>(found - listed.begin())};
  }
  return {holders_[slot(ConfigKey::SchemaRequired)], index};
}

const std::vector<std::pair<std::string_view, const Schema*>>* SchemaVersion::mergedProperties() const {
  return merge_ != nullptr ? &merge_->properties : nullptr;
}

boost::unordered_flat_map<std::string_view, const Schema*> SchemaVersion::propertyHolders() const {
  boost::unordered_flat_map<std::string_view, const Schema*> holders;
  // A schema that is its own only member writes every property itself.
  if (members_.size() == 1 && members_.front() == self_) return holders;
  for (const Schema* member : members_) {
    for (const auto& [name, node] : member->properties()) holders.try_emplace(name, member);
  }
  return holders;
}

const Schema* SchemaVersion::mergedItems() const { return merge_ != nullptr ? merge_->items : nullptr; }

}  // namespace zarvane::openapi_diff
