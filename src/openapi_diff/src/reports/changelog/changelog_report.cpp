#include "openapi_diff/src/reports/changelog/changelog_report.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/formatters/change_words.h"

namespace zarvane::openapi_diff {

namespace {

using enum ChangeType;

// The server at a position of the document's list; the walk gives the destination root.
const std::string& serverUrlAt(const openapi::Node* root, std::size_t index) {
  const auto& servers = static_cast<const openapi::OpenAPI*>(root)->servers();
  if (index >= servers.size()) throw std::out_of_range("No server at the changed position of the server list");
  return servers[index]->url();
}

bool isOneOf(ChangeType type, ChangeType a, ChangeType b) { return type == a || type == b; }

bool isComponentEntry(const Change& change) { return isComponentMapKey(change.configKey) && isKeyType(change.type); }

// An entry change of one of an operation's maps, in the list of its kind.
void recordEntry(const Change& change, ChangelogReport::ChangedEntries& entries) {
  if (!isKeyType(change.type)) return;
  auto& list = change.type == KeyAdded ? entries.added : change.type == KeyRemoved ? entries.removed : entries.modified;
  list.push_back({change.key, change.severity});
}

std::string_view pathMember(ConfigKey key) {
  switch (key) {
    case ConfigKey::PathItemSummary: return "summary";
    case ConfigKey::PathItemDescription: return "description";
    case ConfigKey::PathItemServers: return "server";
    default: return {};
  }
}

// The parameter at a place of the list the key names: the operation's, or its path item's
// for one the operation takes from there.
const openapi::Parameter* heldParameter(const Change& change) {
  if (change.configKey == ConfigKey::PathItemParameters) {
    return static_cast<const openapi::PathItem*>(change.node)->parameter(change.index);
  }
  return static_cast<const openapi::Operation*>(change.node)->parameter(change.index);
}

}  // namespace

bool endsOperationDetails(ConfigKey key) {
  // A path item's parameters are compared inside each operation that takes them.
  return key <= ConfigKey::OpenapiExternalDocs ||
         (key >= ConfigKey::Paths && key <= ConfigKey::PathItemServers && key != ConfigKey::PathItemParameters);
}

bool ChangelogReport::takesKey(ConfigKey key) const {
  switch (key) {
    case ConfigKey::OperationSummary:
    case ConfigKey::OperationOperationId:
    case ConfigKey::OperationDescription:
    case ConfigKey::OperationDeprecated:
    case ConfigKey::OperationParameters:
    case ConfigKey::OperationRequestBody:
    case ConfigKey::OperationCallbacks:
    case ConfigKey::Responses:
    case ConfigKey::SecurityRequirement: return true;
    default:
      return key <= ConfigKey::InfoLicense || (key >= ConfigKey::ComponentsSchemas && key <= ConfigKey::PathItemServers);
  }
}

void ChangelogReport::add(const Change& change) {
  processed = false;
  callbacks_.see(change);
  processMetadataChange(change);
  processServerListChange(change);
  processOperationChange(change);
  if (processed) updateStats(change.severity);
}

void ChangelogReport::processMetadataChange(const Change& change) {
  bool* flag = nullptr;
  switch (change.configKey) {
    case ConfigKey::OpenapiInfo:
      metadata.severity = change.severity;
      processed = true;
      return;
    case ConfigKey::InfoTitle: flag = &metadata.title; break;
    case ConfigKey::InfoSummary: flag = &metadata.summary; break;
    case ConfigKey::InfoDescription: flag = &metadata.description; break;
    case ConfigKey::InfoTermsOfService: flag = &metadata.termsOfService; break;
    case ConfigKey::InfoContact: flag = &metadata.contact; break;
    case ConfigKey::InfoLicense: flag = &metadata.license; break;
    default: return;
  }
  *flag = *flag || isReported(change.severity);
  metadata.severity = std::max(metadata.severity, change.severity);
  processed = true;
}

void ChangelogReport::processServerListChange(const Change& change) {
  if (change.configKey != ConfigKey::OpenapiServers || !isElementType(change.type)) return;
  processed = true;
  if (change.type == ElementRemoved) {
    // The index is one of the source's list: the change names the server that went.
    const auto* server = static_cast<const openapi::Server*>(change.subject);
    if (server != nullptr) removedServers.push_back(server->url());
    addOther(change, false, server != nullptr ? "server " + server->url() : "server");
    return;
  }
  auto& servers = change.type == ElementAdded ? addedServers : modifiedServers;
  servers.push_back(serverUrlAt(change.node, change.index));
  addOther(change, false, "server " + servers.back());
}

bool ChangelogReport::shownUnderOperations(const Change& change) {
  if (change.configKey == ConfigKey::ComponentsSecuritySchemes || change.node == nullptr ||
      change.node->nodeType() != openapi::NodeType::Components || isRemoveType(change.type)) {
    return false;
  }
  const auto* components = static_cast<const openapi::Components*>(change.node);
  return componentUses_.of(components, change.configKey, change.key) == ComponentUse::Used;
}

bool ChangelogReport::addOther(const Change& change, bool component, std::string what) {
  processed = true;
  if (!isReported(change.severity)) return false;
  const ChangeType kind = isAddType(change.type)      ? ChangeType::Added
                          : isRemoveType(change.type) ? ChangeType::Removed
                                                      : ChangeType::Modified;
  otherChanges.push_back({component, kind, std::move(what), change.severity, change.position, change.inSource});
  return true;
}

bool ChangelogReport::processOutsideOperations(const Change& change) {
  const ConfigKey key = change.configKey;
  const openapi::NodeType nodeType = change.node != nullptr ? change.node->nodeType() : openapi::NodeType::OpenAPI;
  if (isExtensionType(change.type)) {
    // An extension of the document, its paths or its components object belongs to no entry,
    // nor does one of the info, which no metadata flag names; any other neither closes the
    // operation it was found in nor leaves the paths.
    if (change.node != nullptr && (nodeType == openapi::NodeType::OpenAPI || nodeType == openapi::NodeType::Paths ||
                                   nodeType == openapi::NodeType::Components)) {
      addOther(change, false, "extension " + change.key);
    } else if (change.node != nullptr && nodeType == openapi::NodeType::Info) {
      addOther(change, false, "info extension " + change.key);
    }
    return true;
  }
  const bool documentSecurity = key == ConfigKey::SecurityRequirement && nodeType == openapi::NodeType::OpenAPI;
  if (key <= ConfigKey::OpenapiExternalDocs || documentSecurity || isComponentEntry(change)) {
    closeOperation();
    pathChange.reset();
    pathEntry_.reset();
    part_ = isComponentEntry(change) ? Part::Components : Part::Document;
  }
  if (isComponentEntry(change)) {
    // One that an operation uses shows under that operation; a breaking change shows here
    // in any case, so that a failing verdict always has its line.
    if (change.severity == ChangeSeverity::Breaking || !shownUnderOperations(change)) {
      addOther(change, true, std::string(componentKind(key).word) + " " + std::string(shownKey(change.key)));
    }
    return true;
  }
  if (documentSecurity) {
    addOther(change, false, "security requirement");
    return true;
  }
  switch (key) {
    case ConfigKey::OpenapiSpecVersion: addOther(change, false, "OpenAPI version"); return true;
    case ConfigKey::OpenapiJsonSchemaDialect: addOther(change, false, "JSON Schema dialect"); return true;
    case ConfigKey::OpenapiExternalDocs: addOther(change, false, "external documentation"); return true;
    case ConfigKey::OpenapiWebhooks:
      if (isKeyType(change.type)) addOther(change, false, "webhook " + std::string(shownKey(change.key)));
      return true;
    case ConfigKey::OpenapiTags: {
      if (!isElementType(change.type)) return true;
      const auto& tags = static_cast<const openapi::OpenAPI*>(change.node)->tags();
      // A removed tag's index is one of the source's list: the tag is the one that went.
      const auto* tag = change.type == ElementRemoved ? static_cast<const openapi::Tag*>(change.subject)
                        : change.index < tags.size()  ? tags[change.index].get()
                                                      : nullptr;
      addOther(change, false, tag != nullptr ? "tag " + tag->name() : "tag");
      return true;
    }
    default: break;
  }
  // The insides of a component, or of the document's members, are told by their entry.
  return part_ != Part::Paths && key != ConfigKey::Paths;
}

void ChangelogReport::processOperationChange(const Change& change) {
  // A callback's operations and path items are parts of the operation holding it, which
  // lists the callback.
  if (processOutsideOperations(change) || callbacks_.inCallback()) return;
  if (endsOperationDetails(change.configKey)) closeOperation();
  const bool entryChange = isKeyType(change.type);
  if (change.configKey == ConfigKey::Paths && entryChange) {
    part_ = Part::Paths;
    pathChange = change;
    pathEntry_.reset();
    // A path added or removed with operations is told by them; one without, by itself.
    if (change.type != KeyModified && isReported(change.severity)) {
      otherChanges.push_back({false, isAddType(change.type) ? ChangeType::Added : ChangeType::Removed,
                              "path " + change.key, change.severity, change.position, change.inSource});
      pathEntry_ = otherChanges.size() - 1;
    }
    return;
  }
  if (const std::string_view member = pathMember(change.configKey); !member.empty()) {
    const bool entry = change.configKey == ConfigKey::PathItemServers;
    if (pathChange && pathChange->type == KeyModified && (entry ? isElementType(change.type) : isPropertyType(change.type))) {
      addOther(change, false, "path " + pathChange->key + " " + std::string(member));
    }
    return;
  }
  if (change.configKey == ConfigKey::PathItemOperations && entryChange) {
    operationChange = change;
    // An operation change of severity none holds no reported change either.
    if (!pathChange || !isReported(change.severity)) return;
    // Each operation shows its own change's severity, not the highest of its path.
    const Operation operation(pathChange->key, change.key, change.severity, change.position);
    if (change.type == KeyModified) {
      modifiedOperations.emplace_back(operation.url, operation.method, operation.severity, operation.position);
      operationOpen = true;
    } else if (change.type == KeyRemoved && isOneOf(pathChange->type, KeyRemoved, KeyModified)) {
      removedOperations.push_back(operation);
      removedOperations.back().inSource = change.inSource;
    } else if (change.type == KeyAdded && isOneOf(pathChange->type, KeyAdded, KeyModified)) {
      addedOperations.push_back(operation);
    } else {
      return;
    }
    if (pathEntry_ && *pathEntry_ + 1 == otherChanges.size()) otherChanges.pop_back();
    pathEntry_.reset();
    processed = true;
    return;
  }
  if (change.configKey == ConfigKey::OperationDeprecated) {
    // A removed operation is told once, as removed: its mark goes with it. The entry is
    // placed at the operation itself.
    if (change.type != PropertyRemoved && isReported(change.severity) && pathChange && operationChange &&
        static_cast<const openapi::Operation*>(change.node)->deprecated()) {
      deprecatedOperations.emplace_back(pathChange->key, operationChange->key, change.severity,
                                        operationChange->position);
      processed = true;
    }
    return;
  }
  if (operationOpen) processOperationDetail(change, modifiedOperations.back());
}

void ChangelogReport::closeOperation() { operationOpen = false; }

void ChangelogReport::processOperationDetail(const Change& change, ModifiedOperation& operation) {
  if (isReported(change.severity)) recordOperationDetail(change, operation);
}

void ChangelogReport::recordOperationDetail(const Change& change, ModifiedOperation& operation) {
  const bool propertyChange = isPropertyType(change.type);
  const auto note = [&](bool& flag, ChangeSeverity& severity) {
    if (!propertyChange) return;
    flag = true;
    severity = std::max(severity, change.severity);
  };
  switch (change.configKey) {
    case ConfigKey::OperationSummary: note(operation.summary, operation.metadataSeverity); break;
    case ConfigKey::OperationOperationId: note(operation.operationId, operation.metadataSeverity); break;
    case ConfigKey::OperationDescription: note(operation.description, operation.metadataSeverity); break;
    case ConfigKey::OperationRequestBody: note(operation.requestBody, operation.requestBodySeverity); break;
    case ConfigKey::PathItemParameters:
    case ConfigKey::OperationParameters: {
      if (!isElementType(change.type)) break;
      // A removed parameter is no longer the list's: the change names it. A list entry that
      // resolves to no parameter only comes from a document read with problems.
      const openapi::Parameter* parameter = change.type == ElementRemoved
                                                ? static_cast<const openapi::Parameter*>(change.subject)
                                                : heldParameter(change);
      if (parameter == nullptr) break;
      const std::string location = openapi::parameterLocationToString(parameter->location());
      if (change.type == ElementModified) {
        operation.modifiedParameters.emplace_back(parameter->name(), location, change.severity);
      } else {
        auto& parameters = change.type == ElementAdded ? operation.addedParameters : operation.removedParameters;
        parameters.emplace_back(parameter->name(), location, change.severity);
      }
      break;
    }
    case ConfigKey::Responses:
      recordEntry(change, operation.responses);
      break;
    case ConfigKey::OperationCallbacks:
      recordEntry(change, operation.callbacks);
      break;
    case ConfigKey::SecurityRequirement:
      if (!isElementType(change.type)) break;
      if (change.type == ElementAdded) ++operation.addedSecurityRequirements;
      if (change.type == ElementRemoved) ++operation.removedSecurityRequirements;
      if (change.type == ElementModified) ++operation.modifiedSecurityRequirements;
      operation.securitySeverity = std::max(operation.securitySeverity, change.severity);
      break;
    default: break;
  }
}

}  // namespace zarvane::openapi_diff
