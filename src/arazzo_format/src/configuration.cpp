/*
 * Ties the shared formatter settings to Arazzo: it gives them the section's name, the words that
 * name object kinds and the built-in presets. A section flows through fromJV, which turns each
 * order's word into a ConfigKey; later memberOrderFactory finds an object's kind from its pointer,
 * so both sides must meet on the same key.
 */
#include "arazzo_format/src/configuration.h"

#include <array>
#include <string_view>
#include <utility>

#include "arazzo_format_resources.h"
#include "jv/src/jv_doc.h"
#include "openapi_format/src/format_section.h"

namespace zarvane::arazzo_format {

namespace {

// The count is part of the type: an entry added without raising it fails to compile, while too
// high a count leaves an empty word that means Default.
constexpr std::array<std::pair<std::string_view, ConfigKey>, 15> keyWords{{
    {"default", ConfigKey::Default},
    {"arazzo", ConfigKey::Arazzo},
    {"info", ConfigKey::Info},
    {"sourceDescription", ConfigKey::SourceDescription},
    {"workflow", ConfigKey::Workflow},
    {"step", ConfigKey::Step},
    {"parameter", ConfigKey::Parameter},
    {"successAction", ConfigKey::SuccessAction},
    {"failureAction", ConfigKey::FailureAction},
    {"components", ConfigKey::Components},
    {"reusable", ConfigKey::Reusable},
    {"criterion", ConfigKey::Criterion},
    {"criterionExpressionType", ConfigKey::CriterionExpressionType},
    {"requestBody", ConfigKey::RequestBody},
    {"payloadReplacement", ConfigKey::PayloadReplacement},
}};

}  // namespace

ConfigKey stringToConfigKey(const std::string& word) { return openapi_format::keyOfWord(keyWords, word); }

std::unique_ptr<jv::JVDoc> recommendedConfig() {
  return openapi_format::readPreset(resources::arazzo_format("recommended.yaml"));
}

std::unique_ptr<jv::JVDoc> originalConfig() { return openapi_format::readPreset({}); }

void Configuration::fromJV(const jv::JV* section) {
  // The section is dereferenced below, so callers must not pass null.
  const openapi_format::SectionSyntax syntax{"arazzo", false, recommendedConfig};
  openapi_format::applyFormatSection(*section, syntax, sectionTarget(stringToConfigKey));
}

jv::PropertyFactory Configuration::memberOrderFactory(const jv::JVDoc& doc) const {
  return kindOrderFactory(doc, jpointerToConfigKey, ConfigKey::Default);
}

}  // namespace zarvane::arazzo_format
