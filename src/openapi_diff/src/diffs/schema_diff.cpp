#include "openapi_diff/src/diffs/schema_diff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/schema.h"
#include "openapi/src/xml.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/alternative_pairing.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/discriminator_diff.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/tag_diff.h"
#include "openapi_diff/src/diffs/xml_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::Schema;

const std::vector<std::unique_ptr<jv::JV>> noValues;

// A list keyword of which one of two versions of a schema lists nothing was introduced or
// dropped as a whole, and is recorded so rather than entry by entry: true when it was. An
// absent schema's keywords come and go with it, entry by entry.
bool compareWholeList(Context& context, ConfigKey key, const Schema* source, const Schema* destination,
                      bool sourceListsNone, bool destinationListsNone) {
  if (source == nullptr || destination == nullptr || sourceListsNone == destinationListsNone) return false;
  if (sourceListsNone) {
    context.emitListKeywordAdded(key, destination);
  } else {
    context.emitListKeywordRemoved(key, source);
  }
  return true;
}

void compareTypes(Context& context, const Schema* source, const Schema* destination) {
  const auto typesOf = [](const Schema* schema) {
    std::vector<openapi::SchemaType> types;
    for (std::uint32_t i = 0; schema != nullptr && i < schema->typeCount(); ++i) types.push_back(schema->typeAt(i));
    return types;
  };
  const auto before = typesOf(source);
  const auto after = typesOf(destination);
  if (compareWholeList(context, ConfigKey::SchemaType, source, destination, before.empty(), after.empty())) return;
  compareValueSets(context, source, destination, ConfigKey::SchemaType, before, after, openapi::schemaTypeToString);
}

// The keyword a schema's single value was written with: "enum" for a list of one, else "const".
ConfigKey constantKeyword(const jv::JV* written) {
  const bool listed = written != nullptr && written->type() == jv::JV::Type::Object &&
                      written->hasProperty("enum") && !written->hasProperty("const");
  return listed ? ConfigKey::SchemaEnum : ConfigKey::SchemaConst;
}

// A list of one value is a constant ("const" is held as such a list): when neither version
// holds more, the value is compared as the constant. Otherwise the lists are compared as
// sets of values, then the values both hold by position: a value that kept its place
// records nothing, one that moved records the values that now share its place, as far as
// both lists reach.
void compareEnumAndConst(Context& context, const Schema* source, const Schema* destination) {
  const auto& before = source != nullptr ? source->enumValues() : noValues;
  const auto& after = destination != nullptr ? destination->enumValues() : noValues;
  if (before.size() <= 1 && after.size() <= 1) {
    const jv::JV* constantBefore = before.empty() ? nullptr : before.front().get();
    const jv::JV* constantAfter = after.empty() ? nullptr : after.front().get();
    const ConfigKey written = constantAfter != nullptr ? constantKeyword(context.destinationValue(destination))
                              : constantBefore != nullptr ? constantKeyword(context.sourceValue(source))
                                                          : ConfigKey::SchemaConst;
    // Recorded on the destination when it is there, as every property is.
    context.maybeEmitConstantModify(written, destination != nullptr ? destination : source, constantBefore,
                                    constantAfter);
    return;
  }
  if (compareWholeList(context, ConfigKey::SchemaEnum, source, destination, before.empty(), after.empty())) return;
  const auto value = [](const std::unique_ptr<jv::JV>& held) -> const jv::JV* { return held.get(); };
  compareValueSets(context, source, destination, ConfigKey::SchemaEnum, before, after, value);
  if (source == nullptr || destination == nullptr) return;
  std::unordered_set<const jv::JV*, PlainValueHash, PlainValueEqual> inSource(before.size());
  for (const auto& held : before) inSource.insert(held.get());
  const ContextScopeGuard scope = context.enterScope(source, destination, ConfigKey::SchemaEnum);
  for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (!inSource.contains(after[i].get()) || before[i]->equal(*after[i])) continue;
    const ContextScopeGuard entry = context.enterScope(source, destination, ConfigKey::SchemaEnum, i);
    context.maybeEmitPropertyModify(ConfigKey::SchemaEnum, destination, before[i].get(), after[i].get());
  }
}

void compareFormat(Context& context, const Schema* source, const Schema* destination) {
  const openapi::SchemaFormat* before = source != nullptr ? source->format() : nullptr;
  const openapi::SchemaFormat* after = destination != nullptr ? destination->format() : nullptr;
  context.maybeEmitPropertyModify(ConfigKey::SchemaFormat, destination != nullptr ? destination : source, before,
                                  after);
}

