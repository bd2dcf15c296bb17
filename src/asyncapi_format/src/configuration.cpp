/*
 * Connects the shared format settings to AsyncAPI: its section name, its presets and its member
 * order. fromJV stores the configured orders, but memberOrderFactory does not consult them.
 */
#include "asyncapi_format/src/configuration.h"

#include "asyncapi_format_resources.h"
#include "jv/src/jv_doc.h"
#include "openapi_format/src/format_section.h"

namespace zarvane::asyncapi_format {

std::unique_ptr<jv::JVDoc> recommendedConfig() {
  return openapi_format::readPreset(resources::asyncapi_format("recommended.yaml"));
}

std::unique_ptr<jv::JVDoc> originalConfig() { return openapi_format::readPreset({}); }

void Configuration::fromJV(const jv::JV* section) {
  const openapi_format::SectionSyntax syntax{"asyncapi", false, recommendedConfig};
  // Names pass through unchanged, so none is refused as unknown.
  openapi_format::applyFormatSection(*section, syntax, sectionTarget([](const std::string& name) { return name; }));
}

jv::PropertyFactory Configuration::memberOrderFactory(const jv::JVDoc&) const {
  return jv::sourceOrderFactory;
}

}  // namespace zarvane::asyncapi_format
