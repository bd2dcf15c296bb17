#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/node.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/reports/report.h"
#include "openapi_diff/tests/delivered_changes.h"

namespace zarvane::openapi_diff {

// Two versions of a document read from YAML and compared with a rules document (the
// recommended rules unless a test gives others) by hand: a test opens the scope that a parent diff would open and runs one node diff in it.
struct DocumentWalk {
  DocumentWalk(std::string_view sourceText, std::string_view destinationText,
               std::string_view rulesText = "extends: [recommended]\n")
      : sourceRead(openapi::readFromString(sourceText, FileFormat::YAML)),
        destinationRead(openapi::readFromString(destinationText, FileFormat::YAML)) {
    for (const auto* read : {sourceRead.get(), destinationRead.get()}) {
      for (const auto& issue : read->issues) ADD_FAILURE() << "fixture: " << issue.message;
    }
    const auto rules = jv::readString(rulesText, FileFormat::YAML);
    configuration.fromJV(rules->root());
    context.setSource(sourceRead.get());
    context.setDest(destinationRead.get());
  }

  // The node read at a JSON pointer of each version, resolved and taken as a T; null where
  // a version has none.
  template <typename T>
  const T* source(const std::string& pointer) const {
    return openapi::resolveAs<T>(sourceRead->findNode(pointer));
  }
  template <typename T>
  const T* destination(const std::string& pointer) const {
    return openapi::resolveAs<T>(destinationRead->findNode(pointer));
  }

  // Each delivered change as "type property[key or index] severity".
  std::vector<std::string> delivered() const {
    std::vector<std::string> lines;
    for (const Change& change : report.changes) {
      std::string line = changeTypeToString(change.type) + " " + configKeyToPropertyName(change.configKey);
      if (!change.key.empty()) line += "[" + change.key + "]";
      if (change.index != noIndex) line += "[" + std::to_string(change.index) + "]";
      lines.push_back(line + " " + severityToString(change.severity));
    }
    return lines;
  }

  std::unique_ptr<openapi::OpenAPIReadResult> sourceRead;
  std::unique_ptr<openapi::OpenAPIReadResult> destinationRead;
  Configuration configuration;
  DeliveredChanges report;
  Context context{configuration, &report};
};

}  // namespace zarvane::openapi_diff
