#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "jv/src/pos.h"
#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/node_diff_config.h"

namespace zarvane::openapi_diff {

class Configuration;
class Report;

// An observation waiting in a scope until the scope closes and folds it.
struct ScopeChange {
  // A change with a key has no index (a list entry's change has an empty key).
  ScopeChange(ChangeType type, DiffOption option, ConfigKey configKey, const Pos& position, const openapi::Node* node,
              std::string key = {}, std::size_t index = noIndex)
      : type(type), option(option), configKey(configKey), node(node), key(std::move(key)), index(index),
        position(position) {}

  Change toChange() const;

  ChangeType type;
  DiffOption option;
  ConfigKey configKey;
  const openapi::Node* node;
  std::string key;
  std::size_t index = noIndex;
  Pos position;
};

// One level of the walk: a child node, a map entry (key) or a list entry (index).
struct Scope {
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey)
      : configKey(configKey), source(source), destination(destination) {}
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey, std::string key)
      : configKey(configKey), key(std::move(key)), source(source), destination(destination) {}
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey, std::size_t index)
      : configKey(configKey), index(index), source(source), destination(destination) {}

  bool isEntry() const { return !key.empty() || index != noIndex; }

  ConfigKey configKey;
  std::string key;
  std::size_t index = noIndex;
  const openapi::Node* source;
  const openapi::Node* destination;
  std::vector<ScopeChange> changes;
};

// The state of one walk: the scope stack, and where finished changes go.
struct ContextImpl {
  ContextImpl(Configuration& configuration, Report* report);

  void selfChange(ChangeType type, const openapi::Node* node);
  void propertyChange(const openapi::Node* node, ChangeType type, ConfigKey configKey,
                      std::optional<bool> value = std::nullopt);
  void extensionChange(ChangeType type, const openapi::Node* node, const std::string& name);
  // Folds the top scope into its parent (or the report) and removes it.
  void popScope();
  // Closes the top scope for a guard; a failure is kept for raiseFailure, because a
  // destructor must not throw and the failure must not be lost.
  void closeScope() noexcept;
  void raiseFailure();

  Configuration& configuration;
  const openapi::OpenAPIReadResult* source = nullptr;
  const openapi::OpenAPIReadResult* destination = nullptr;
  Report* report;
  std::vector<Scope> scopes;
  std::exception_ptr failure;

 private:
  Pos positionIn(const openapi::OpenAPIReadResult* document, const openapi::Node* node) const;
  void appendToParent(ScopeChange change);
};

}  // namespace zarvane::openapi_diff
