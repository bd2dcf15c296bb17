#pragma once
#include <memory>
#include <vector>

#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft2020_12 {

// "prefixItems" with "items", which checks the items after the prefix. Both mark the
// items they check as evaluated, for "unevaluatedItems".
class ItemsKeywordGroup : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  ItemsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  bool hasPrefixItems = false;
  std::vector<std::unique_ptr<JVSchema>> prefixItems;
  std::unique_ptr<JVSchema> items;
};

// "$dynamicAnchor": the schema becomes a dynamic anchor of its resource, and is also
// found statically under the anchor as fragment.
void registerDynamicAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject);

}  // namespace zarvane::jv::schema::draft2020_12
