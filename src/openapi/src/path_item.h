#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/http_method.h"
#include "openapi/src/keyed_map.h"
#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"
#include "openapi/src/node_map.h"
#include "openapi/src/parameter.h"
#include "openapi/src/parameter_list.h"

namespace zarvane::openapi {

class Operation;
class Reference;
class Server;

using Operations = KeyedMap<std::unique_ptr<Operation>, HttpMethod>;

// A path item: up to one operation per HTTP method, with servers and parameters they share.
// The same class serves paths, webhooks, component path items and callback expressions.
class PathItem : public Node {
 public:
  explicit PathItem(Node* parent);
  ~PathItem() override;

  const std::optional<std::string>& summary() const { return summary_; }
  void setSummary(std::string text) { touch(); summary_ = std::move(text); }
  void removeSummary() { touch(); summary_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }

  const Operations& operations() const { return operations_; }
  Operation* operation(HttpMethod method);
  const Operation* operation(HttpMethod method) const;
  // "operation already exists" for a method that has one.
  Operation* addOperation(HttpMethod method);
  void removeOperation(HttpMethod method);
  void clearOperations();

  const OwnedList<Server>& servers() const { return servers_; }
  Server* serverAt(std::size_t index) { return servers_.at(index).get(); }
  const Server* serverAt(std::size_t index) const { return servers_.at(index).get(); }
  Server* addServer(std::string url);
  void removeServer(std::size_t index);
  void clearServers();

  const NodeList& parameters() const { return parameters_.entries(); }
  // std::out_of_range past the end; null for a reference without target.
  Parameter* parameter(std::size_t index) { return resolveAs<Parameter>(parameters().at(index).get()); }
  const Parameter* parameter(std::size_t index) const {
    return resolveAs<const Parameter>(parameters().at(index).get());
  }
  Parameter* parameter(std::string_view name, Parameter::Location location);
  const Parameter* parameter(std::string_view name, Parameter::Location location) const;
  // The first entry (the parameter or a reference to it) that stands for that parameter, or null.
  const Node* parameterEntry(std::string_view name, Parameter::Location location) const {
    return parameters_.findEntry(name, location);
  }
  // Appended without looking at the parameters present.
  PathParameter* addPathParameter(std::string name);
  QueryParameter* addQueryParameter(std::string name);
  HeaderParameter* addHeaderParameter(std::string name);
  CookieParameter* addCookieParameter(std::string name);
  Reference* addParameterRef(Parameter* target) { touch(); return parameters_.append(target->addReference(this)); }
  Reference* addParameterRef(Reference* target) { touch(); return parameters_.append(target->addReference(this)); }
  void removeParameter(std::size_t index) { touch(); parameters_.removeAt(index); }
  void clearParameters() { touch(); parameters_.clear(); }

 private:
  RareText summary_;
  RareText description_;
  Operations operations_;
  OwnedList<Server> servers_;
  ParameterList parameters_;
};

}  // namespace zarvane::openapi
