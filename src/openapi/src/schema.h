#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "number/src/number.h"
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
std::string schemaTypeToString(SchemaType type);
// std::invalid_argument "Invalid schema type: {}" for any other word than the seven.
SchemaType schemaTypeFromString(std::string_view word);

// "exclusiveMaximum"/"exclusiveMinimum": absent, the OpenAPI 3.0 flag or the 3.1 number.
using ExclusiveBound = std::variant<std::monostate, bool, number::Number>;
// "dependentRequired" as (property, required property) pairs in the author's order.
using DependentRequired = std::vector<std::pair<std::string, std::string>>;
using SchemaExamples = std::map<std::string, std::unique_ptr<jv::JV>, std::less<>>;

// One JSON Schema object of a document. A sub-schema place (slot, list entry or map entry)
// holds an inline Schema or a Reference standing for a "$ref". Keywords that most schemas
// lack live in blocks made on first use, so that the many small schemas of a large
// document stay small.
class Schema : public Node {
 public:
  explicit Schema(Node* parent);
  ~Schema() override;

  // Texts.
  const std::optional<std::string>& id() const { return viewBlock(identity_).id; }
  void setId(std::string text) { edit(identity_).id = std::move(text); }
  void removeId() { edit(identity_).id.reset(); }
  const std::optional<std::string>& title() const { return viewBlock(title_); }
  void setTitle(std::string text) { makeBlock(title_) = std::move(text); }
  void removeTitle() { title_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text);
  void removeDescription();
  const std::optional<std::string>& comment() const { return viewBlock(identity_).comment; }
  void setComment(std::string text) { edit(identity_).comment = std::move(text); }
  void removeComment() { edit(identity_).comment.reset(); }
  const std::optional<std::string>& anchor() const { return viewBlock(identity_).anchor; }
  void setAnchor(std::string text) { edit(identity_).anchor = std::move(text); }
  void removeAnchor() { edit(identity_).anchor.reset(); }
  const std::optional<std::string>& dynamicAnchor() const { return viewBlock(identity_).dynamicAnchor; }
  void setDynamicAnchor(std::string text) { edit(identity_).dynamicAnchor = std::move(text); }
  void removeDynamicAnchor() { edit(identity_).dynamicAnchor.reset(); }
  const std::optional<std::string>& dynamicRef() const { return viewBlock(identity_).dynamicRef; }
  void setDynamicRef(std::string text) { edit(identity_).dynamicRef = std::move(text); }
  void removeDynamicRef() { edit(identity_).dynamicRef.reset(); }
  const std::optional<std::string>& vocabulary() const { return viewBlock(identity_).vocabulary; }
  void setVocabulary(std::string text) { edit(identity_).vocabulary = std::move(text); }
  void removeVocabulary() { edit(identity_).vocabulary.reset(); }
  // Stored as written; never compiled here.
  const std::optional<std::string>& pattern() const { return viewBlock(strings_).pattern; }
  void setPattern(std::string text) { edit(strings_).pattern = std::move(text); }
  void removePattern() { edit(strings_).pattern.reset(); }
  const std::optional<std::string>& contentEncoding() const { return viewBlock(strings_).contentEncoding; }
  // "Invalid content encoding" unless a known encoding word.
  void setContentEncoding(std::string text);
  void removeContentEncoding() { edit(strings_).contentEncoding.reset(); }
  const std::optional<std::string>& contentMediaType() const { return viewBlock(strings_).contentMediaType; }
  // "Invalid content media type" unless a well-formed media type.
  void setContentMediaType(std::string text);
  void removeContentMediaType() { edit(strings_).contentMediaType.reset(); }

  // Registry records ("$schema", "format"); not owned.
  const SchemaDialect* dialect() const { return viewBlock(identity_).dialect; }
  void setDialect(const SchemaDialect* dialect);
  void removeDialect() { setDialect(nullptr); }
  const SchemaFormat* format() const { return format_; }
  void setFormat(const SchemaFormat* format);
  void removeFormat() { setFormat(nullptr); }

