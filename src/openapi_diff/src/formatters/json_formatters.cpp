#include "openapi_diff/src/formatters/json_formatters.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

// Members are set without a recorded order, so the writer prints them in byte order.
void setPosition(jv::JV& object, const Pos& position) {
  object.setIntProperty("line", position.line);
  object.setIntProperty("column", position.column);
}

void setOperation(jv::JV& object, const ChangelogReport::Operation& operation) {
  setPosition(object, operation.position);
  object.setStringProperty("method", operation.method);
  object.setStringProperty("severity", severityToString(operation.severity));
  object.setStringProperty("url", operation.url);
}

void setOperations(jv::JV& root, std::string_view key, const std::vector<ChangelogReport::Operation>& operations) {
  jv::JV* list = root.setArrayProperty(key);
  for (const auto& operation : operations) setOperation(*list->addObject(), operation);
}

void setFlags(jv::JV& object, std::initializer_list<std::pair<std::string_view, bool>> flags) {
  for (auto [key, value] : flags) object.setBoolProperty(key, value);
}

void setStrings(jv::JV& object, std::string_view key, const std::vector<std::string>& texts) {
  jv::JV* list = object.setArrayProperty(key);
  for (const std::string& text : texts) list->addString(text);
}

template <typename Parameter>
void setParameters(jv::JV& object, std::string_view key, const std::vector<Parameter>& parameters) {
  jv::JV* list = object.setArrayProperty(key);
  for (const Parameter& parameter : parameters) {
    jv::JV* entry = list->addObject();
    entry->setStringProperty("location", parameter.location);
    entry->setStringProperty("name", parameter.name);
    if constexpr (std::is_same_v<Parameter, ChangelogReport::ModifiedParameter>) {
      entry->setBoolProperty("required", parameter.required);
    }
  }
}

void setModifiedOperation(jv::JV& object, const ChangelogReport::ModifiedOperation& operation) {
  setOperation(object, operation);
  setFlags(*object.setObjectProperty("metadata"), {{"description", operation.description},
                                                   {"operationId", operation.operationId},
                                                   {"summary", operation.summary}});
  jv::JV* parameters = object.setObjectProperty("parameters");
  setParameters(*parameters, "added", operation.addedParameters);
  setParameters(*parameters, "modified", operation.modifiedParameters);
  setParameters(*parameters, "removed", operation.removedParameters);
  object.setBoolProperty("request_body", operation.requestBody);
  jv::JV* responses = object.setObjectProperty("responses");
  setStrings(*responses, "added", operation.addedResponses);
  setStrings(*responses, "modified", operation.modifiedResponses);
  setStrings(*responses, "removed", operation.removedResponses);
  jv::JV* security = object.setObjectProperty("security");
  security->setUIntProperty("added", operation.addedSecurityRequirements);
  security->setUIntProperty("modified", operation.modifiedSecurityRequirements);
  security->setUIntProperty("removed", operation.removedSecurityRequirements);
}

void setChange(jv::JV& object, const Change& change) {
  if (change.position.isValid()) setPosition(object, change.position);
  object.setStringProperty("config_key", configKeyToPropertyName(change.configKey));
  if (change.index != noIndex) object.setUIntProperty("index", change.index);
  if (!change.key.empty()) object.setStringProperty("key", change.key);
  object.setStringProperty("severity", severityToString(change.severity));
  object.setStringProperty("target", targetToString(change.target()));
  object.setStringProperty("type", changeTypeToString(change.type));
}

}  // namespace

void JSONStatusFormatter::format(const Report& report) {
  jv::JVDoc doc;
  doc.setRoot(jv::JV::Type::Object)->setStringProperty("status", severityToString(report.maxSeverity));
  jv::writeStream(doc, out_, FileFormat::JSON);
}

void JSONChangelogFormatter::format(const Report& report) {
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  jv::JVDoc doc;
  jv::JV& root = *doc.setRoot(jv::JV::Type::Object);
  const auto& metadata = changelog.metadata;
  setFlags(*root.setObjectProperty("metadata"),
           {{"contact", metadata.contact}, {"description", metadata.description}, {"license", metadata.license},
            {"summary", metadata.summary}, {"termsOfService", metadata.termsOfService}, {"title", metadata.title}});
  setOperations(root, "added", changelog.addedOperations);
  setOperations(root, "removed", changelog.removedOperations);
  setOperations(root, "deprecated", changelog.deprecatedOperations);
  jv::JV* modified = root.setArrayProperty("modified");
  for (const auto& operation : changelog.modifiedOperations) setModifiedOperation(*modified->addObject(), operation);
  jv::writeStream(doc, out_, FileFormat::JSON);
}

void JSONDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  jv::JVDoc doc;
  jv::JV& root = *doc.setRoot(jv::JV::Type::Array);
  for (const Change& change : detailed.changes) setChange(*root.addObject(), change);
  jv::writeStream(doc, out_, FileFormat::JSON);
}

}  // namespace zarvane::openapi_diff