// The alternatives of two applicator lists, paired by identity before position: the added
// ones, then the removed ones, then the pairs, each in its list's order and in the scope
// (owners, key, its index: the destination's for an added alternative and a pair).
template <typename Diff>
void compareAlternatives(Context& context, const Schema* source, const Schema* destination, ConfigKey key,
                         const openapi::NodeList* before, const openapi::NodeList* after, Diff&& diff) {
  const AlternativePairs pairs = pairAlternatives(context, before, after);
  const auto entry = [](const openapi::NodeList* list, std::size_t index) {
    return slotEntry<Schema>((*list)[index]);
  };
  for (std::size_t to = 0; to < pairs.sourceOf.size(); ++to) {
    if (pairs.sourceOf[to] != noIndex) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, key, to);
    diff(nullptr, entry(after, to));
  }
  for (std::size_t from = 0; from < pairs.sourcePaired.size(); ++from) {
    if (pairs.sourcePaired[from]) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, key, from);
    diff(entry(before, from), nullptr);
  }
  for (std::size_t to = 0; to < pairs.sourceOf.size(); ++to) {
    if (pairs.sourceOf[to] == noIndex) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, key, to);
    diff(entry(before, pairs.sourceOf[to]), entry(after, to));
  }
}

}  // namespace

void SchemaDiff::process(const Schema* source, const Schema* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  if (comparison.settled() || compareWrapped(source, destination, context)) return;
  compareKeywords(source, destination, context);
  compareSubschemas(source, destination, context);
  NodeDiff::process(source, destination, context);
}

bool SchemaDiff::compareWrapped(const Schema* source, const Schema* destination, Context& context) {
  if (source == nullptr || destination == nullptr) return false;
  for (const auto& [key, keyword, read] : {std::tuple{ConfigKey::SchemaOneOf, "oneOf", &Schema::oneOfNodes},
                                           std::tuple{ConfigKey::SchemaAnyOf, "anyOf", &Schema::anyOfNodes}}) {
    const openapi::NodeList& before = (source->*read)();
    const openapi::NodeList& after = (destination->*read)();
    const std::size_t inSource = wrappedAlternative(context, *source, keyword, before, *destination, true);
    const std::size_t inDestination = wrappedAlternative(context, *destination, keyword, after, *source, false);
    if ((inSource == noIndex) == (inDestination == noIndex)) continue;
    const bool wrapperInSource = inSource != noIndex;
    const openapi::NodeList& alternatives = wrapperInSource ? before : after;
    const std::size_t kept = wrapperInSource ? inSource : inDestination;
    for (std::size_t index = 0; index < alternatives.size(); ++index) {
      const Schema* alternative = slotEntry<Schema>(alternatives[index]);
      const ContextScopeGuard scope = context.enterScope(source, destination, key, index);
      const Schema* otherVersion = index == kept ? (wrapperInSource ? destination : source) : nullptr;
      if (wrapperInSource) {
        SchemaDiff(this).process(alternative, otherVersion, context);
      } else {
        SchemaDiff(this).process(otherVersion, alternative, context);
      }
    }
    return true;
  }
  return false;
}

void SchemaDiff::compareKeywords(const Schema* source, const Schema* destination, Context& context) {
  compareMember(context, ConfigKey::SchemaId, source, destination, &Schema::id);
  compareMember(context, ConfigKey::SchemaDialect, source, destination, &Schema::dialect);
  compareMember(context, ConfigKey::SchemaTitle, source, destination, &Schema::title);
  compareMember(context, ConfigKey::SchemaDescription, source, destination, &Schema::description);
  compareMember(context, ConfigKey::SchemaAnchor, source, destination, &Schema::anchor);
  compareMember(context, ConfigKey::SchemaDynamicAnchor, source, destination, &Schema::dynamicAnchor);
  compareMember(context, ConfigKey::SchemaDynamicRef, source, destination, &Schema::dynamicRef);
  compareMember(context, ConfigKey::SchemaVocabulary, source, destination, &Schema::vocabulary);
  compareMember(context, ConfigKey::SchemaDefault, source, destination, &Schema::defaultValue);
  compareTypes(context, source, destination);
  compareFormat(context, source, destination);
  compareEnumAndConst(context, source, destination);
  compareMember(context, ConfigKey::SchemaDeprecated, source, destination, &Schema::deprecated);
  compareMember(context, ConfigKey::SchemaReadOnly, source, destination, &Schema::readOnly);
  compareMember(context, ConfigKey::SchemaWriteOnly, source, destination, &Schema::writeOnly);
  compareMember(context, ConfigKey::SchemaMultipleOf, source, destination, &Schema::multipleOf);
  compareMember(context, ConfigKey::SchemaMinimum, source, destination, &Schema::effectiveMinimum);
  compareMember(context, ConfigKey::SchemaMaximum, source, destination, &Schema::effectiveMaximum);
  compareMember(context, ConfigKey::SchemaMinLength, source, destination, &Schema::minLength);
  compareMember(context, ConfigKey::SchemaMaxLength, source, destination, &Schema::maxLength);
  compareMember(context, ConfigKey::SchemaPattern, source, destination, &Schema::pattern);
  compareMember(context, ConfigKey::SchemaContentEncoding, source, destination, &Schema::contentEncoding);
  compareMember(context, ConfigKey::SchemaContentMediaType, source, destination, &Schema::contentMediaType);
}

