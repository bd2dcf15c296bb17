#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "number/src/number.h"
#include "openapi/src/keyed_map.h"
#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Discriminator;
class ExternalDocumentation;
class Reference;
class SchemaDialect;
class SchemaFormat;
class XML;

enum class SchemaType : std::uint32_t {
  Null = 0,
  Boolean = 1,
  Object = 2,
  Array = 3,
  Number = 4,
  String = 5,
  Integer = 6
};

inline constexpr std::array<SchemaType, 7> allSchemaTypes = {
    SchemaType::Null,   SchemaType::Boolean, SchemaType::Object,  SchemaType::Array,
    SchemaType::Number, SchemaType::String,  SchemaType::Integer,
};

// std::invalid_argument "Invalid schema type" for a value above 6.
// A view of a constant text.
std::string_view schemaTypeToString(SchemaType type);
// std::invalid_argument "Invalid schema type: {}" for any other word than the seven.
SchemaType schemaTypeFromString(std::string_view word);

// "exclusiveMaximum"/"exclusiveMinimum": absent, the OpenAPI 3.0 flag or the 3.1 number.
using ExclusiveBound = std::variant<std::monostate, bool, number::Number>;
// "dependentRequired" as (property, required property) pairs in the author's order.
using DependentRequired = std::vector<std::pair<std::string, std::string>>;
using SchemaExamples = KeyedMap<std::unique_ptr<jv::JV>>;

// One JSON Schema object of a document. A sub-schema place (slot, list entry or map entry)
// holds an inline Schema or a Reference standing for a "$ref". Keywords that most schemas
// lack live in blocks made on first use, so that the many small schemas of a large
// document stay small.
class Schema : public Node {
 public:
  explicit Schema(Node* parent);
  ~Schema() override;

