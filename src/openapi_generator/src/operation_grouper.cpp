/*
 * Files each operation of a document under one group name, asking the criteria in the order they
 * were added and stopping at the first that gives a name. The per-criterium functions work on a
 * single operation, and run() strings them together, sending operations without a name to the
 * ungrouped list. Results pile up in the grouper's public members, so takeOutUnreachable has
 * something to move only once run() has filled them.
 */
#include "openapi_generator/src/operation_grouper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "foundation/src/assertions.h"
#include "foundation/src/naming_convention.h"
#include "jv/src/known_keys.h"
#include "openapi/src/http_method.h"
#include "openapi/src/operation.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/extensions.h"

namespace zarvane::openapi_generator {
namespace {

// A word's position plus one is its enumerator's value ("tag" at 0 is Tag = 1). Both conversions
// below count on that, so a new criterium needs its word at the matching place.
constexpr std::array<std::string_view, 3> criteriumWords{"tag", "extension", "url"};

std::optional<std::string> groupName(GroupingCriterium criterium, const openapi::OperationInfo& info) {
  switch (criterium) {
    case GroupingCriterium::Tag:
      return groupNameFromTag(info);
    case GroupingCriterium::Extension:
      return groupNameFromExtension(info);
    case GroupingCriterium::Url:
      return groupNameFromUrl(info);
  }
  // Reached only by a value that is no enumerator; run() then tries the next criterium.
  return std::nullopt;
}

bool isUnreachable(const openapi::OperationInfo& info) { return info.path.find_first_of("?#") != std::string::npos; }

// Copies before erasing, with the same predicate, so nothing is lost and both lists keep their
// order.
void moveUnreachable(std::vector<openapi::OperationInfo>& from, std::vector<openapi::OperationInfo>& to) {
  std::copy_if(from.begin(), from.end(), std::back_inserter(to), isUnreachable);
  std::erase_if(from, isUnreachable);
}

bool isLeftOut(const OperationGrouper& grouper, const openapi::OperationInfo& info) {
  if (grouper.skipDeprecated && info.operation->deprecated()) return true;
  return grouper.skipDisabled && (extensions::disabled(info.operation) || extensions::disabled(info.pathItem));
}

}  // namespace

std::string groupCriteriumToString(GroupingCriterium criterium) {
  // A value of 0 wraps round to the largest std::size_t here, so the single upper bound below
  // refuses it too.
  const auto index = static_cast<std::size_t>(criterium) - 1;
  ZARVANE_PRECONDITION(index < criteriumWords.size());
  return std::string(criteriumWords[index]);
}

GroupingCriterium groupCriteriumFromString(const std::string& word) {
  const auto found = std::find(criteriumWords.begin(), criteriumWords.end(), word);
  if (found == criteriumWords.end()) {
    throw std::runtime_error(jv::withKnownValues("Unknown grouping criterium: " + word, criteriumWords));
  }
  return static_cast<GroupingCriterium>(found - criteriumWords.begin() + 1);
}

std::span<const std::string_view> groupCriteriumWords() { return criteriumWords; }

std::optional<std::string> groupNameFromTag(const openapi::OperationInfo& info) {
  const auto& tags = info.operation->tags();
  if (tags.empty()) return std::nullopt;
  return tags[0]->name();
}

std::optional<std::string> groupNameFromExtension(const openapi::OperationInfo& info) {
  if (auto name = extensions::controllerName(info.operation)) return name;
  return extensions::controllerName(info.pathItem);
}

// As this gives a name for every operation, criteria placed after Url are never asked.
std::optional<std::string> groupNameFromUrl(const openapi::OperationInfo& info) { return toCamelCase(info.path); }

void OperationGrouper::removeCriteriumAt(std::size_t index) {
  ZARVANE_PRECONDITION(index < criteria.size());
  criteria.erase(criteria.begin() + static_cast<std::ptrdiff_t>(index));
}

// Drops every occurrence, since addCriterium lets the same criterium in twice; does nothing when
// it is absent.
void OperationGrouper::removeCriterium(GroupingCriterium criterium) { std::erase(criteria, criterium); }

void OperationGrouper::reset() {
  *this = OperationGrouper();
}

void OperationGrouper::run(const openapi::OpenAPI* document) {
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    if (isLeftOut(*this, info)) continue;
    std::optional<std::string> name;
    // With the criteria Tag, Url an untagged /pets/{petId} falls through to "petsPetId"; with no
    // criteria everything ends up ungrouped.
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

std::vector<openapi::OperationInfo> takeOutUnreachable(OperationGrouper& grouper) {
  std::vector<openapi::OperationInfo> unreachable;
  moveUnreachable(grouper.ungrouped, unreachable);
  for (auto group = grouper.groups.begin(); group != grouper.groups.end();) {
    moveUnreachable(group->second, unreachable);
    // Erasing invalidates the iterator of that group, so the loop goes on from the one erase
    // returns.
    group = group->second.empty() ? grouper.groups.erase(group) : std::next(group);
  }
  return unreachable;
}

std::string unreachableOperationMessage(const openapi::OperationInfo& info) {
  return fmt::format("Operation {} '{}' is left out: '?' and '#' end a request's path, so no request reaches it",
                     openapi::operationMethodToString(info.method), info.path);
}

}  // namespace zarvane::openapi_generator
