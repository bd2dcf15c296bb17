#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/keyed_map.h"
#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

class Server;

// A placeholder of a server URL.
class ServerVariable : public Node {
 public:
  explicit ServerVariable(Node* parent);
  ~ServerVariable() override;

  const std::vector<std::string>& enumValues() const { return enum_; }
  bool hasEnum(std::string_view value) const;
  void addEnum(std::string value) { touch(); enum_.push_back(std::move(value)); }
  // std::out_of_range for an index at or past the end.
  void removeEnumAt(std::size_t index);
  void clearEnum() { touch(); enum_.clear(); }
  const std::string& defaultValue() const { return defaultValue_; }
  void setDefaultValue(std::string value) { touch(); defaultValue_ = std::move(value); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }

 private:
  std::vector<std::string> enum_;
  std::string defaultValue_;
  std::optional<std::string> description_;
};

using ServerVariables = KeyedMap<std::unique_ptr<ServerVariable>>;

// A base URL; its placeholders in braces decide which variables exist, beside those the
// document declares without using them.
class Server : public Node {
 public:
  // Raises "Empty variable name" or "Duplicate server variable name: {}" for a bad URL.
  Server(Node* parent, std::string url);
  ~Server() override;

  const std::string& url() const { return url_; }
  // The URL with each placeholder replaced by its variable's default as written, as OpenAPI
  // substitutes them: a default "localhost:8080" or "/v3" stands there as it is, where a URI
  // template's expansion would percent-encode its ":" and "/". A placeholder whose variable
  // is gone stays as written.
  std::string urlWithDefaults() const;
  // All or nothing: when the new URL is refused, the URL and the variables stay as they were.
  void setUrl(std::string url);
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }

  const ServerVariables& variables() const { return variables_; }
  ServerVariable* variable(std::string_view name);
  const ServerVariable* variable(std::string_view name) const;
  // The variable of that name, added when the URL has no placeholder of it: a document may
  // declare a variable its URL does not use, which is kept and substitutes nothing.
  ServerVariable* declaredVariable(std::string_view name);
  void clearVariables() { touch(); variables_.clear(); }
  // Replaces the variables by fresh ones made from the URL's placeholders.
  void updateVariables(std::string_view url);

 private:
  ServerVariables variablesOf(std::string_view url);

  std::string url_;
  RareText description_;
  ServerVariables variables_;
};

}  // namespace zarvane::openapi
