#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "jv/src/pos.h"
#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

class ChangelogReport;

// The items of a changelog that the line formats print, one line each.
enum class ChangelogLine : std::uint8_t {
  Metadata,
  AddedOperation,
  RemovedOperation,
  DeprecatedOperation,
  ModifiedOperation,
  OperationMetadata,
  AddedParameter,
  RemovedParameter,
  ModifiedParameter,
  RequestBody,
  AddedResponse,
  RemovedResponse,
  ModifiedResponse,
  AddedCallback,
  RemovedCallback,
  ModifiedCallback,
  Security,
  ComponentChange,
  DocumentChange,
};
inline constexpr std::size_t changelogLineKinds = 19;
static_assert(static_cast<std::size_t>(ChangelogLine::DocumentChange) + 1 == changelogLineKinds);

// What one line shows: the place and severity it is printed with and up to two words (the
// upper-cased method and the path, a parameter's name and location, a response code, a
// callback's name, or the action and what a change outside the operations is about).
struct ChangelogItem {
  ChangelogLine kind;
  Pos position;
  ChangeSeverity severity;
  std::string_view first;
  std::string_view second;
  // Whether the position is in the source document.
  bool inSource = false;
};

// "Added", "Removed" or "Modified", by the family of the change type.
std::string_view changeActionWord(ChangeType type);

// The item in words, as "Added parameter limit in query".
std::string changelogItemMessage(const ChangelogItem& item);

// Metadata, then the added, removed and deprecated operations, then each modified operation
// followed by its details, which repeat the operation's place with a severity of their own,
// then the changes of components, then the other changes of the document.
void forEachChangelogItem(const ChangelogReport& report, const std::function<void(const ChangelogItem&)>& visit);

}  // namespace zarvane::openapi_diff