void SchemaDiff::compareSubschemas(const Schema* source, const Schema* destination, Context& context) {
  const auto diff = [&](const Schema* before, const Schema* after) {
    SchemaDiff(this).process(before, after, context);
  };
  const auto child = [&](ConfigKey key, auto read) {
    compareChild<SchemaDiff>(this, context, key, source, destination, read);
  };
  const auto list = [&](ConfigKey key, auto read) {
    comparePositionalLists<Schema>(context, source, destination, key, partOf(source, read), partOf(destination, read),
                                   diff);
  };
  child(ConfigKey::SchemaContentSchema, [](const Schema& schema) { return schema.contentSchema(); });
  compareMember(context, ConfigKey::SchemaMinItems, source, destination, &Schema::minItems);
  compareMember(context, ConfigKey::SchemaMaxItems, source, destination, &Schema::maxItems);
  compareMember(context, ConfigKey::SchemaUniqueItems, source, destination, &Schema::uniqueItems);
  {
    const ContextScopeGuard scope = context.enterScope(source, destination, ConfigKey::SchemaPrefixItems);
    list(ConfigKey::SchemaPrefixItems, &Schema::prefixItemNodes);
  }
  child(ConfigKey::SchemaItems, [](const Schema& schema) { return schema.items(); });
  child(ConfigKey::SchemaContains, [](const Schema& schema) { return schema.contains(); });
  compareMember(context, ConfigKey::SchemaMinContains, source, destination, &Schema::minContains);
  compareMember(context, ConfigKey::SchemaMaxContains, source, destination, &Schema::maxContains);
  child(ConfigKey::SchemaUnevaluatedItems, [](const Schema& schema) { return schema.unevaluatedItems(); });
  compareMember(context, ConfigKey::SchemaMinProperties, source, destination, &Schema::minProperties);
  compareMember(context, ConfigKey::SchemaMaxProperties, source, destination, &Schema::maxProperties);
  static const std::vector<std::string> noNames;
  compareValueSets(context, source, destination, ConfigKey::SchemaRequired,
                   source != nullptr ? source->required() : noNames,
                   destination != nullptr ? destination->required() : noNames,
                   [](const std::string& name) { return std::string_view(name); });
  compareChildMaps<SchemaDiff, Schema>(this, context, ConfigKey::SchemaProperties, source, destination,
                                       &Schema::properties);
  compareChildMaps<SchemaDiff, Schema>(this, context, ConfigKey::SchemaPatternProperties, source, destination,
                                       &Schema::patternProperties);
  child(ConfigKey::SchemaAdditionalProperties, [](const Schema& schema) { return schema.additionalProperties(); });
  child(ConfigKey::SchemaPropertyNames, [](const Schema& schema) { return schema.propertyNames(); });
  child(ConfigKey::SchemaUnevaluatedProperties, [](const Schema& schema) { return schema.unevaluatedProperties(); });
  // The applicator lists open no enclosing scope.
  const auto alternatives = [&](ConfigKey key, auto read) {
    compareAlternatives(context, source, destination, key, partOf(source, read), partOf(destination, read), diff);
  };
  alternatives(ConfigKey::SchemaAllOf, &Schema::allOfNodes);
  alternatives(ConfigKey::SchemaOneOf, &Schema::oneOfNodes);
  alternatives(ConfigKey::SchemaAnyOf, &Schema::anyOfNodes);
  child(ConfigKey::SchemaNot, [](const Schema& schema) { return schema.notSchema(); });
  child(ConfigKey::SchemaIf, [](const Schema& schema) { return schema.ifSchema(); });
  child(ConfigKey::SchemaThen, [](const Schema& schema) { return schema.thenSchema(); });
  child(ConfigKey::SchemaElse, [](const Schema& schema) { return schema.elseSchema(); });
  compareValueMaps(context, ConfigKey::SchemaExamples, source, destination, partOf(source, &Schema::examples),
                   partOf(destination, &Schema::examples), true);
  compareChild<DiscriminatorDiff>(this, context, ConfigKey::SchemaDiscriminator, source, destination,
                                  [](const Schema& schema) { return schema.discriminator(); });
  compareChild<XMLDiff>(this, context, ConfigKey::SchemaXml, source, destination,
                        [](const Schema& schema) { return schema.xml(); });
  compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::SchemaExternalDocs, source, destination,
                                          [](const Schema& schema) { return schema.externalDocs(); });
}

}  // namespace zarvane::openapi_diff
