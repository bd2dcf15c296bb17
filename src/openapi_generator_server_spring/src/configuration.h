#pragma once

#include <optional>
#include <string>
#include <vector>

#include "openapi_generator/src/operation_grouper.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator::server_spring {

// The settings of the Spring generator, read from the "server_spring" section of the
// generator configuration; package names are checked when they are set.
class Configuration {
 public:
  const std::string& packageName() const { return packageName_; }
  // std::invalid_argument "Invalid package name: '{}'" for a name javac would refuse.
  void setPackageName(const std::string& name);
  const std::string& packageVersion() const { return packageVersion_; }
  void setPackageVersion(std::string version) { packageVersion_ = std::move(version); }

  bool skipDeprecatedOperations = false;
  bool skipDisabledOperations = false;
  bool generateServiceClasses = true;
  bool generateControllerTests = true;

  const std::vector<GroupingCriterium>& controllerGroupCriteria() const { return criteria_; }
  // "Element already exists" for a criterion already listed.
  void addControllerGroupCriterium(GroupingCriterium criterium);
  void setControllerGroupCriterium(GroupingCriterium criterium);
  void clearControllerGroupCriteria() { criteria_.clear(); }
  // The group of the operations no criterion names, when there is one: without a configured
  // grouping, untagged operations go to "default"; a configured one leaves them ungrouped.
  std::optional<std::string> ungroupedGroup;

  const std::optional<std::string>& webPackageNameSuffix() const { return webSuffix_; }
  const std::optional<std::string>& domainPackageNameSuffix() const { return domainSuffix_; }
  void setWebPackageNameSuffix(const std::string& suffix);
  void setDomainPackageNameSuffix(const std::string& suffix);
  void removeWebPackageNameSuffix() { webSuffix_.reset(); }
  void removeDomainPackageNameSuffix() { domainSuffix_.reset(); }

  // Reads the section; unknown keys are ignored. A grouping entry that is wrong raises a
  // ConfigError at that entry, so that the message can name its line.
  void fromJV(const jv::JV& section);

 private:
  void readGrouping(const jv::JV& value);

  std::string packageName_ = "com.zarvane";
  std::string packageVersion_ = "0.1.0";
  std::vector<GroupingCriterium> criteria_;
  std::optional<std::string> webSuffix_;
  std::optional<std::string> domainSuffix_;
};

}  // namespace zarvane::openapi_generator::server_spring
