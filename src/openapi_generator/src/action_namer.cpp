#include "openapi_generator/src/action_namer.h"

#include <stdexcept>

#include "foundation/src/add_unique_element.h"
#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "openapi/src/http_method.h"
#include "openapi/src/operation.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/extensions.h"

namespace zarvane::openapi_generator {
namespace {

constexpr const char* sourcesMessage = "Name sources must be a string or an array thereof";

std::optional<std::string> actionName(ActionNameSource source, const openapi::OperationInfo& info) {
  switch (source) {
    case ActionNameSource::Id:
      return actionNameFromId(info);
    case ActionNameSource::Extension:
      return actionNameFromExtension(info);
    case ActionNameSource::Url:
      return actionNameFromUrl(info);
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace

std::string actionNameSourceToString(ActionNameSource source) {
  switch (source) {
    case ActionNameSource::Id:
      return "id";
    case ActionNameSource::Extension:
      return "extension";
    case ActionNameSource::Url:
      return "url";
  }
  ZARVANE_UNREACHABLE();
}

ActionNameSource actionNameSourceFromString(const std::string& word) {
  for (ActionNameSource source : {ActionNameSource::Id, ActionNameSource::Extension, ActionNameSource::Url}) {
    if (actionNameSourceToString(source) == word) return source;
  }
  throw std::runtime_error("Invalid name source: '" + word + "'");
}

std::optional<std::string> actionNameFromId(const openapi::OperationInfo& info) {
  return info.operation->operationId();
}

std::optional<std::string> actionNameFromExtension(const openapi::OperationInfo& info) {
  return extensions::actionName(info.operation);
}

std::optional<std::string> actionNameFromUrl(const openapi::OperationInfo& info) {
  return openapi::operationMethodToString(info.method) + "_" + info.path;
}

void ActionNamer::addSource(ActionNameSource source) { addUniqueElement(sources_, source); }

void ActionNamer::removeSource(ActionNameSource source) { std::erase(sources_, source); }

void ActionNamer::removeSourceAt(std::size_t index) {
  ZARVANE_PRECONDITION(index < sources_.size());
  sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ActionNamer::fromJV(const jv::JV* value) {
  if (value->type() == jv::JV::Type::String) {
    addSourceWord(value);
  } else if (value->type() == jv::JV::Type::Array) {
    for (const auto& element : value->array()) {
      if (element->type() != jv::JV::Type::String) throw ConfigError(sourcesMessage, element.get());
      addSourceWord(element.get());
    }
  } else {
    throw ConfigError(sourcesMessage, value);
  }
}

void ActionNamer::addSourceWord(const jv::JV* word) {
  try {
    addSource(actionNameSourceFromString(word->string()));
  } catch (const std::runtime_error& error) {
    throw ConfigError(error.what(), word);
  }
}

std::optional<std::string> ActionNamer::operator()(const openapi::OperationInfo& info) const {
  for (ActionNameSource source : sources_) {
    if (auto name = actionName(source, info)) return name;
  }
  return std::nullopt;
}

}  // namespace zarvane::openapi_generator
