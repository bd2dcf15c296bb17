#pragma once

#include <map>
#include <memory>
#include <string>

#include "openapi_format/src/format_configuration.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::asyncapi_format {

using openapi_format::OrderEntry;

// The AsyncAPI formatter's settings, read from the optional "asyncapi" member of the
// "format" section. Orders are kept under the names written in "property_order"; the
// formatter keeps every object in its source order, so they are read and checked only.
class Configuration : public openapi_format::FormatConfiguration<std::string, std::map<std::string, OrderEntry>> {
 public:
  void fromJV(const jv::JV* section);
  // Each object in the order the document recorded for it.
  jv::PropertyFactory memberOrderFactory(const jv::JVDoc& doc) const;
};

// The built-in presets as documents; "original" is empty and gives none.
std::unique_ptr<jv::JVDoc> recommendedConfig();
std::unique_ptr<jv::JVDoc> originalConfig();

}  // namespace zarvane::asyncapi_format
