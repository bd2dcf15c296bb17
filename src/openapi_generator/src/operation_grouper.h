#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/operation_iterator.h"

namespace zarvane::openapi {
class OpenAPI;
}

namespace zarvane::openapi_generator {

// What names the group (controller, module) of an operation.
enum class GroupingCriterium : std::int32_t { Tag = 1, Extension = 2, Url = 3 };

// "tag", "extension" or "url".
std::string groupCriteriumToString(GroupingCriterium criterium);
// The exact word; "Unknown grouping criterium: {}" and the words otherwise.
GroupingCriterium groupCriteriumFromString(const std::string& word);
// "tag", "extension" and "url", in the order of their values.
std::span<const std::string_view> groupCriteriumWords();

// The name of the operation's first tag.
std::optional<std::string> groupNameFromTag(const openapi::OperationInfo& info);
// "x-zarvane" "/codegen/controller-name" of the operation, else of its path item.
std::optional<std::string> groupNameFromExtension(const openapi::OperationInfo& info);
// The path template in camel case (/pets/{petId} gives petsPetId); always a name.
std::optional<std::string> groupNameFromUrl(const openapi::OperationInfo& info);

// Files every operation of a document under the name the first criterion that yields one
// gives, or as ungrouped when none does.
class OperationGrouper {
 public:
  void addCriterium(GroupingCriterium criterium) { criteria.push_back(criterium); }
  void removeCriteriumAt(std::size_t index);
  void removeCriterium(GroupingCriterium criterium);
  void clearCriteria() { criteria.clear(); }
  // Also forgets the criteria and the flags.
  void reset();

  // Adds to what earlier runs filed.
  void run(const openapi::OpenAPI* document);

  bool skipDeprecated = false;
  // Leaves out what "/codegen/disabled" marks, on the operation or on its path item.
  bool skipDisabled = false;
  std::vector<GroupingCriterium> criteria;
  std::map<std::string, std::vector<openapi::OperationInfo>> groups;
  std::vector<openapi::OperationInfo> ungrouped;
};

// Takes out of the grouper every operation whose path no request reaches ("?" and "#" end
// the path of a request URL, so a path key holding one is never matched, and a server would
// answer such a request with another operation's route): the ungrouped ones first, then the
// groups' in their order; a group left without operations goes.
std::vector<openapi::OperationInfo> takeOutUnreachable(OperationGrouper& grouper);
// The warning that names an operation takeOutUnreachable took out.
std::string unreachableOperationMessage(const openapi::OperationInfo& info);

}  // namespace zarvane::openapi_generator
