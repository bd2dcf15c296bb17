#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "openapi_format/src/format_configuration.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::arazzo_format {

using openapi_format::OrderEntry;

// The kinds of Arazzo object whose member order can be configured. Default is both the
// word of the default order and the kind of an object no pointer rule recognises.
enum class ConfigKey {
  Default = 0,
  Arazzo,
  Info,
  SourceDescription,
  Workflow,
  Step,
  Parameter,
  SuccessAction,
  FailureAction,
  Components,
  Reusable,
  Criterion,
  CriterionExpressionType,
  RequestBody,
  PayloadReplacement,
};

// The Arazzo formatter's settings, read from the optional "arazzo" member of the "format" section.
class Configuration
    : public openapi_format::FormatConfiguration<ConfigKey, std::unordered_map<ConfigKey, OrderEntry>> {
 public:
  void fromJV(const jv::JV* section);
  // Each object by the kind its pointer gives; doc must outlive the factory.
  jv::PropertyFactory memberOrderFactory(const jv::JVDoc& doc) const;
};

// The kind named by a configuration word; "Unknown configuration key: {word}" otherwise.
ConfigKey stringToConfigKey(const std::string& word);
// The kind of an object from its pointer text; Default when no rule holds.
ConfigKey jpointerToConfigKey(const std::string& pointer);

// The built-in presets as documents; "original" is empty and gives none.
std::unique_ptr<jv::JVDoc> recommendedConfig();
std::unique_ptr<jv::JVDoc> originalConfig();

}  // namespace zarvane::arazzo_format