  const jv::JV* defaultValue() const { return viewBlock(values_).defaultValue.get(); }
  void setDefaultValue(const jv::JV* value);
  void removeDefaultValue();
  // The single "example" value (common in OpenAPI 3.0), held beside "examples".
  const jv::JV* embeddedExample() const { return viewBlock(values_).embeddedExample.get(); }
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
  const std::vector<std::unique_ptr<jv::JV>>& enumValues() const { return viewBlock(values_).enumValues; }
  bool hasEnumValue(const jv::JV* value) const;
  void addEnum(std::nullptr_t);
  void addEnum(bool value);
  void addEnum(int value) { addEnum(static_cast<std::int64_t>(value)); }
  void addEnum(std::int64_t value);
  void addEnum(std::uint64_t value);
  void addEnum(double value);
  void addEnum(const char* value);
  void addEnum(const std::string& value);
  void addEnum(const jv::JV* value);
  void removeEnum(std::size_t index);
  void clearEnums();

  bool deprecated() const { return deprecated_; }
  void setDeprecated(bool value);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool value);
  bool writeOnly() const { return writeOnly_; }
  void setWriteOnly(bool value);
  bool uniqueItems() const { return uniqueItems_; }
  void setUniqueItems(bool value);

  // Numeric keywords.
  const std::optional<number::Number>& multipleOf() const { return viewBlock(numbers_).multipleOf; }
  void setMultipleOf(const number::Number& value) { edit(numbers_).multipleOf = value; }
  void removeMultipleOf() { edit(numbers_).multipleOf.reset(); }
  const std::optional<number::Number>& maximum() const { return viewBlock(numbers_).maximum; }
  void setMaximum(const number::Number& value) { edit(numbers_).maximum = value; }
  void removeMaximum() { edit(numbers_).maximum.reset(); }
  const std::optional<number::Number>& minimum() const { return viewBlock(numbers_).minimum; }
  void setMinimum(const number::Number& value) { edit(numbers_).minimum = value; }
  void removeMinimum() { edit(numbers_).minimum.reset(); }
  const ExclusiveBound& exclusiveMaximum() const { return viewBlock(numbers_).exclusiveMaximum; }
  const ExclusiveBound& exclusiveMinimum() const { return viewBlock(numbers_).exclusiveMinimum; }
  // The flag form is OpenAPI 3.0 only, the number form 3.1 only.
  void setExclusiveMaximum(bool value);
  void setExclusiveMaximum(const number::Number& value);
  void setExclusiveMaximum(int value) { setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMaximum(std::int64_t value) { setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMaximum(double value) { setExclusiveMaximum(number::Number(value)); }
  void setExclusiveMinimum(bool value);
  void setExclusiveMinimum(const number::Number& value);
  void setExclusiveMinimum(int value) { setExclusiveMinimum(number::Number(value)); }
  void setExclusiveMinimum(std::int64_t value) { setExclusiveMinimum(number::Number(value)); }
  void setExclusiveMinimum(double value) { setExclusiveMinimum(number::Number(value)); }
  void removeExclusiveMaximum() { edit(numbers_).exclusiveMaximum = std::monostate(); }
  void removeExclusiveMinimum() { edit(numbers_).exclusiveMinimum = std::monostate(); }
  // "This operation is only supported in OpenAPI 3.0" (3.1) unless the document is one.
  void assertIs30() const;
  void assertIs31() const;
  // The bounds in force once "minimum" and "exclusiveMinimum" (maximum alike) are combined.
  std::optional<number::Limit> effectiveMinimum() const;
  std::optional<number::Limit> effectiveMaximum() const;

  // Counts.
  const std::optional<std::uint64_t>& maxLength() const { return viewBlock(counts_).maxLength; }
  void setMaxLength(std::uint64_t value) { edit(counts_).maxLength = value; }
  void removeMaxLength() { edit(counts_).maxLength.reset(); }
  const std::optional<std::uint64_t>& minLength() const { return viewBlock(counts_).minLength; }
  void setMinLength(std::uint64_t value) { edit(counts_).minLength = value; }
  void removeMinLength() { edit(counts_).minLength.reset(); }
  const std::optional<std::uint64_t>& maxItems() const { return viewBlock(counts_).maxItems; }
  void setMaxItems(std::uint64_t value) { edit(counts_).maxItems = value; }
  void removeMaxItems() { edit(counts_).maxItems.reset(); }
  const std::optional<std::uint64_t>& minItems() const { return viewBlock(counts_).minItems; }
  void setMinItems(std::uint64_t value) { edit(counts_).minItems = value; }
  void removeMinItems() { edit(counts_).minItems.reset(); }
  const std::optional<std::uint64_t>& maxContains() const { return viewBlock(counts_).maxContains; }
  void setMaxContains(std::uint64_t value) { edit(counts_).maxContains = value; }
  void removeMaxContains() { edit(counts_).maxContains.reset(); }
  const std::optional<std::uint64_t>& minContains() const { return viewBlock(counts_).minContains; }
  void setMinContains(std::uint64_t value) { edit(counts_).minContains = value; }
  void removeMinContains() { edit(counts_).minContains.reset(); }
  const std::optional<std::uint64_t>& maxProperties() const { return viewBlock(counts_).maxProperties; }
  void setMaxProperties(std::uint64_t value) { edit(counts_).maxProperties = value; }
  void removeMaxProperties() { edit(counts_).maxProperties.reset(); }
  const std::optional<std::uint64_t>& minProperties() const { return viewBlock(counts_).minProperties; }
  void setMinProperties(std::uint64_t value) { edit(counts_).minProperties = value; }
  void removeMinProperties() { edit(counts_).minProperties.reset(); }

  // "required" in the author's order, duplicates kept, so that a rewrite keeps it as written.
  const std::vector<std::string>& required() const { return viewBlock(members_).required; }
  bool isRequired(std::string_view name) const;
  void addRequired(std::string name);
  // Removes every occurrence of the name.
  void removeRequired(std::string_view name);
  void clearRequired();

  // "dependentRequired" pairs in the author's order, duplicates kept.
  const DependentRequired& dependentRequired() const { return viewBlock(objects_).dependentRequired; }
  void addDependentRequired(std::string property, std::string requiredProperty);
  void removeDependentRequired(std::string_view property, std::string_view requiredProperty);
  bool isDependentRequired(std::string_view property, std::string_view requiredProperty) const;
  std::size_t dependentRequiredCount(std::string_view property) const;
  bool hasDependentRequired() const { return !dependentRequired().empty(); }
  void clearDependentRequired(std::string_view property);
  void clearDependentRequired();

  // "examples" in the form the author wrote: named values (an object) or a list of values
  // (an array). The keyword holds one form, so adding to one form clears the other.
  const SchemaExamples& examples() const { return viewBlock(values_).examples; }
  const jv::JV* example(std::string_view name) const;
  jv::JV* example(std::string_view name);
  // A new null value to fill; "Example already exists" for a taken name.
  jv::JV* addExample(std::string_view name);
  void setExample(std::string_view name, const jv::JV* value);
  void removeExample(std::string_view name);
  const std::vector<std::unique_ptr<jv::JV>>& exampleValues() const { return viewBlock(values_).exampleValues; }
  // A new null value to fill, after the listed ones.
  jv::JV* addExampleValue();
  // Both forms.
  void clearExamples();

  // Single sub-schema slots: the lookup resolves; get-or-create returns null when the slot
  // holds a reference; the reference setters replace whatever the slot held.
  const Node* contentSchemaNode() const { return viewBlock(strings_).contentSchema.get(); }
  Schema* contentSchema() { return const_cast<Schema*>(std::as_const(*this).contentSchema()); }
  const Schema* contentSchema() const { return resolveAs<const Schema>(contentSchemaNode()); }
  Schema* setContentSchema() { return slotSchema(edit(strings_).contentSchema); }
  Reference* setContentSchemaRef(Schema* target) { return slotReference(edit(strings_).contentSchema, target); }
  Reference* setContentSchemaRef(Reference* target) { return slotReference(edit(strings_).contentSchema, target); }
  void removeContentSchema() { edit(strings_).contentSchema.reset(); }

  const Node* itemsNode() const { return items_.get(); }
  Schema* items() { return const_cast<Schema*>(std::as_const(*this).items()); }
  const Schema* items() const { return resolveAs<const Schema>(itemsNode()); }
  Schema* setItems() { return slotSchema(items_); }
  Reference* setItemsRef(Schema* target) { return slotReference(items_, target); }
  Reference* setItemsRef(Reference* target) { return slotReference(items_, target); }
  void removeItems();

  const Node* additionalItemsNode() const { return viewBlock(arrays_).additionalItems.get(); }
  Schema* additionalItems() { return const_cast<Schema*>(std::as_const(*this).additionalItems()); }
  const Schema* additionalItems() const { return resolveAs<const Schema>(additionalItemsNode()); }
  Schema* setAdditionalItems() { return slotSchema(edit(arrays_).additionalItems); }
  Reference* setAdditionalItemsRef(Schema* target) { return slotReference(edit(arrays_).additionalItems, target); }
  Reference* setAdditionalItemsRef(Reference* target) { return slotReference(edit(arrays_).additionalItems, target); }
  void removeAdditionalItems() { edit(arrays_).additionalItems.reset(); }

  const Node* containsNode() const { return viewBlock(arrays_).contains.get(); }
  Schema* contains() { return const_cast<Schema*>(std::as_const(*this).contains()); }
  const Schema* contains() const { return resolveAs<const Schema>(containsNode()); }
  Schema* setContains() { return slotSchema(edit(arrays_).contains); }
  Reference* setContainsRef(Schema* target) { return slotReference(edit(arrays_).contains, target); }
  Reference* setContainsRef(Reference* target) { return slotReference(edit(arrays_).contains, target); }
  void removeContains() { edit(arrays_).contains.reset(); }

  const Node* unevaluatedItemsNode() const { return viewBlock(arrays_).unevaluatedItems.get(); }
  Schema* unevaluatedItems() { return const_cast<Schema*>(std::as_const(*this).unevaluatedItems()); }
  const Schema* unevaluatedItems() const { return resolveAs<const Schema>(unevaluatedItemsNode()); }
  Schema* setUnevaluatedItems() { return slotSchema(edit(arrays_).unevaluatedItems); }
  // true: an empty schema; false: a schema whose "not" is empty, accepting nothing.
  Schema* setUnevaluatedItems(bool accepts) { return booleanSlot(edit(arrays_).unevaluatedItems, accepts); }
  Reference* setUnevaluatedItemsRef(Schema* target) { return slotReference(edit(arrays_).unevaluatedItems, target); }
  Reference* setUnevaluatedItemsRef(Reference* target) { return slotReference(edit(arrays_).unevaluatedItems, target); }
  void removeUnevaluatedItems() { edit(arrays_).unevaluatedItems.reset(); }

  const Node* additionalPropertiesNode() const { return viewBlock(objects_).additionalProperties.get(); }
  Schema* additionalProperties() { return const_cast<Schema*>(std::as_const(*this).additionalProperties()); }
  const Schema* additionalProperties() const { return resolveAs<const Schema>(additionalPropertiesNode()); }
  Schema* setAdditionalProperties() { return slotSchema(edit(objects_).additionalProperties); }
  Reference* setAdditionalPropertiesRef(Schema* target) {
    return slotReference(edit(objects_).additionalProperties, target);
  }
  Reference* setAdditionalPropertiesRef(Reference* target) {
    return slotReference(edit(objects_).additionalProperties, target);
  }
  void removeAdditionalProperties() { edit(objects_).additionalProperties.reset(); }

  const Node* propertyNamesNode() const { return viewBlock(objects_).propertyNames.get(); }
  Schema* propertyNames() { return const_cast<Schema*>(std::as_const(*this).propertyNames()); }
  const Schema* propertyNames() const { return resolveAs<const Schema>(propertyNamesNode()); }
  Schema* setPropertyNames() { return slotSchema(edit(objects_).propertyNames); }
  Reference* setPropertyNamesRef(Schema* target) { return slotReference(edit(objects_).propertyNames, target); }
  Reference* setPropertyNamesRef(Reference* target) { return slotReference(edit(objects_).propertyNames, target); }
  void removePropertyNames() { edit(objects_).propertyNames.reset(); }

  const Node* unevaluatedPropertiesNode() const { return viewBlock(objects_).unevaluatedProperties.get(); }
  Schema* unevaluatedProperties() { return const_cast<Schema*>(std::as_const(*this).unevaluatedProperties()); }
  const Schema* unevaluatedProperties() const { return resolveAs<const Schema>(unevaluatedPropertiesNode()); }
  Schema* setUnevaluatedProperties() { return slotSchema(edit(objects_).unevaluatedProperties); }
  Schema* setUnevaluatedProperties(bool accepts) { return booleanSlot(edit(objects_).unevaluatedProperties, accepts); }
  Reference* setUnevaluatedPropertiesRef(Schema* target) {
    return slotReference(edit(objects_).unevaluatedProperties, target);
  }
  Reference* setUnevaluatedPropertiesRef(Reference* target) {
    return slotReference(edit(objects_).unevaluatedProperties, target);
  }
  void removeUnevaluatedProperties() { edit(objects_).unevaluatedProperties.reset(); }

  const Node* notNode() const { return viewBlock(applicators_).notSchema.get(); }
  Schema* notSchema() { return const_cast<Schema*>(std::as_const(*this).notSchema()); }
  const Schema* notSchema() const { return resolveAs<const Schema>(notNode()); }
  Schema* setNot() { return slotSchema(edit(applicators_).notSchema); }
  Reference* setNotRef(Schema* target) { return slotReference(edit(applicators_).notSchema, target); }
  Reference* setNotRef(Reference* target) { return slotReference(edit(applicators_).notSchema, target); }
  void removeNot() { edit(applicators_).notSchema.reset(); }

  const Node* ifNode() const { return viewBlock(applicators_).ifSchema.get(); }
  Schema* ifSchema() { return const_cast<Schema*>(std::as_const(*this).ifSchema()); }
  const Schema* ifSchema() const { return resolveAs<const Schema>(ifNode()); }
  Schema* setIfSchema() { return slotSchema(edit(applicators_).ifSchema); }
  Reference* setIfSchemaRef(Schema* target) { return slotReference(edit(applicators_).ifSchema, target); }
  Reference* setIfSchemaRef(Reference* target) { return slotReference(edit(applicators_).ifSchema, target); }
  void removeIfSchema() { edit(applicators_).ifSchema.reset(); }

  const Node* thenNode() const { return viewBlock(applicators_).thenSchema.get(); }
  Schema* thenSchema() { return const_cast<Schema*>(std::as_const(*this).thenSchema()); }
  const Schema* thenSchema() const { return resolveAs<const Schema>(thenNode()); }
  Schema* setThenSchema() { return slotSchema(edit(applicators_).thenSchema); }
  Reference* setThenSchemaRef(Schema* target) { return slotReference(edit(applicators_).thenSchema, target); }
  Reference* setThenSchemaRef(Reference* target) { return slotReference(edit(applicators_).thenSchema, target); }
  void removeThenSchema() { edit(applicators_).thenSchema.reset(); }

  const Node* elseNode() const { return viewBlock(applicators_).elseSchema.get(); }
  Schema* elseSchema() { return const_cast<Schema*>(std::as_const(*this).elseSchema()); }
  const Schema* elseSchema() const { return resolveAs<const Schema>(elseNode()); }
  Schema* setElseSchema() { return slotSchema(edit(applicators_).elseSchema); }
  Reference* setElseSchemaRef(Schema* target) { return slotReference(edit(applicators_).elseSchema, target); }
  Reference* setElseSchemaRef(Reference* target) { return slotReference(edit(applicators_).elseSchema, target); }
  void removeElseSchema() { edit(applicators_).elseSchema.reset(); }

  // Lists: the entry at an index resolves (std::out_of_range past the end).
  const NodeList& prefixItemNodes() const { return viewBlock(arrays_).prefixItems; }
  Schema* prefixItem(std::size_t index) { return listEntry(prefixItemNodes(), index); }
  const Schema* prefixItem(std::size_t index) const { return listEntry(prefixItemNodes(), index); }
  Schema* addPrefixItem() { return appendSchema(edit(arrays_).prefixItems); }
  Reference* addPrefixItemRef(Schema* target) { return appendReference(edit(arrays_).prefixItems, target); }
  Reference* addPrefixItemRef(Reference* target) { return appendReference(edit(arrays_).prefixItems, target); }
  void removePrefixItem(std::size_t index) { removeListEntry(edit(arrays_).prefixItems, index); }
  void clearPrefixItems() { edit(arrays_).prefixItems.clear(); }

  const NodeList& allOfNodes() const { return viewBlock(applicators_).allOf; }
  Schema* allOf(std::size_t index) { return listEntry(allOfNodes(), index); }
  const Schema* allOf(std::size_t index) const { return listEntry(allOfNodes(), index); }
  Schema* addAllOf() { return appendSchema(edit(applicators_).allOf); }
  Reference* addAllOfRef(Schema* target) { return appendReference(edit(applicators_).allOf, target); }
  Reference* addAllOfRef(Reference* target) { return appendReference(edit(applicators_).allOf, target); }
  void removeAllOf(std::size_t index) { removeListEntry(edit(applicators_).allOf, index); }
  void clearAllOf() { edit(applicators_).allOf.clear(); }

  const NodeList& anyOfNodes() const { return viewBlock(applicators_).anyOf; }
  Schema* anyOf(std::size_t index) { return listEntry(anyOfNodes(), index); }
  const Schema* anyOf(std::size_t index) const { return listEntry(anyOfNodes(), index); }
  Schema* addAnyOf() { return appendSchema(edit(applicators_).anyOf); }
  Reference* addAnyOfRef(Schema* target) { return appendReference(edit(applicators_).anyOf, target); }
  Reference* addAnyOfRef(Reference* target) { return appendReference(edit(applicators_).anyOf, target); }
  void removeAnyOf(std::size_t index) { removeListEntry(edit(applicators_).anyOf, index); }
  void clearAnyOf() { edit(applicators_).anyOf.clear(); }

  const NodeList& oneOfNodes() const { return viewBlock(applicators_).oneOf; }
  Schema* oneOf(std::size_t index) { return listEntry(oneOfNodes(), index); }
  const Schema* oneOf(std::size_t index) const { return listEntry(oneOfNodes(), index); }
  Schema* addOneOf() { return appendSchema(edit(applicators_).oneOf); }
  Reference* addOneOfRef(Schema* target) { return appendReference(edit(applicators_).oneOf, target); }
  Reference* addOneOfRef(Reference* target) { return appendReference(edit(applicators_).oneOf, target); }
  void removeOneOf(std::size_t index) { removeListEntry(edit(applicators_).oneOf, index); }
  void clearOneOf() { edit(applicators_).oneOf.clear(); }

  // Keyed maps: adding under a taken key keeps and returns the entry there (null when it is
  // of the other form).
  const NodeMap& properties() const { return viewBlock(members_).properties; }
  bool hasProperty(std::string_view name) const { return properties().contains(name); }
  Schema* property(std::string_view name) { return findResolved<Schema>(properties(), name); }
  const Schema* property(std::string_view name) const { return findResolved<const Schema>(properties(), name); }
  Schema* addProperty(std::string_view name) { return mapSchema(makeBlock(members_).properties, name); }
  Reference* addPropertyRef(std::string_view name, Schema* target) {
    return mapReference(makeBlock(members_).properties, name, target);
  }
  Reference* addPropertyRef(std::string_view name, Reference* target) {
    return mapReference(makeBlock(members_).properties, name, target);
  }
  void removeProperty(std::string_view name);
  void clearProperties();

  const NodeMap& patternProperties() const { return viewBlock(objects_).patternProperties; }
  Schema* patternProperty(std::string_view pattern) { return findResolved<Schema>(patternProperties(), pattern); }
  const Schema* patternProperty(std::string_view pattern) const {
    return findResolved<const Schema>(patternProperties(), pattern);
  }
  Schema* addPatternProperty(std::string_view pattern) { return mapSchema(edit(objects_).patternProperties, pattern); }
  Reference* addPatternPropertyRef(std::string_view pattern, Schema* target) {
    return mapReference(edit(objects_).patternProperties, pattern, target);
  }
  Reference* addPatternPropertyRef(std::string_view pattern, Reference* target) {
    return mapReference(edit(objects_).patternProperties, pattern, target);
  }
  void removePatternProperty(std::string_view pattern) { edit(objects_).patternProperties.erase(std::string(pattern)); }
  void clearPatternProperties() { edit(objects_).patternProperties.clear(); }

  const NodeMap& dependentSchemas() const { return viewBlock(objects_).dependentSchemas; }
  std::size_t dependentSchemaCount() const { return dependentSchemas().size(); }
  const Node* dependentSchemaNode(std::string_view name) const { return findNode(dependentSchemas(), name); }
  Node* dependentSchemaNode(std::string_view name) { return findNode(dependentSchemas(), name); }
  Schema* dependentSchema(std::string_view name) { return findResolved<Schema>(dependentSchemas(), name); }
  const Schema* dependentSchema(std::string_view name) const {
    return findResolved<const Schema>(dependentSchemas(), name);
  }
  Schema* setDependentSchema(std::string_view name) { return mapSchema(edit(objects_).dependentSchemas, name); }
  Reference* setDependentSchemaRef(std::string_view name, Schema* target) {
    return mapReference(edit(objects_).dependentSchemas, name, target);
  }
  Reference* setDependentSchemaRef(std::string_view name, Reference* target) {
    return mapReference(edit(objects_).dependentSchemas, name, target);
  }
  void removeDependentSchema(std::string_view name) { edit(objects_).dependentSchemas.erase(std::string(name)); }
  void clearDependentSchemas() { edit(objects_).dependentSchemas.clear(); }

  const NodeMap& definitions() const { return viewBlock(applicators_).definitions; }
  Schema* definition(std::string_view name) { return findResolved<Schema>(definitions(), name); }
  const Schema* definition(std::string_view name) const { return findResolved<const Schema>(definitions(), name); }
  Schema* addDefinition(std::string_view name) { return mapSchema(edit(applicators_).definitions, name); }
  Reference* addDefinitionRef(std::string_view name, Schema* target) {
    return mapReference(edit(applicators_).definitions, name, target);
  }
  Reference* addDefinitionRef(std::string_view name, Reference* target) {
    return mapReference(edit(applicators_).definitions, name, target);
  }
  void removeDefinition(std::string_view name) { edit(applicators_).definitions.erase(std::string(name)); }
  void clearDefinitions() { edit(applicators_).definitions.clear(); }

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
  struct Members {
    NodeMap properties;
    std::vector<std::string> required;
  };
  struct Values {
    std::unique_ptr<jv::JV> defaultValue;
    std::unique_ptr<jv::JV> embeddedExample;
    std::vector<std::unique_ptr<jv::JV>> enumValues;
    SchemaExamples examples;
    std::vector<std::unique_ptr<jv::JV>> exampleValues;
    Values();
    ~Values();
  };
  struct Numbers {
    std::optional<number::Number> multipleOf, maximum, minimum;
    ExclusiveBound exclusiveMaximum, exclusiveMinimum;
  };
  struct Counts {
    std::optional<std::uint64_t> maxLength, minLength, maxItems, minItems, maxContains, minContains, maxProperties,
        minProperties;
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

  // Every change that can alter a predicate's answer goes through here (or calls
  // noteModelChange itself), so that kept answers are dropped.
  template <typename Block>
  Block& edit(std::unique_ptr<Block>& block) {
    noteModelChange();
    return makeBlock(block);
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

  // The kept answers of isTruthy and isFalsy, valid for one model generation.
  friend class SchemaAnswers;
  mutable std::uint64_t answersGeneration_ = 0;
  mutable std::uint8_t answers_ = 0;

  bool deprecated_ = false;
  bool readOnly_ = false;
  bool writeOnly_ = false;
  bool uniqueItems_ = false;
  // Bits 0-3 the count, bits 4-10 the presence mask, then one 4-bit code per type in order.
  std::uint64_t types_ = 0;
  const SchemaFormat* format_ = nullptr;
  std::optional<std::string> description_;
  std::unique_ptr<Node> items_;
  std::unique_ptr<std::optional<std::string>> title_;
  std::unique_ptr<Members> members_;
  std::unique_ptr<Identity> identity_;
  std::unique_ptr<Values> values_;
  std::unique_ptr<Numbers> numbers_;
  std::unique_ptr<Counts> counts_;
  std::unique_ptr<Strings> strings_;
  std::unique_ptr<Arrays> arrays_;
  std::unique_ptr<Objects> objects_;
  std::unique_ptr<Applicators> applicators_;
  std::unique_ptr<Children> children_;
};

}  // namespace zarvane::openapi
