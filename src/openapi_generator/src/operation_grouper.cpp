#include "openapi_generator/src/operation_grouper.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/src/assertions.h"
#include "foundation/src/naming_convention.h"
#include "openapi/src/operation.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/extensions.h"

namespace zarvane::openapi_generator {
namespace {

std::optional<std::string> groupName(GroupingCriterium criterium, const openapi::OperationInfo& info) {
  switch (criterium) {
    case GroupingCriterium::Tag:
      return groupNameFromTag(info);
    case GroupingCriterium::Extension:
      return groupNameFromExtension(info);
    case GroupingCriterium::Url:
      return groupNameFromUrl(info);
  }
  return std::nullopt;
}

bool isLeftOut(const OperationGrouper& grouper, const openapi::OperationInfo& info) {
  if (grouper.skipDeprecated && info.operation->deprecated()) return true;
  return grouper.skipDisabled && (extensions::disabled(info.operation) || extensions::disabled(info.pathItem));
}

}  // namespace

std::string groupCriteriumToString(GroupingCriterium criterium) {
  switch (criterium) {
    case GroupingCriterium::Tag:
      return "tag";
    case GroupingCriterium::Extension:
      return "extension";
    case GroupingCriterium::Url:
      return "url";
  }
  ZARVANE_UNREACHABLE();
}

GroupingCriterium groupCriteriumFromString(const std::string& word) {
  for (GroupingCriterium criterium : {GroupingCriterium::Tag, GroupingCriterium::Extension, GroupingCriterium::Url}) {
    if (groupCriteriumToString(criterium) == word) return criterium;
  }
  throw std::runtime_error("Unknown grouping criterium: " + word);
}

std::optional<std::string> groupNameFromTag(const openapi::OperationInfo& info) {
  const auto& tags = info.operation->tags();
  if (tags.empty()) return std::nullopt;
  return tags[0]->name();
}

std::optional<std::string> groupNameFromExtension(const openapi::OperationInfo& info) {
  if (auto name = extensions::controllerName(info.operation)) return name;
  return extensions::controllerName(info.pathItem);
}

std::optional<std::string> groupNameFromUrl(const openapi::OperationInfo& info) { return toCamelCase(info.path); }

void OperationGrouper::removeCriteriumAt(std::size_t index) {
  ZARVANE_PRECONDITION(index < criteria.size());
  criteria.erase(criteria.begin() + static_cast<std::ptrdiff_t>(index));
}

void OperationGrouper::removeCriterium(GroupingCriterium criterium) { std::erase(criteria, criterium); }

void OperationGrouper::reset() {
  *this = OperationGrouper();
}

void OperationGrouper::run(const openapi::OpenAPI* document) {
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    if (isLeftOut(*this, info)) continue;
    std::optional<std::string> name;
    for (auto criterium = criteria.begin(); !name && criterium != criteria.end(); ++criterium) {
      name = groupName(*criterium, info);
    }
    if (name) {
      groups[*name].push_back(info);
    } else {
      ungrouped.push_back(info);
    }
  }
}

}  // namespace zarvane::openapi_generator
