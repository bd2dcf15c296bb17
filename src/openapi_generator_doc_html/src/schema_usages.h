#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_doc_html/src/site_resources.h"

// Which operations show a schema, and which resources an operation shows.
namespace zarvane::openapi_generator::doc_html {

// By path template (byte order), then by the method's value.
struct OperationInfoOrder {
  bool operator()(const openapi::OperationInfo& left, const openapi::OperationInfo& right) const;
};

using UsageSet = std::set<openapi::OperationInfo, OperationInfoOrder>;
using VisitedNodes = std::set<const openapi::Node*>;
using ResourceUsageSet = std::set<std::pair<std::string, const openapi::Schema*>>;
using SchemaSet = std::unordered_set<const openapi::Schema*>;

// Adds the operations whose documentation shows node: climbing through its parents and,
// at every node passed, through the references that point at it. Operations of webhooks
// and callbacks have no record and are not added. The sets are only added to.
void collectUsages(const openapi::Node* node, UsageSet& usages, VisitedNodes& visited);
void collectSchemaUsages(const openapi::Schema* schema, UsageSet& usages);

// Adds the component schemas that the operation's parameters, request body and responses
// reach, directly or through subschemas and references.
void collectOperationResourceUsage(const openapi::OperationInfo& operation, ResourceUsageSet& usages);

// The same answers for every schema and operation of one document, from walks shared by the
// whole run: a node's operations are worked out once however many schemas climb through it,
// and the resources are looked up by schema instead of scanned per operation.
class SchemaUsages {
 public:
  // The resources an operation can show: the document's (siteResources), which outlive this.
  explicit SchemaUsages(const std::vector<SiteResource>& resources);
  ~SchemaUsages();
  SchemaUsages(const SchemaUsages&) = delete;
  SchemaUsages& operator=(const SchemaUsages&) = delete;

  // As collectSchemaUsages.
  void addOperationsShowing(const openapi::Schema* schema, UsageSet& usages);
  // As collectOperationResourceUsage, for each of the resources.
  void addResourcesShown(const openapi::OperationInfo& operation, ResourceUsageSet& usages);

 private:
  struct Climb;
  struct Components;

  const std::vector<SiteResource>& resources_;
  std::unique_ptr<Climb> climb_;
  std::unique_ptr<Components> components_;
};

}  // namespace zarvane::openapi_generator::doc_html
