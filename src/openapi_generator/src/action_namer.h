#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "openapi/src/operation_iterator.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator {

// Where the name of an operation's generated action comes from.
enum class ActionNameSource : std::int32_t { Id = 0, Extension = 1, Url = 2 };

// "id", "extension" or "url".
std::string actionNameSourceToString(ActionNameSource source);
// The exact word; "Invalid name source: '{}'" and the words otherwise.
ActionNameSource actionNameSourceFromString(const std::string& word);

std::optional<std::string> actionNameFromId(const openapi::OperationInfo& info);
// "x-zarvane" "/codegen/action-name" of the operation.
std::optional<std::string> actionNameFromExtension(const openapi::OperationInfo& info);
// The method word and the path template as they are: "get_/pets"; always a name.
std::optional<std::string> actionNameFromUrl(const openapi::OperationInfo& info);

// Names the action of an operation from the first of its sources that yields a name.
class ActionNamer {
 public:
  void setSource(ActionNameSource source) { sources_.assign(1, source); }
  // "Element already exists" for a source already listed.
  void addSource(ActionNameSource source);
  void removeSource(ActionNameSource source);
  void removeSourceAt(std::size_t index);
  void clearSources() { sources_.clear(); }
  // Appends the sources of a configuration value, a word or an array of words; every
  // error is a ConfigError at the value concerned, the sources before it staying added.
  void fromJV(const jv::JV* value);

  const std::vector<ActionNameSource>& sources() const { return sources_; }
  std::optional<std::string> operator()(const openapi::OperationInfo& info) const;

 private:
  void addSourceWord(const jv::JV* word);

  std::vector<ActionNameSource> sources_;
};

}  // namespace zarvane::openapi_generator