  // Texts.
  const std::optional<std::string>& id() const { return view<Identity>().id; }
  void setId(std::string text) { touch(); edit<Identity>().id = std::move(text); }
  void removeId() { touch(); edit<Identity>().id.reset(); }
  const std::optional<std::string>& title() const { return view<Title>().text; }
  void setTitle(std::string text) { touch(); make<Title>().text = std::move(text); }
  void removeTitle();
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text);
  void removeDescription();
  const std::optional<std::string>& comment() const { return view<Identity>().comment; }
  void setComment(std::string text) { touch(); edit<Identity>().comment = std::move(text); }
  void removeComment() { touch(); edit<Identity>().comment.reset(); }
  const std::optional<std::string>& anchor() const { return view<Identity>().anchor; }
  void setAnchor(std::string text) { touch(); edit<Identity>().anchor = std::move(text); }
  void removeAnchor() { touch(); edit<Identity>().anchor.reset(); }
  const std::optional<std::string>& dynamicAnchor() const { return view<Identity>().dynamicAnchor; }
  void setDynamicAnchor(std::string text) { touch(); edit<Identity>().dynamicAnchor = std::move(text); }
  void removeDynamicAnchor() { touch(); edit<Identity>().dynamicAnchor.reset(); }
  const std::optional<std::string>& dynamicRef() const { return view<Identity>().dynamicRef; }
  void setDynamicRef(std::string text) { touch(); edit<Identity>().dynamicRef = std::move(text); }
  void removeDynamicRef() { touch(); edit<Identity>().dynamicRef.reset(); }
  const std::optional<std::string>& vocabulary() const { return view<Identity>().vocabulary; }
  void setVocabulary(std::string text) { touch(); edit<Identity>().vocabulary = std::move(text); }
  void removeVocabulary() { touch(); edit<Identity>().vocabulary.reset(); }
  // Stored as written; never compiled here.
  const std::optional<std::string>& pattern() const { return view<Strings>().pattern; }
  void setPattern(std::string text) { touch(); edit<Strings>().pattern = std::move(text); }
  void removePattern() { touch(); edit<Strings>().pattern.reset(); }
  const std::optional<std::string>& contentEncoding() const { return view<Strings>().contentEncoding; }
  // "Invalid content encoding" unless a known encoding word.
  void setContentEncoding(std::string text);
  void removeContentEncoding() { touch(); edit<Strings>().contentEncoding.reset(); }
  const std::optional<std::string>& contentMediaType() const { return view<Strings>().contentMediaType; }
  // "Invalid content media type" unless a well-formed media type.
  void setContentMediaType(std::string text);
  void removeContentMediaType() { touch(); edit<Strings>().contentMediaType.reset(); }

  // Registry records ("$schema", "format"); not owned.
  const SchemaDialect* dialect() const { return view<Identity>().dialect; }
  void setDialect(const SchemaDialect* dialect);
  void removeDialect() { touch(); setDialect(nullptr); }
  const SchemaFormat* format() const { return format_; }
  void setFormat(const SchemaFormat* format);
  void removeFormat() { touch(); setFormat(nullptr); }

  const jv::JV* defaultValue() const { return view<Values>().defaultValue.get(); }
  void setDefaultValue(const jv::JV* value);
  void removeDefaultValue();
  // The single "example" value (common in OpenAPI 3.0), held beside "examples".
  const jv::JV* embeddedExample() const { return view<Values>().embeddedExample.get(); }
  void setEmbeddedExample(const jv::JV* value);
  void removeEmbeddedExample();

  // The type set, in insertion order.
  bool hasType(SchemaType type) const;
  std::uint32_t typeCount() const { return static_cast<std::uint32_t>(types_ & 0xf); }
  SchemaType typeAt(std::uint32_t index) const;
  void addType(SchemaType type);
  void addType(std::string_view word);
  void removeType(SchemaType type);
  void removeTypeAt(std::uint32_t index);
  void clearTypes();

  // "enum" (and "const", as one value), in insertion order, duplicates kept.
  const std::vector<std::unique_ptr<jv::JV>>& enumValues() const { return view<Values>().enumValues; }
  // Whether the schema lists its values, also when the list is empty: an "enum": [] accepts
  // no value, while a schema without "enum" accepts any.
  bool hasEnum() const { return view<Values>().emptyEnum || !enumValues().empty(); }
  // Holds the list without a value in it, as "enum": [] is read.
  void setEmptyEnum();
  bool hasEnumValue(const jv::JV* value) const;
  void addEnum(std::nullptr_t);
  void addEnum(bool value);
  void addEnum(int value) { touch(); addEnum(static_cast<std::int64_t>(value)); }
  void addEnum(std::int64_t value);
  void addEnum(std::uint64_t value);
  void addEnum(double value);
  void addEnum(const char* value);
  void addEnum(const std::string& value);
  void addEnum(const jv::JV* value);
  // Room for count more values, for a reader that knows how many follow.
  void reserveEnums(std::size_t count);
  void removeEnum(std::size_t index);
  // Removes the values at the indices, given in ascending order, in one pass (removing them
  // one by one would move the values behind each); std::out_of_range for an index past the
  // end, before anything is removed.
  void removeEnums(const std::vector<std::size_t>& ascendingIndices);
  // Removes the values, and the "enum" beside a "const" with them.
  void clearEnums();
  // The "enum" a schema writes beside its "const", as written: a value must equal the const
  // and be one of these. enumValues() then holds the const alone, as for a const without an
  // enum, so that whoever asks for the values a schema allows gets that one value. Empty
  // when no "enum" stands beside a const.
  const std::vector<std::unique_ptr<jv::JV>>& enumBesideConst() const;
  // Whether an "enum" stands beside the const, also one that lists no value.
  bool hasEnumBesideConst() const { return view<Values>().enumBesideConst != nullptr; }
  // Holds a copy of each value of the array, the "enum" written beside the const.
  void setEnumBesideConst(const jv::JV& values);
  // As removeEnums, in the "enum" beside the const.
  void removeEnumsBesideConst(const std::vector<std::size_t>& ascendingIndices);
  // Whether the "enum" beside the const leaves it out, so that no value is both.
  bool constOutsideEnum() const;

  bool deprecated() const { return deprecated_; }
  void setDeprecated(bool value);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool value);
  bool writeOnly() const { return writeOnly_; }
  void setWriteOnly(bool value);
  // Whether "nullable": true stands beside no "type". It adds null to no type, so the schema's
  // other keywords still decide what fits, but it tells that the value may be null: the way
  // 3.0 documents make a union nullable.
  bool nullableBesideNoType() const { return nullableBesideNoType_; }
  void setNullableBesideNoType(bool value);
  // Whether the first allOf entry is the schema's own "$ref", written beside its other
  // keywords (a component, or any schema of a dialect that applies keywords beside "$ref").
  bool leadsWithOwnReference() const { return ownReference_; }
  void setLeadsWithOwnReference(bool value);
  // The schema that own "$ref" leads to; null when the schema leads with none or it names no
  // schema.
  const Schema* ownReferenceTarget() const;
  bool uniqueItems() const { return uniqueItems_; }
  void setUniqueItems(bool value);

  // Numeric keywords.
  const std::optional<number::Number>& multipleOf() const { return view<MultipleOf>().value; }
  void setMultipleOf(const number::Number& value) { touch(); edit<MultipleOf>().value = value; }
  void removeMultipleOf() { touch(); edit<MultipleOf>().value.reset(); }
  const std::optional<number::Number>& maximum() const { return view<Maximum>().value; }
  void setMaximum(const number::Number& value) { touch(); edit<Maximum>().value = value; }
  void removeMaximum() { touch(); edit<Maximum>().value.reset(); }
  const std::optional<number::Number>& minimum() const { return view<Minimum>().value; }
  void setMinimum(const number::Number& value) { touch(); edit<Minimum>().value = value; }
  void removeMinimum() { touch(); edit<Minimum>().value.reset(); }
  const ExclusiveBound& exclusiveMaximum() const { return view<Maximum>().exclusive; }
  const ExclusiveBound& exclusiveMinimum() const { return view<Minimum>().exclusive; }
  // The flag form is OpenAPI 3.0 only, the number form 3.1 only.
  void setExclusiveMaximum(bool value);
  void setExclusiveMaximum(const number::Number& value);
  void setExclusiveMaximum(int value) { touch(); setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMaximum(std::int64_t value) { touch(); setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMaximum(double value) { touch(); setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMinimum(bool value);
  void setExclusiveMinimum(const number::Number& value);
  void setExclusiveMinimum(int value) { touch(); setExclusiveMinimum(number::Number(value)); }
  void setExclusiveMinimum(std::int64_t value) { touch(); setExclusiveMinimum(number::Number(value)); }
  void setExclusiveMinimum(double value) { touch(); setExclusiveMinimum(number::Number(value)); }
  // A flag whatever the version or dialect, as a reader finds it: where a number is due, other
  // tools read it as draft 4 does (it makes "maximum" exclusive), and it is written back as is.
  void keepExclusiveMaximumFlag(bool value) { touch(); edit<Maximum>().exclusive = value; }
  void keepExclusiveMinimumFlag(bool value) { touch(); edit<Minimum>().exclusive = value; }
  void removeExclusiveMaximum() { touch(); edit<Maximum>().exclusive = std::monostate(); }
  void removeExclusiveMinimum() { touch(); edit<Minimum>().exclusive = std::monostate(); }
  // "This operation is only supported in OpenAPI 3.0" (3.1) unless the document is one.
  // The operations of a version's bounds: a dialect the schema or an enclosing schema
  // declares decides, else the document's version.
  void assertIs30() const;
  void assertIs31() const;
  // The dialect the schema declares, or the nearest enclosing schema does, or else the
  // document's "jsonSchemaDialect"; null for none.
  const SchemaDialect* dialectInForce() const;
  // The bounds in force once "minimum" and "exclusiveMinimum" (maximum alike) are combined.
  std::optional<number::Limit> effectiveMinimum() const;
  std::optional<number::Limit> effectiveMaximum() const;

  // Counts.
  std::optional<std::uint64_t> maxLength() const { return view<Counts>().get(Counts::MaxLength); }
  void setMaxLength(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MaxLength, value); }
  void removeMaxLength() { touch(); edit<Counts>().reset(Counts::MaxLength); }
  std::optional<std::uint64_t> minLength() const { return view<Counts>().get(Counts::MinLength); }
  void setMinLength(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MinLength, value); }
  void removeMinLength() { touch(); edit<Counts>().reset(Counts::MinLength); }
  std::optional<std::uint64_t> maxItems() const { return view<Counts>().get(Counts::MaxItems); }
  void setMaxItems(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MaxItems, value); }
  void removeMaxItems() { touch(); edit<Counts>().reset(Counts::MaxItems); }
  std::optional<std::uint64_t> minItems() const { return view<Counts>().get(Counts::MinItems); }
  void setMinItems(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MinItems, value); }
  void removeMinItems() { touch(); edit<Counts>().reset(Counts::MinItems); }
  std::optional<std::uint64_t> maxContains() const { return view<Counts>().get(Counts::MaxContains); }
  void setMaxContains(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MaxContains, value); }
  void removeMaxContains() { touch(); edit<Counts>().reset(Counts::MaxContains); }
  std::optional<std::uint64_t> minContains() const { return view<Counts>().get(Counts::MinContains); }
  void setMinContains(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MinContains, value); }
  void removeMinContains() { touch(); edit<Counts>().reset(Counts::MinContains); }
  std::optional<std::uint64_t> maxProperties() const { return view<Counts>().get(Counts::MaxProperties); }
  void setMaxProperties(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MaxProperties, value); }
  void removeMaxProperties() { touch(); edit<Counts>().reset(Counts::MaxProperties); }
  std::optional<std::uint64_t> minProperties() const { return view<Counts>().get(Counts::MinProperties); }
  void setMinProperties(std::uint64_t value) { touch(); edit<Counts>().set(Counts::MinProperties, value); }
  void removeMinProperties() { touch(); edit<Counts>().reset(Counts::MinProperties); }

  // "required" in the author's order, duplicates kept, so that a rewrite keeps it as written.
  const std::vector<std::string>& required() const { return viewBlock(members_).required; }
  bool isRequired(std::string_view name) const;
  void addRequired(std::string name);
  // Room for count more names, for a reader that knows how many follow.
  void reserveRequired(std::size_t count);
  // Removes every occurrence of the name.
  void removeRequired(std::string_view name);
  void clearRequired();

  // "dependentRequired" pairs in the author's order, duplicates kept.
  const DependentRequired& dependentRequired() const { return view<Objects>().dependentRequired; }
  void addDependentRequired(std::string property, std::string requiredProperty);
  void removeDependentRequired(std::string_view property, std::string_view requiredProperty);
  bool isDependentRequired(std::string_view property, std::string_view requiredProperty) const;
  std::size_t dependentRequiredCount(std::string_view property) const;
  bool hasDependentRequired() const { return !dependentRequired().empty(); }
  void clearDependentRequired(std::string_view property);
  void clearDependentRequired();

  // "examples" in the form the author wrote: named values (an object) or a list of values
  // (an array). The keyword holds one form, so adding to one form clears the other.
  const SchemaExamples& examples() const { return view<Values>().examples; }
  const jv::JV* example(std::string_view name) const;
  jv::JV* example(std::string_view name);
  // A new null value to fill; "Example already exists" for a taken name.
  jv::JV* addExample(std::string_view name);
  void setExample(std::string_view name, const jv::JV* value);
  void removeExample(std::string_view name);
  const std::vector<std::unique_ptr<jv::JV>>& exampleValues() const { return view<Values>().exampleValues; }
  // A new null value to fill, after the listed ones.
  jv::JV* addExampleValue();
  // Both forms.
  void clearExamples();

  // Single sub-schema slots: the lookup resolves; get-or-create returns null when the slot
  // holds a reference; the reference setters replace whatever the slot held.
  const Node* contentSchemaNode() const { return view<Strings>().contentSchema.get(); }
  Schema* contentSchema() { return const_cast<Schema*>(std::as_const(*this).contentSchema()); }
  const Schema* contentSchema() const { return resolveAs<const Schema>(contentSchemaNode()); }
  Schema* setContentSchema() { touch(); return slotSchema(edit<Strings>().contentSchema); }
  Reference* setContentSchemaRef(Schema* target) {
    touch();
    return slotReference(edit<Strings>().contentSchema, target);
  }
  Reference* setContentSchemaRef(Reference* target) {
    touch();
    return slotReference(edit<Strings>().contentSchema, target);
  }
  void removeContentSchema() { touch(); edit<Strings>().contentSchema.reset(); }

  const Node* itemsNode() const { return items_.get(); }
  Schema* items() { return const_cast<Schema*>(std::as_const(*this).items()); }
  const Schema* items() const { return resolveAs<const Schema>(itemsNode()); }
  Schema* setItems() { touch(); return slotSchema(items_); }
  Reference* setItemsRef(Schema* target) { touch(); return slotReference(items_, target); }
  Reference* setItemsRef(Reference* target) { touch(); return slotReference(items_, target); }
  void removeItems();

  const Node* additionalItemsNode() const { return view<Arrays>().additionalItems.get(); }
  Schema* additionalItems() { return const_cast<Schema*>(std::as_const(*this).additionalItems()); }
  const Schema* additionalItems() const { return resolveAs<const Schema>(additionalItemsNode()); }
  Schema* setAdditionalItems() { touch(); return slotSchema(edit<Arrays>().additionalItems); }
  Reference* setAdditionalItemsRef(Schema* target) {
    touch();
    return slotReference(edit<Arrays>().additionalItems, target);
  }
  Reference* setAdditionalItemsRef(Reference* target) {
    touch();
    return slotReference(edit<Arrays>().additionalItems, target);
  }
  void removeAdditionalItems() { touch(); edit<Arrays>().additionalItems.reset(); }

  const Node* containsNode() const { return view<Arrays>().contains.get(); }
  Schema* contains() { return const_cast<Schema*>(std::as_const(*this).contains()); }
  const Schema* contains() const { return resolveAs<const Schema>(containsNode()); }
  Schema* setContains() { touch(); return slotSchema(edit<Arrays>().contains); }
  Reference* setContainsRef(Schema* target) { touch(); return slotReference(edit<Arrays>().contains, target); }
  Reference* setContainsRef(Reference* target) { touch(); return slotReference(edit<Arrays>().contains, target); }
  void removeContains() { touch(); edit<Arrays>().contains.reset(); }

  const Node* unevaluatedItemsNode() const { return view<Arrays>().unevaluatedItems.get(); }
  Schema* unevaluatedItems() { return const_cast<Schema*>(std::as_const(*this).unevaluatedItems()); }
  const Schema* unevaluatedItems() const { return resolveAs<const Schema>(unevaluatedItemsNode()); }
  Schema* setUnevaluatedItems() { touch(); return slotSchema(edit<Arrays>().unevaluatedItems); }
  // true: an empty schema; false: a schema whose "not" is empty, accepting nothing.
  Schema* setUnevaluatedItems(bool accepts) { touch(); return booleanSlot(edit<Arrays>().unevaluatedItems, accepts); }
  Reference* setUnevaluatedItemsRef(Schema* target) {
    touch();
    return slotReference(edit<Arrays>().unevaluatedItems, target);
  }
  Reference* setUnevaluatedItemsRef(Reference* target) {
    touch();
    return slotReference(edit<Arrays>().unevaluatedItems, target);
  }
  void removeUnevaluatedItems() { touch(); edit<Arrays>().unevaluatedItems.reset(); }

  const Node* additionalPropertiesNode() const { return view<Objects>().additionalProperties.get(); }
  Schema* additionalProperties() { return const_cast<Schema*>(std::as_const(*this).additionalProperties()); }
  const Schema* additionalProperties() const { return resolveAs<const Schema>(additionalPropertiesNode()); }
  Schema* setAdditionalProperties() { touch(); return slotSchema(edit<Objects>().additionalProperties); }
  Reference* setAdditionalPropertiesRef(Schema* target) {
    touch();
    return slotReference(edit<Objects>().additionalProperties, target);
  }
  Reference* setAdditionalPropertiesRef(Reference* target) {
    touch();
    return slotReference(edit<Objects>().additionalProperties, target);
  }
  void removeAdditionalProperties() { touch(); edit<Objects>().additionalProperties.reset(); }

  const Node* propertyNamesNode() const { return view<Objects>().propertyNames.get(); }
  Schema* propertyNames() { return const_cast<Schema*>(std::as_const(*this).propertyNames()); }
  const Schema* propertyNames() const { return resolveAs<const Schema>(propertyNamesNode()); }
  Schema* setPropertyNames() { touch(); return slotSchema(edit<Objects>().propertyNames); }
  Reference* setPropertyNamesRef(Schema* target) {
    touch();
    return slotReference(edit<Objects>().propertyNames, target);
  }
  Reference* setPropertyNamesRef(Reference* target) {
    touch();
    return slotReference(edit<Objects>().propertyNames, target);
  }
  void removePropertyNames() { touch(); edit<Objects>().propertyNames.reset(); }

  const Node* unevaluatedPropertiesNode() const { return view<Objects>().unevaluatedProperties.get(); }
  Schema* unevaluatedProperties() { return const_cast<Schema*>(std::as_const(*this).unevaluatedProperties()); }
  const Schema* unevaluatedProperties() const { return resolveAs<const Schema>(unevaluatedPropertiesNode()); }
  Schema* setUnevaluatedProperties() { touch(); return slotSchema(edit<Objects>().unevaluatedProperties); }
  Schema* setUnevaluatedProperties(bool accepts) {
    touch();
    return booleanSlot(edit<Objects>().unevaluatedProperties, accepts);
  }
  Reference* setUnevaluatedPropertiesRef(Schema* target) {
    touch();
    return slotReference(edit<Objects>().unevaluatedProperties, target);
  }
  Reference* setUnevaluatedPropertiesRef(Reference* target) {
    touch();
    return slotReference(edit<Objects>().unevaluatedProperties, target);
  }
  void removeUnevaluatedProperties() { touch(); edit<Objects>().unevaluatedProperties.reset(); }

  const Node* notNode() const { return view<Applicators>().notSchema.get(); }
  Schema* notSchema() { return const_cast<Schema*>(std::as_const(*this).notSchema()); }
  const Schema* notSchema() const { return resolveAs<const Schema>(notNode()); }
  Schema* setNot() { touch(); return slotSchema(edit<Applicators>().notSchema); }
  Reference* setNotRef(Schema* target) { touch(); return slotReference(edit<Applicators>().notSchema, target); }
  Reference* setNotRef(Reference* target) { touch(); return slotReference(edit<Applicators>().notSchema, target); }
  void removeNot() { touch(); edit<Applicators>().notSchema.reset(); }

  const Node* ifNode() const { return view<Applicators>().ifSchema.get(); }
  Schema* ifSchema() { return const_cast<Schema*>(std::as_const(*this).ifSchema()); }
  const Schema* ifSchema() const { return resolveAs<const Schema>(ifNode()); }
  Schema* setIfSchema() { touch(); return slotSchema(edit<Applicators>().ifSchema); }
  Reference* setIfSchemaRef(Schema* target) { touch(); return slotReference(edit<Applicators>().ifSchema, target); }
  Reference* setIfSchemaRef(Reference* target) { touch(); return slotReference(edit<Applicators>().ifSchema, target); }
  void removeIfSchema() { touch(); edit<Applicators>().ifSchema.reset(); }

  const Node* thenNode() const { return view<Applicators>().thenSchema.get(); }
  Schema* thenSchema() { return const_cast<Schema*>(std::as_const(*this).thenSchema()); }
  const Schema* thenSchema() const { return resolveAs<const Schema>(thenNode()); }
  Schema* setThenSchema() { touch(); return slotSchema(edit<Applicators>().thenSchema); }
  Reference* setThenSchemaRef(Schema* target) { touch(); return slotReference(edit<Applicators>().thenSchema, target); }
  Reference* setThenSchemaRef(Reference* target) {
    touch();
    return slotReference(edit<Applicators>().thenSchema, target);
  }
  void removeThenSchema() { touch(); edit<Applicators>().thenSchema.reset(); }

  const Node* elseNode() const { return view<Applicators>().elseSchema.get(); }
  Schema* elseSchema() { return const_cast<Schema*>(std::as_const(*this).elseSchema()); }
  const Schema* elseSchema() const { return resolveAs<const Schema>(elseNode()); }
  Schema* setElseSchema() { touch(); return slotSchema(edit<Applicators>().elseSchema); }
  Reference* setElseSchemaRef(Schema* target) { touch(); return slotReference(edit<Applicators>().elseSchema, target); }
  Reference* setElseSchemaRef(Reference* target) {
    touch();
    return slotReference(edit<Applicators>().elseSchema, target);
  }
  void removeElseSchema() { touch(); edit<Applicators>().elseSchema.reset(); }

  // Lists: the entry at an index resolves (std::out_of_range past the end).
  const NodeList& prefixItemNodes() const { return view<Arrays>().prefixItems; }
  Schema* prefixItem(std::size_t index) { return listEntry(prefixItemNodes(), index); }
  const Schema* prefixItem(std::size_t index) const { return listEntry(prefixItemNodes(), index); }
  Schema* addPrefixItem() { touch(); return appendSchema(edit<Arrays>().prefixItems); }
  Reference* addPrefixItemRef(Schema* target) { touch(); return appendReference(edit<Arrays>().prefixItems, target); }
  Reference* addPrefixItemRef(Reference* target) {
    touch();
    return appendReference(edit<Arrays>().prefixItems, target);
  }
  void removePrefixItem(std::size_t index) { touch(); removeListEntry(edit<Arrays>().prefixItems, index); }
  void clearPrefixItems() { touch(); edit<Arrays>().prefixItems.clear(); }

  const NodeList& allOfNodes() const { return view<Applicators>().allOf; }
  Schema* allOf(std::size_t index) { return listEntry(allOfNodes(), index); }
  const Schema* allOf(std::size_t index) const { return listEntry(allOfNodes(), index); }
  Schema* addAllOf() { touch(); return appendSchema(edit<Applicators>().allOf); }
  Reference* addAllOfRef(Schema* target) { touch(); return appendReference(edit<Applicators>().allOf, target); }
  Reference* addAllOfRef(Reference* target) { touch(); return appendReference(edit<Applicators>().allOf, target); }
  void removeAllOf(std::size_t index) { touch(); removeListEntry(edit<Applicators>().allOf, index); }
  void clearAllOf() { touch(); edit<Applicators>().allOf.clear(); }

  const NodeList& anyOfNodes() const { return view<Applicators>().anyOf; }
  Schema* anyOf(std::size_t index) { return listEntry(anyOfNodes(), index); }
  const Schema* anyOf(std::size_t index) const { return listEntry(anyOfNodes(), index); }
  Schema* addAnyOf() { touch(); return appendSchema(edit<Applicators>().anyOf); }
  Reference* addAnyOfRef(Schema* target) { touch(); return appendReference(edit<Applicators>().anyOf, target); }
  Reference* addAnyOfRef(Reference* target) { touch(); return appendReference(edit<Applicators>().anyOf, target); }
  void removeAnyOf(std::size_t index) { touch(); removeListEntry(edit<Applicators>().anyOf, index); }
  void clearAnyOf() { touch(); edit<Applicators>().anyOf.clear(); }

  const NodeList& oneOfNodes() const { return view<Applicators>().oneOf; }
  Schema* oneOf(std::size_t index) { return listEntry(oneOfNodes(), index); }
  const Schema* oneOf(std::size_t index) const { return listEntry(oneOfNodes(), index); }
  Schema* addOneOf() { touch(); return appendSchema(edit<Applicators>().oneOf); }
  Reference* addOneOfRef(Schema* target) { touch(); return appendReference(edit<Applicators>().oneOf, target); }
  Reference* addOneOfRef(Reference* target) { touch(); return appendReference(edit<Applicators>().oneOf, target); }
  void removeOneOf(std::size_t index) { touch(); removeListEntry(edit<Applicators>().oneOf, index); }
  void clearOneOf() { touch(); edit<Applicators>().oneOf.clear(); }

  // Keyed maps: adding under a taken key keeps and returns the entry there (null when it is
  // of the other form).
  const NodeMap& properties() const { return viewBlock(members_).properties; }
  bool hasProperty(std::string_view name) const { return properties().contains(name); }
  Schema* property(std::string_view name) { return findResolved<Schema>(properties(), name); }
  const Schema* property(std::string_view name) const { return findResolved<const Schema>(properties(), name); }
  Schema* addProperty(std::string_view name) { touch(); return mapSchema(makeBlock(members_).properties, name); }
  Reference* addPropertyRef(std::string_view name, Schema* target) {
    touch();
    return mapReference(makeBlock(members_).properties, name, target);
  }
  Reference* addPropertyRef(std::string_view name, Reference* target) {
    touch();
    return mapReference(makeBlock(members_).properties, name, target);
  }
  // Room for count more properties, for a reader that knows how many follow.
  void reserveProperties(std::size_t count);
  void removeProperty(std::string_view name);
  void clearProperties();

  const NodeMap& patternProperties() const { return view<Objects>().patternProperties; }
  Schema* patternProperty(std::string_view pattern) { return findResolved<Schema>(patternProperties(), pattern); }
  const Schema* patternProperty(std::string_view pattern) const {
    return findResolved<const Schema>(patternProperties(), pattern);
  }
  Schema* addPatternProperty(std::string_view pattern) {
    touch();
    return mapSchema(edit<Objects>().patternProperties, pattern);
  }
  Reference* addPatternPropertyRef(std::string_view pattern, Schema* target) {
    touch();
    return mapReference(edit<Objects>().patternProperties, pattern, target);
  }
  Reference* addPatternPropertyRef(std::string_view pattern, Reference* target) {
    touch();
    return mapReference(edit<Objects>().patternProperties, pattern, target);
  }
  void removePatternProperty(std::string_view pattern) {
    touch();
    edit<Objects>().patternProperties.erase(std::string(pattern));
  }
  void clearPatternProperties() { touch(); edit<Objects>().patternProperties.clear(); }

  const NodeMap& dependentSchemas() const { return view<Objects>().dependentSchemas; }
  std::size_t dependentSchemaCount() const { return dependentSchemas().size(); }
  const Node* dependentSchemaNode(std::string_view name) const { return findNode(dependentSchemas(), name); }
  Node* dependentSchemaNode(std::string_view name) { return findNode(dependentSchemas(), name); }
  Schema* dependentSchema(std::string_view name) { return findResolved<Schema>(dependentSchemas(), name); }
  const Schema* dependentSchema(std::string_view name) const {
    return findResolved<const Schema>(dependentSchemas(), name);
  }
  Schema* setDependentSchema(std::string_view name) {
    touch();
    return mapSchema(edit<Objects>().dependentSchemas, name);
  }
  Reference* setDependentSchemaRef(std::string_view name, Schema* target) {
    touch();
    return mapReference(edit<Objects>().dependentSchemas, name, target);
  }
  Reference* setDependentSchemaRef(std::string_view name, Reference* target) {
    touch();
    return mapReference(edit<Objects>().dependentSchemas, name, target);
  }
  void removeDependentSchema(std::string_view name) {
    touch();
    edit<Objects>().dependentSchemas.erase(std::string(name));
  }
  void clearDependentSchemas() { touch(); edit<Objects>().dependentSchemas.clear(); }

  const NodeMap& definitions() const { return view<Applicators>().definitions; }
  Schema* definition(std::string_view name) { return findResolved<Schema>(definitions(), name); }
  const Schema* definition(std::string_view name) const { return findResolved<const Schema>(definitions(), name); }
  Schema* addDefinition(std::string_view name) { touch(); return mapSchema(edit<Applicators>().definitions, name); }
  Reference* addDefinitionRef(std::string_view name, Schema* target) {
    touch();
    return mapReference(edit<Applicators>().definitions, name, target);
  }
  Reference* addDefinitionRef(std::string_view name, Reference* target) {
    touch();
    return mapReference(edit<Applicators>().definitions, name, target);
  }
  void removeDefinition(std::string_view name) { touch(); edit<Applicators>().definitions.erase(std::string(name)); }
  void clearDefinitions() { touch(); edit<Applicators>().definitions.clear(); }

  // Owned children.
  const Discriminator* discriminator() const;
  Discriminator* discriminator();
  // "Discriminator already set" when there is one.
  Discriminator* setDiscriminator(std::string propertyName);
  void removeDiscriminator();
  const XML* xml() const;
  XML* xml();
  // "XML already set" when there is one.
  XML* setXml();
  void removeXml();
  const ExternalDocumentation* externalDocs() const;
  ExternalDocumentation* externalDocs();
  // "ExternalDocs already set" when there is one.
  ExternalDocumentation* addExternalDocs(std::string url);
  void removeExternalDocs();

  // Whether the schema accepts every value, and whether it accepts none, by fixed rules.
  // A schema met again while its own answer is being worked out answers false; answers are
  // kept until the model changes, so asking about every schema of a document stays linear.
  bool isTruthy() const;
  bool isFalsy() const;

 private:
  struct Identity {
    std::optional<std::string> id, comment, anchor, dynamicAnchor, dynamicRef, vocabulary;
    const SchemaDialect* dialect = nullptr;
  };
  // "properties" and "required", which the many leaf schemas of a document lack.
  struct Members : ModelMemory {
    NodeMap properties;
    std::vector<std::string> required;
  };
  struct Values {
    std::unique_ptr<jv::JV> defaultValue;
    std::unique_ptr<jv::JV> embeddedExample;
    std::vector<std::unique_ptr<jv::JV>> enumValues;
    // An "enum" given with no value, which the empty list alone would not tell apart.
    bool emptyEnum = false;
    // Null unless an "enum" stands beside a "const" (which enumValues holds).
    std::unique_ptr<std::vector<std::unique_ptr<jv::JV>>> enumBesideConst;
    SchemaExamples examples;
    std::vector<std::unique_ptr<jv::JV>> exampleValues;
    Values();
    ~Values();
  };
  // The numeric keywords in blocks of their own: a schema mostly has one bound or two.
  struct MultipleOf {
    std::optional<number::Number> value;
  };
  struct Maximum {
    std::optional<number::Number> value;
    ExclusiveBound exclusive;
  };
  struct Minimum {
    std::optional<number::Number> value;
    ExclusiveBound exclusive;
  };
  // The counts, each present or not as its bit of present tells.
  struct Counts {
    enum Kind { MaxLength, MinLength, MaxItems, MinItems, MaxContains, MinContains, MaxProperties, MinProperties };
    std::optional<std::uint64_t> get(Kind kind) const {
      return (present >> kind) & 1 ? std::optional(values[kind]) : std::nullopt;
    }
    void set(Kind kind, std::uint64_t value) {
      values[kind] = value;
      present = static_cast<std::uint8_t>(present | (1U << kind));
    }
    void reset(Kind kind) { present = static_cast<std::uint8_t>(present & ~(1U << kind)); }

    std::array<std::uint64_t, 8> values{};
    std::uint8_t present = 0;
  };
  struct Strings {
    std::optional<std::string> pattern, contentEncoding, contentMediaType;
    std::unique_ptr<Node> contentSchema;
  };
  struct Arrays {
    NodeList prefixItems;
    std::unique_ptr<Node> additionalItems, contains, unevaluatedItems;
  };
  struct Objects {
    NodeMap patternProperties;
    std::unique_ptr<Node> additionalProperties, propertyNames, unevaluatedProperties;
    DependentRequired dependentRequired;
    NodeMap dependentSchemas;
  };
  struct Applicators {
    NodeList allOf, anyOf, oneOf;
    std::unique_ptr<Node> notSchema, ifSchema, thenSchema, elseSchema;
    NodeMap definitions;
  };
  struct Children {
    std::unique_ptr<Discriminator> discriminator;
    std::unique_ptr<XML> xml;
    std::unique_ptr<ExternalDocumentation> externalDocs;
    Children();
    ~Children();
  };
  // The title, held apart from the other texts that most schemas lack.
  struct Title {
    std::optional<std::string> text;
  };

  // Every change that can alter a predicate's answer goes through here (or calls
  // noteModelChange itself), so that kept answers are dropped.
  template <typename Block>
  Block& edit(std::unique_ptr<Block>& block) {
    noteModelChange();
    return makeBlock(block);
  }
  template <typename Block>
  Block& edit() {
    noteModelChange();
    return make<Block>();
  }
  // A block of the rare kinds, read (a default one when absent) or made on first use.
  template <typename Block>
  const Block& view() const {
    const Block* block = rare_.find<Block>();
    return block ? *block : absentBlock<Block>;
  }
  template <typename Block>
  Block& make() {
    return rare_.make<Block>();
  }

  Schema* slotSchema(std::unique_ptr<Node>& slot);
  Reference* slotReference(std::unique_ptr<Node>& slot, Node* target);
  Schema* booleanSlot(std::unique_ptr<Node>& slot, bool accepts);
  Schema* appendSchema(NodeList& list);
  Reference* appendReference(NodeList& list, Node* target);
  static Schema* listEntry(const NodeList& list, std::size_t index);
  void removeListEntry(NodeList& list, std::size_t index);
  Schema* mapSchema(NodeMap& map, std::string_view key);
  Reference* mapReference(NodeMap& map, std::string_view key, Node* target);
  void assertVersion(std::string_view prefix, const char* message) const;

  // The kept answers of isTruthy and isFalsy, valid for one model generation. A generation
  // past 56 bits never matches again, so that answers are worked out afresh, never stale.
  friend class SchemaAnswers;
  mutable std::uint64_t answersGeneration_ : 56 = 0;
  mutable std::uint64_t answers_ : 8 = 0;

  // Bits 0-3 the count, bits 4-10 the presence mask, then one 4-bit code per type in order
  // (40 bits for all seven); the flags share the word.
  std::uint64_t types_ : 48 = 0;
  std::uint64_t deprecated_ : 1 = 0;
  std::uint64_t readOnly_ : 1 = 0;
  std::uint64_t writeOnly_ : 1 = 0;
  std::uint64_t uniqueItems_ : 1 = 0;
  std::uint64_t ownReference_ : 1 = 0;
  std::uint64_t nullableBesideNoType_ : 1 = 0;
  const SchemaFormat* format_ = nullptr;
  RareText description_;
  std::unique_ptr<Node> items_;
  std::unique_ptr<Members> members_;
  // The blocks that most schemas lack, in one set: a schema with a few common keywords pays
  // one word for all of them.
  BlockSet<Title, Identity, Values, MultipleOf, Maximum, Minimum, Counts, Strings, Arrays, Objects, Applicators,
           Children>
      rare_;
};

}  // namespace zarvane::openapi
