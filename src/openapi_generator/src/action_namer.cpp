/*
 * Turns configuration words into an ordered list of name sources and uses that list to name
 * operations. fromJV appends to the list, and the call operator tries the sources in order until
 * one returns a name. With extension before url, a GET on /pets that has no extension name becomes
 * "get_/pets".
 */
#include "openapi_generator/src/action_namer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "foundation/src/add_unique_element.h"
#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "openapi/src/http_method.h"
#include "openapi/src/operation.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/extensions.h"

namespace zarvane::openapi_generator {
namespace {

// Indexed by the enum's values: both conversions cast between position and ActionNameSource, so
// the order here must match the enum.
constexpr std::array<std::string_view, 3> sourceWords{"id", "extension", "url"};

// A value of the wrong kind: the words are what the author was meant to write.
std::string sourcesMessage() {
  return jv::withKnownValues("Name sources must be a string or an array thereof", sourceWords);
}

std::optional<std::string> actionName(ActionNameSource source, const openapi::OperationInfo& info) {
  switch (source) {
    case ActionNameSource::Id:
      return actionNameFromId(info);
    case ActionNameSource::Extension:
      return actionNameFromExtension(info);
    case ActionNameSource::Url:
      return actionNameFromUrl(info);
  }
  // The cases return for all three enumerators, so only a value outside the enum gets here.
  ZARVANE_UNREACHABLE();
}

}  // namespace

std::string actionNameSourceToString(ActionNameSource source) {
  // A negative value becomes a huge index in this unsigned cast, so the single upper bound below
  // rejects it too.
  const auto index = static_cast<std::size_t>(source);
  ZARVANE_PRECONDITION(index < sourceWords.size());
  return std::string(sourceWords[index]);
}

ActionNameSource actionNameSourceFromString(const std::string& word) {
  const auto found = std::find(sourceWords.begin(), sourceWords.end(), word);
  if (found == sourceWords.end()) {
    throw std::runtime_error(jv::withKnownValues("Invalid name source: '" + word + "'", sourceWords));
  }
  // The offset is the enum value: "url" is found at offset 2, which is Url.
  return static_cast<ActionNameSource>(found - sourceWords.begin());
}

std::optional<std::string> actionNameFromId(const openapi::OperationInfo& info) {
  return info.operation->operationId();
}

std::optional<std::string> actionNameFromExtension(const openapi::OperationInfo& info) {
  return extensions::actionName(info.operation);
}

// The result is never empty, so sources listed after Url are not reached.
std::optional<std::string> actionNameFromUrl(const openapi::OperationInfo& info) {
  return openapi::operationMethodToString(info.method) + "_" + info.path;
}

void ActionNamer::addSource(ActionNameSource source) { addUniqueElement(sources_, source); }

// Does nothing when the source is not listed.
void ActionNamer::removeSource(ActionNameSource source) { std::erase(sources_, source); }

void ActionNamer::removeSourceAt(std::size_t index) {
  ZARVANE_PRECONDITION(index < sources_.size());
  sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(index));
}

// An empty array adds nothing and is no error.
void ActionNamer::fromJV(const jv::JV* value) {
  if (value->type() == jv::JV::Type::String) {
    addSourceWord(value);
  } else if (value->type() == jv::JV::Type::Array) {
    for (const auto& element : value->array()) {
      // The error points at the element, not at the whole array.
      if (element->type() != jv::JV::Type::String) throw ConfigError(sourcesMessage(), element.get());
      addSourceWord(element.get());
    }
  } else {
    throw ConfigError(sourcesMessage(), value);
  }
}

void ActionNamer::addSourceWord(const jv::JV* word) {
  try {
    addSource(actionNameSourceFromString(word->string()));
  } catch (const std::runtime_error& error) {
    // An unknown word throws without a place, so the error is rethrown with the word's node.
    throw ConfigError(error.what(), word);
  }
}

std::optional<std::string> ActionNamer::operator()(const openapi::OperationInfo& info) const {
  for (ActionNameSource source : sources_) {
    // Only presence is tested: an empty string counts as a name and ends the search.
    if (auto name = actionName(source, info)) return name;
  }
  return std::nullopt;
}

}  // namespace zarvane::openapi_generator
