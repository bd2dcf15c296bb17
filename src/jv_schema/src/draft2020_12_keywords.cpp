/*
 * Implements array item checking and dynamic anchors for draft 2020-12. "prefixItems" and "items"
 * are compiled into one group, because the length of the first decides where the second starts.
 * Validation splits the array at that point, runs each part through a shared helper and records
 * the items covered as evaluated, which the unevaluated checks read later.
 */
#include "jv_schema/src/draft2020_12_keywords.h"

#include <variant>

#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_combinators.h"

namespace zarvane::jv::schema::draft2020_12 {
namespace {

// Validates items[from, to), marking each as evaluated whatever its result.
template <class SchemaOf>
bool validateEvaluatedItems(std::string_view keyword, const JV* array, std::size_t from, std::size_t to,
                            SchemaOf&& schemaOf, JVValidationResult& result) {
  const bool valid = draft4::validateItemRange(keyword, array, from, to, schemaOf, result);
  // Marks are fetched and written only when the result is counting evaluation; otherwise the range
  // is just validated.
  if (result.countsEvaluation())
    result.markEvaluated(EvaluationMarks::ofItems(result, array), from, to, array->size());
  return valid;
}

}  // namespace

void ItemsKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                    const JV* schemaObject) {
  if (schemaObject->hasProperty("prefixItems") || schemaObject->hasProperty("items"))
    keywords.push_back(std::make_unique<ItemsKeywordGroup>(context, schemaObject));
}

ItemsKeywordGroup::ItemsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject) {
  if (const JV* member = schemaObject->property("prefixItems")) {
    // Lives only to the end of this block, so the "prefixItems" segment is gone before "items" is
    // pushed.
    ContextPushHelper segment(context, "prefixItems");
    hasPrefixItems = true;
    prefixItems = draft4::compileSchemaList(context, member);
  }
  if (const JV* member = schemaObject->property("items")) {
    ContextPushHelper segment(context, "items");
    // An array of schemas, which earlier drafts allowed here, is rejected; that role belongs to
    // "prefixItems".
    if (kindOf(member) != JV::Type::Boolean && kindOf(member) != JV::Type::Object)
      throw JVError("items schema must be an object", member);
    items = std::make_unique<JVSchema>(context, member);
  }
}

bool ItemsKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Array) return true;
  // Capped by the array length so that no missing item is looked up. Two prefix schemas and five
  // items give the ranges 0 to 2 and 2 to 5; with one item they are 0 to 1 and an empty 1 to 1.
  // Without "prefixItems" the split is at 0 and "items" covers the whole array.
  const std::size_t prefix = std::min(value->size(), prefixItems.size());
  bool valid = true;
  if (hasPrefixItems &&
      !validateEvaluatedItems(
          "prefixItems", value, 0, prefix, [&](std::size_t i) -> const JVSchema& { return *prefixItems[i]; },
          result)) {
    result.addIssue("prefixItems", draft4::itemMismatch, value);
    valid = false;
  }
  // Runs even if the prefix failed, so both parts report their issues.
  if (items && !validateEvaluatedItems(
                   "items", value, prefix, value->size(), [&](std::size_t) -> const JVSchema& { return *items; },
                   result)) {
    result.addIssue("items", draft4::itemMismatch, value);
    valid = false;
  }
  return valid;
}

void registerDynamicAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject) {
  const JV* anchor = schemaObject->property("$dynamicAnchor");
  if (!anchor) return;
  const std::string& name = textOf(anchor);
  // A later schema with the same name in this resource replaces the earlier one in the map.
  if (SchemaResource* resource = context.currentResource()) resource->dynamicAnchors.insert_or_assign(name, schema);
  // Also registered the way "$anchor" is, though without the name check that registerAnchor makes
  // in draft 2019-09.
  context.addSchema(schema, name);
}

}  // namespace zarvane::jv::schema::draft2020_12
