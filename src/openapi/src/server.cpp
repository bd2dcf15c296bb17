#include "openapi/src/server.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zarvane::openapi {

ServerVariable::ServerVariable(Node* parent) : Node(parent, NodeType::ServerVariable) {}

ServerVariable::~ServerVariable() = default;

bool ServerVariable::hasEnum(std::string_view value) const {
  return std::find(enum_.begin(), enum_.end(), value) != enum_.end();
}

void ServerVariable::removeEnumAt(std::size_t index) {
  touch();
  if (index >= enum_.size()) {
    throw std::out_of_range("Server variable enum index out of range");
  }
  enum_.erase(enum_.begin() + static_cast<std::ptrdiff_t>(index));
}

Server::Server(Node* parent, std::string url) : Node(parent, NodeType::Server), url_(std::move(url)) {
  variables_ = variablesOf(url_);
}

Server::~Server() = default;

void Server::setUrl(std::string url) {
  touch();
  if (url == url_) {
    return;
  }
  ServerVariables variables = variablesOf(url);
  variables_ = std::move(variables);
  url_ = std::move(url);
}

ServerVariable* Server::variable(std::string_view name) {
  auto found = variables_.find(name);
  return found == variables_.end() ? nullptr : found->second.get();
}

const ServerVariable* Server::variable(std::string_view name) const {
  return const_cast<Server*>(this)->variable(name);
}

ServerVariable* Server::declaredVariable(std::string_view name) {
  touch();
  auto [entry, added] = variables_.try_emplace(name);
  if (added) entry->second = std::make_unique<ServerVariable>(this);
  return entry->second.get();
}

void Server::updateVariables(std::string_view url) { variables_ = variablesOf(url); }

namespace {

// Calls placeholder with each placeholder's position (of its "{") and its name, in order. A
// placeholder runs from an opening brace to the next closing brace; an opening brace
// without a later closing one is plain text.
template <typename Placeholder>
void forEachPlaceholder(std::string_view url, Placeholder&& placeholder) {
  std::size_t position = 0;
  while (true) {
    const std::size_t open = url.find('{', position);
    if (open == std::string_view::npos) {
      return;
    }
    const std::size_t close = url.find('}', open + 1);
    if (close == std::string_view::npos) {
      return;
    }
    placeholder(open, url.substr(open + 1, close - open - 1));
    position = close + 1;
  }
}

}  // namespace

std::string Server::urlWithDefaults() const {
  std::string url;
  std::size_t written = 0;
  forEachPlaceholder(url_, [&](std::size_t open, std::string_view name) {
    const ServerVariable* found = variable(name);
    if (found == nullptr) {
      return;
    }
    url.append(url_, written, open - written);
    url += found->defaultValue();
    written = open + name.size() + 2;
  });
  url.append(url_, written);
  return url;
}

ServerVariables Server::variablesOf(std::string_view url) {
  struct Placeholder {
    std::string_view name;
    std::size_t order;
  };
  std::vector<Placeholder> placeholders;
  forEachPlaceholder(url, [&](std::size_t, std::string_view name) {
    if (name.empty()) {
      throw std::runtime_error("Empty variable name");
    }
    placeholders.push_back({name, placeholders.size()});
  });
  // Sorted by name once, the variables go into the map at its end, where adding moves
  // nothing, and a name given twice lies beside its first: the repeat met first in the URL
  // is the one named.
  std::ranges::stable_sort(placeholders, {}, &Placeholder::name);
  const Placeholder* repeat = nullptr;
  for (std::size_t index = 1; index < placeholders.size(); ++index) {
    if (placeholders[index].name == placeholders[index - 1].name &&
        (repeat == nullptr || placeholders[index].order < repeat->order)) {
      repeat = &placeholders[index];
    }
  }
  if (repeat != nullptr) {
    throw std::runtime_error("Duplicate server variable name: " + std::string(repeat->name));
  }
  ServerVariables variables;
  variables.reserve(placeholders.size());
  for (const Placeholder& placeholder : placeholders) {
    variables.insertAt(variables.end(), placeholder.name, std::make_unique<ServerVariable>(this));
  }
  return variables;
}

}  // namespace zarvane::openapi
