/*
 * Checks and stores the Spring settings, whether they are set one by one or read from a
 * configuration section. fromJV goes through the same setters as a direct caller, so package names
 * and grouping criteria meet the same checks either way, and a refusal is rethrown as a
 * ConfigError that carries the offending value. Settings are applied one after another, so those
 * read before a throw stay changed.
 */
#include "openapi_generator_server_spring/src/configuration.h"

#include <algorithm>
#include <stdexcept>

#include "code_morph_java/src/java_names.h"
#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

namespace {

// Hands a package name or suffix to its setter, which refuses one Java would not take; the
// refusal is placed at the value.
template <typename Set>
void readPackageName(const jv::JV& section, const char* key, Set set) {
  // A null result leaves the setting as it was, so a default or an earlier value survives a
  // section without the key.
  const jv::JV* value = section.optionalStringProperty(key);
  if (value == nullptr) return;
  try {
    set(value->string());
  } catch (const std::invalid_argument& error) {
    // Only std::invalid_argument is given a position here; an exception of another type passes
    // through unchanged.
    throw ConfigError(error.what(), value);
  }
}

// A grouping value of the wrong kind: the words are what the author was meant to write.
std::string groupingKindMessage(const char* message) {
  return jv::withKnownValues(message, groupCriteriumWords());
}

}  // namespace

void Configuration::setPackageName(const std::string& name) {
  // Checked before the assignment, so a refused name leaves the previous one in place.
  java::validatePackageName(name);
  packageName_ = name;
}

void Configuration::addControllerGroupCriterium(GroupingCriterium criterium) {
  if (std::find(criteria_.begin(), criteria_.end(), criterium) != criteria_.end())
    throw std::runtime_error("Element already exists");
  criteria_.push_back(criterium);
}

void Configuration::setControllerGroupCriterium(GroupingCriterium criterium) {
  // Replaces the whole list with one entry, so the duplicate check of addControllerGroupCriterium
  // is not needed.
  criteria_.assign(1, criterium);
}

void Configuration::setWebPackageNameSuffix(const std::string& suffix) {
  java::validatePackageName(suffix);
  webSuffix_ = suffix;
}

void Configuration::setDomainPackageNameSuffix(const std::string& suffix) {
  java::validatePackageName(suffix);
  domainSuffix_ = suffix;
}

void Configuration::fromJV(const jv::JV& section) {
  readPackageName(section, "package_name", [this](const std::string& name) { setPackageName(name); });
  readPackageName(section, "web_package_name_suffix",
                  [this](const std::string& suffix) { setWebPackageNameSuffix(suffix); });
  if (const jv::JV* value = section.optionalBooleanProperty("skip_deprecated"))
    skipDeprecatedOperations = value->boolean();
  if (const jv::JV* value = section.optionalBooleanProperty("skip_disabled")) skipDisabledOperations = value->boolean();
  readPackageName(section, "domain_package_name_suffix",
                  [this](const std::string& suffix) { setDomainPackageNameSuffix(suffix); });
  if (const jv::JV* value = section.optionalBooleanProperty("service_classes")) generateServiceClasses = value->boolean();
  if (const jv::JV* value = section.optionalBooleanProperty("controller_tests"))
    generateControllerTests = value->boolean();
  // Fetched without a type, unlike the keys above, because both a string and an array are
  // accepted; readGrouping reports other kinds itself.
  if (const jv::JV* value = section.property("controller_grouping")) readGrouping(*value);
}

void Configuration::readGrouping(const jv::JV& value) {
  // The section replaces earlier criteria instead of adding to them, and an empty array leaves
  // none.
  criteria_.clear();
  const auto addWord = [this](const jv::JV& word) {
    try {
      if (word.type() != jv::JV::Type::String) {
        throw std::runtime_error(groupingKindMessage("controller_grouping entries must be strings"));
      }
      addControllerGroupCriterium(groupCriteriumFromString(word.string()));
    } catch (const std::exception& error) {
      // Catches the wrong kind, a failed conversion of the word and a repeated criterion alike;
      // for a repeat, the error is placed at the second entry.
      throw ConfigError(error.what(), &word);
    }
  };
  if (value.type() == jv::JV::Type::Array) {
    for (std::size_t index = 0; index < value.size(); ++index) addWord(*value.at(index));
  } else if (value.type() == jv::JV::Type::String) {
    addWord(value);
  } else {
    throw ConfigError(groupingKindMessage("controller_grouping must be a string or an array"), &value);
  }
}

}  // namespace zarvane::openapi_generator::server_spring
