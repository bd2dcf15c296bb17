#include "openapi_diff/src/reports/changelog/changelog_report.h"

#include <algorithm>
#include <stdexcept>

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/server.h"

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


}  // namespace

bool endsOperationDetails(ConfigKey key) {
  return key <= ConfigKey::OpenapiExternalDocs || (key >= ConfigKey::Paths && key <= ConfigKey::PathItemServers);
}

bool ChangelogReport::takesKey(ConfigKey key) const {
  switch (key) {
    case ConfigKey::ServerUrl:
    case ConfigKey::OperationSummary:
    case ConfigKey::OperationOperationId:
    case ConfigKey::OperationDescription:
    case ConfigKey::OperationDeprecated:
    case ConfigKey::OperationParameters:
    case ConfigKey::OperationRequestBody:
    case ConfigKey::ParameterName:
    case ConfigKey::ParameterLocation:
    case ConfigKey::Responses:
    case ConfigKey::SecurityRequirement: return true;
    default: return key <= ConfigKey::InfoLicense || (key >= ConfigKey::Paths && key <= ConfigKey::PathItemServers);
  }
}

void ChangelogReport::add(const Change& change) {
  processed = false;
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
  *flag = true;
  metadata.severity = std::max(metadata.severity, change.severity);
  processed = true;
}

void ChangelogReport::processServerListChange(const Change& change) {
  if (change.configKey == ConfigKey::OpenapiServers) {
    if (change.type == ElementAdded) {
      addedServers.push_back(serverUrlAt(change.node, change.index));
      processed = true;
    } else if (change.type == ElementModified) {
      modifiedServers.push_back(serverUrlAt(change.node, change.index));
      processed = true;
    } else if (change.type == ElementRemoved) {
      // The position is one of the source's list: the URL follows with the server's removal.
      removedServer = change;
      processed = true;
    }
  }
  if (change.configKey == ConfigKey::ServerUrl && change.type == PropertyRemoved && removedServer) {
    removedServers.push_back(static_cast<const openapi::Server*>(change.node)->url());
    removedServer.reset();
  }
}

void ChangelogReport::processOperationChange(const Change& change) {
  // An extension change is filed under no property (ConfigKey 0, the document's first): it
  // neither closes the operation it was found in nor leaves the paths.
  if (isExtensionType(change.type)) return;
  if (endsOperationDetails(change.configKey)) closeOperation();
  // Past the paths, the operations of webhooks and component path items have no paths
  // entry of their own: they are skipped rather than given the last one.
  if (change.configKey <= ConfigKey::OpenapiExternalDocs && change.configKey != ConfigKey::OpenapiPaths) {
    pathChange.reset();
  }
  const bool entryChange = isKeyType(change.type);
  if (change.configKey == ConfigKey::Paths && entryChange) {
    pathChange = change;
    return;
  }
  if (change.configKey == ConfigKey::PathItemOperations && entryChange) {
    operationChange = change;
    if (!pathChange) return;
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
    processed = true;
    return;
  }
  if (change.configKey == ConfigKey::OperationDeprecated) {
    if (pathChange && operationChange && static_cast<const openapi::Operation*>(change.node)->deprecated()) {
      deprecatedOperations.emplace_back(pathChange->key, operationChange->key, change.severity, change.position);
      processed = true;
    }
    return;
  }
  if (operationOpen) processOperationDetail(change, modifiedOperations.back());
}

void ChangelogReport::closeOperation() {
  operationOpen = false;
  removedParameter.reset();
  removedParameterName.reset();
  removedParameterLocation.reset();
}

void ChangelogReport::processOperationDetail(const Change& change, ModifiedOperation& operation) {
  const bool propertyChange = isPropertyType(change.type);
  switch (change.configKey) {
    case ConfigKey::OperationSummary: operation.summary |= propertyChange; break;
    case ConfigKey::OperationOperationId: operation.operationId |= propertyChange; break;
    case ConfigKey::OperationDescription: operation.description |= propertyChange; break;
    case ConfigKey::OperationRequestBody: operation.requestBody |= propertyChange; break;
    case ConfigKey::OperationParameters: {
      const auto* owner = static_cast<const openapi::Operation*>(change.node);
      if (change.type == ElementRemoved) {
        removedParameter = change;
        break;
      }
      if (change.type != ElementAdded && change.type != ElementModified) break;
      // A list entry that resolves to no parameter only comes from a document read with problems.
      const openapi::Parameter* parameter = owner->parameter(change.index);
      if (parameter == nullptr) break;
      const std::string location = openapi::parameterLocationToString(parameter->location());
      if (change.type == ElementAdded) {
        operation.addedParameters.emplace_back(parameter->name(), location, change.severity);
      } else {
        operation.modifiedParameters.emplace_back(parameter->name(), location, change.severity);
      }
      break;
    }
    case ConfigKey::Responses:
      if (change.type == KeyAdded) operation.addedResponses.push_back(change.key);
      if (change.type == KeyRemoved) operation.removedResponses.push_back(change.key);
      if (change.type == KeyModified) operation.modifiedResponses.push_back(change.key);
      break;
    case ConfigKey::SecurityRequirement:
      if (change.type == ElementAdded) ++operation.addedSecurityRequirements;
      if (change.type == ElementRemoved) ++operation.removedSecurityRequirements;
      if (change.type == ElementModified) ++operation.modifiedSecurityRequirements;
      break;
    default: break;
  }
  if (removedParameter) collectRemovedParameter(change, operation);
}

void ChangelogReport::collectRemovedParameter(const Change& change, ModifiedOperation& operation) {
  // The removed parameter's own properties arrive as removals on the parameter node.
  if (change.configKey == ConfigKey::ParameterLocation) {
    const auto* parameter = static_cast<const openapi::Parameter*>(change.node);
    removedParameterLocation = openapi::parameterLocationToString(parameter->location());
  } else if (change.configKey == ConfigKey::ParameterName) {
    removedParameterName = static_cast<const openapi::Parameter*>(change.node)->name();
  }
  if (!removedParameterName || !removedParameterLocation) return;
  operation.removedParameters.emplace_back(*removedParameterName, *removedParameterLocation,
                                           removedParameter->severity);
  removedParameter.reset();
  removedParameterName.reset();
  removedParameterLocation.reset();
}

}  // namespace zarvane::openapi_diff
