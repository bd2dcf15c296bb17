/*
 * Walks from the paths object through path items to operations and their callbacks, comparing two
 * versions at each level. Paths are paired first, with renamed templates brought under the
 * destination's text, and both templates then travel down to the parameter list, which needs them
 * to pair path parameters by place. Callbacks lead from an operation back to path items, so the
 * walk can recurse; the memos taken for path items and callbacks settle repeated pairs and end
 * cycles. Each level records its own change before it asks its memo.
 */
#include "openapi_diff/src/diffs/path_item_diff.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "openapi/src/callback.h"
#include "openapi/src/http_method.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/path_template.h"
#include "openapi/src/paths.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/parameter_diff.h"
#include "openapi_diff/src/diffs/request_body_diff.h"
#include "openapi_diff/src/diffs/responses_diff.h"
#include "openapi_diff/src/diffs/security_diff.h"
#include "openapi_diff/src/diffs/server_diff.h"
#include "openapi_diff/src/diffs/tag_diff.h"

namespace zarvane::openapi_diff {

namespace {

// Templates that differ only in their parameters' names give the same text; slashes count
// as written, since a server may route "/a" and "/a/" apart.
std::string templateShape(std::string_view path) {
  // "/users/{id}" and "/users/{userId}" give one shape, whereas "/Users/{id}" gives another
  // because letter case is kept.
  return openapi::pathTemplateInForm(
      path, {.shortenParameters = true, .lowerCase = false, .keepRoot = true, .foldSlashes = false});
}

// Source template to destination template, for the templates each document alone holds
// that differ only in their parameters' names: each destination template in byte order
// takes the first such source template in byte order not yet taken.
std::map<std::string_view, std::string_view> renamedTemplates(const openapi::NodeMap& source,
                                                              const openapi::NodeMap& destination) {
  // A queue for each shape, since several source templates may share one. The views point into the
  // source map's keys, so that map must outlive the result.
  std::unordered_map<std::string, std::deque<std::string_view>> sourceAloneByShape;
  for (const auto& entry : source) {
    if (!destination.contains(entry.first)) sourceAloneByShape[templateShape(entry.first)].push_back(entry.first);
  }
  std::map<std::string_view, std::string_view> renamed;
  // With no source template left alone nothing can be renamed, and the destination's shapes need
  // not be built.
  if (sourceAloneByShape.empty()) return renamed;
  for (const auto& entry : destination) {
    // A template that both documents write alike pairs with itself and must not take a renamed
    // one.
    if (source.contains(entry.first)) continue;
    const auto found = sourceAloneByShape.find(templateShape(entry.first));
    // The queue may have been emptied by earlier templates: with "/a/{x}" in the source and
    // "/a/{y}" and "/a/{z}" in the destination, "/a/{y}" takes it and "/a/{z}" counts as added.
    if (found == sourceAloneByShape.end() || found->second.empty()) continue;
    renamed.emplace(found->second.front(), entry.first);
    // Taking the template out of the queue keeps the pairing one to one.
    found->second.pop_front();
  }
  return renamed;
}

}  // namespace

void PathsDiff::process(const openapi::Paths* source, const openapi::Paths* destination, Context& context) {
  // Stands in for an absent paths object, so that its side reads as empty. Being static, it stays
  // valid for the references bound to it.
  static const openapi::NodeMap none;
  const openapi::NodeMap& sourceItems = source ? source->items() : none;
  const openapi::NodeMap& destinationItems = destination ? destination->items() : none;
  // The source's path items under the destination's templates they pair with, so that the
  // walk of the two maps pairs renamed paths as it pairs those written alike.
  const std::map<std::string_view, std::string_view> renamed = renamedTemplates(sourceItems, destinationItems);
  // Keyed by the destination's template for a renamed path and by the path's own text otherwise.
  std::map<std::string_view, const openapi::Node*> sourceByPairing;
  // The way back from a destination template to the source's text, kept for renamed paths alone.
  std::map<std::string_view, std::string_view> sourceTemplates;
  for (const auto& [path, item] : sourceItems) {
    const auto found = renamed.find(path);
    const std::string_view pairing = found == renamed.end() ? std::string_view(path) : found->second;
    // Keys cannot collide: a renamed item goes under a template that the source itself lacks, and
    // each destination template is given to one source template at most.
    sourceByPairing.emplace(pairing, item.get());
    if (found != renamed.end()) sourceTemplates.emplace(pairing, path);
  }
  compareMapEntries<openapi::PathItem>(
      context, source, destination, ConfigKey::Paths, &sourceByPairing, &destinationItems,
      [&](const openapi::PathItem* before, const openapi::PathItem* after, std::string_view path) {
        // The walk hands over the pairing key, which for a renamed path is the destination's text.
        // For "/users/{id}" paired with "/users/{userId}", the lookup recovers "/users/{id}" as
        // the source template.
        const auto renamedFrom = sourceTemplates.find(path);
        const std::string_view sourceTemplate = renamedFrom == sourceTemplates.end() ? path : renamedFrom->second;
        PathItemDiff(this, {sourceTemplate, path}).process(before, after, context);
      },
      [](std::string_view path) { return std::string(path); });
  NodeDiff::process(source, destination, context);
}

void PathItemDiff::process(const openapi::PathItem* source, const openapi::PathItem* destination,
                           Context& context) {
  using openapi::PathItem;
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // A path item reached again through references (a shared component path item) is
  // compared once; one that leads back to itself through callbacks ends there.
  auto memo = context.comparePairOnce(source, destination);
  if (memo.settled()) return;
  // Reached once per pair of path items; a null side is an item added or removed.
  compareProperty(context, ConfigKey::PathItemSummary, source, destination,
                  [](const PathItem& item) -> const auto& { return item.summary(); });
  compareProperty(context, ConfigKey::PathItemDescription, source, destination,
                  [](const PathItem& item) -> const auto& { return item.description(); });
  // Operations pair by HTTP method, so one moved from "get" to "post" is a removal and an
  // addition. An absent item gives a null map.
  compareMapEntries<openapi::Operation>(
      context, source, destination, ConfigKey::PathItemOperations, source ? &source->operations() : nullptr,
      destination ? &destination->operations() : nullptr,
      [&](const openapi::Operation* before, const openapi::Operation* after) {
        // The templates are only passed through here; the operation's parameter list is what reads
        // them.
        OperationDiff(this, templates_).process(before, after, context);
      },
      [](HttpMethod method) { return openapi::operationMethodToString(method); });
  {
    // The braces close the servers' scope before the closing step, which belongs to the path item
    // itself.
    auto scope = context.enterScope(source, destination, ConfigKey::PathItemServers);
    ServerListDiff(this).process(source, destination, context);
  }
  NodeDiff::process(source, destination, context);
}

void OperationDiff::process(const openapi::Operation* source, const openapi::Operation* destination,
                            Context& context) {
  using openapi::Operation;
  // No memo is taken for operations: they are reached here through their path item, whose own memo
  // settles them with it.
  context.emitSelf(source, destination);
  {
    // The tag list diff is given the operations, not the lists, so the scope naming the keyword is
    // opened here. Parameters, security and servers follow the same pattern.
    auto scope = context.enterScope(source, destination, ConfigKey::OperationTags);
    TagListDiff(this).process(source, destination, context);
  }
  compareProperty(context, ConfigKey::OperationSummary, source, destination,
                  [](const Operation& operation) -> const auto& { return operation.summary(); });
  compareProperty(context, ConfigKey::OperationDescription, source, destination,
                  [](const Operation& operation) -> const auto& { return operation.description(); });
  compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::OperationExternalDocs, source, destination,
                                          [](const Operation& operation) { return operation.externalDocs(); });
  compareProperty(context, ConfigKey::OperationOperationId, source, destination,
                  [](const Operation& operation) -> const auto& { return operation.operationId(); });
  {
    // This scope is the operation's. Each parameter opens a further one on its holder, which may
    // be the path item.
    auto scope = context.enterScope(source, destination, ConfigKey::OperationParameters);
    ParameterListDiff(this, templates_).process(source, destination, context);
  }
  compareChild<RequestBodyDiff>(this, context, ConfigKey::OperationRequestBody, source, destination,
                                [](const Operation& operation) { return operation.requestBody(); });
  // The responses object opens no scope of its own and relies on the key given here.
  compareChild<ResponsesDiff>(this, context, ConfigKey::OperationResponses, source, destination,
                              [](const Operation& operation) { return operation.responses(); });
  // From here the walk may come back to a path item it is already inside.
  compareMaps<openapi::Callback>(context, source, destination, ConfigKey::OperationCallbacks,
                                 source ? &source->callbacks() : nullptr,
                                 destination ? &destination->callbacks() : nullptr,
                                 [&](const openapi::Callback* before, const openapi::Callback* after) {
                                   CallbackDiff(this).process(before, after, context);
                                 });
  compareProperty(context, ConfigKey::OperationDeprecated, source, destination,
                  [](const Operation& operation) { return operation.deprecated(); });
  {
    // Closed before the servers are compared, so that the two keywords' scopes do not nest.
    auto scope = context.enterScope(source, destination, ConfigKey::OperationSecurity);
    SecurityRequirementListDiff(this).process(source, destination, context);
  }
  {
    auto scope = context.enterScope(source, destination, ConfigKey::OperationServers);
    ServerListDiff(this).process(source, destination, context);
  }
  NodeDiff::process(source, destination, context);
}

void CallbackDiff::process(const openapi::Callback* source, const openapi::Callback* destination,
                           Context& context) {
  // Nothing to record when neither version has the callback.
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // Taken before the path items are entered, so that a callback leading back to itself finds its
  // pair already met.
  auto memo = context.comparePairOnce(source, destination);
  if (memo.settled()) return;
  compareMapEntries<openapi::PathItem>(context, source, destination, ConfigKey::Callback,
                                       source ? &source->items() : nullptr,
                                       destination ? &destination->items() : nullptr,
                                       [&](const openapi::PathItem* before, const openapi::PathItem* after) {
                                         // No templates are given, so path parameters below a
                                         // callback pair by name instead of by place.
                                         PathItemDiff(this).process(before, after, context);
                                       });
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
