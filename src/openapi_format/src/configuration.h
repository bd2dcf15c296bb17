#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "openapi_format/src/format_configuration.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi_format {

// The kinds of OpenAPI object whose member order can be configured; None is the kind of
// an object no pointer rule recognises.
enum class ConfigKey {
  None = 0,
  OpenAPI,
  Info,
  Contact,
  License,
  Server,
  ServerVariable,
  Paths,
  PathItem,
  Operation,
  Components,
  ExternalDocumentation,
  Parameter,
  RequestBody,
  MediaType,
  Encoding,
  Responses,
  Response,
  Example,
  Link,
  Header,
  Tag,
  Reference,
  Schema,
  Discriminator,
  XML,
  SecurityScheme,
  OAuthFlows,
};

// The OpenAPI formatter's settings, read from the "openapi" member of the "format" section.
class Configuration : public FormatConfiguration<ConfigKey, std::unordered_map<ConfigKey, OrderEntry>> {
 public:
  // Presets named by "extends" first, then the required "openapi" object.
  void fromJV(const jv::JV* section);
  // Each object by the kind its pointer gives; doc must outlive the factory.
  jv::PropertyFactory memberOrderFactory(const jv::JVDoc& doc) const;
};

// The kind named by a configuration word; "Unknown configuration key: {word}" otherwise.
ConfigKey stringToConfigKey(const std::string& word);

// The built-in presets as documents; "original" is empty and gives none.
std::unique_ptr<jv::JVDoc> recommendedConfig();
std::unique_ptr<jv::JVDoc> originalConfig();

}  // namespace zarvane::openapi_format
