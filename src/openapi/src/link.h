#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/keyed_map.h"
#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

class Server;

using LinkParameters = KeyedMap<std::unique_ptr<jv::JV>>;

// A link object. Its operationId is plain text, not tied to the operation index.
class Link : public Node {
 public:
  explicit Link(Node* parent);
  ~Link() override;

  const std::optional<std::string>& operationRef() const { return operationRef_; }
  void setOperationRef(std::string text) { touch(); operationRef_ = std::move(text); }
  void removeOperationRef() { touch(); operationRef_.reset(); }
  const std::optional<std::string>& operationId() const { return operationId_; }
  void setOperationId(std::string text) { touch(); operationId_ = std::move(text); }
  void removeOperationId() { touch(); operationId_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }

  const LinkParameters& parameters() const { return parameters_; }
  jv::JV* parameter(std::string_view name);
  const jv::JV* parameter(std::string_view name) const;
  // The value under the name, a new null value when absent.
  jv::JV* addParameter(std::string_view name);
  // Stores a deep copy.
  void setParameter(std::string_view name, const jv::JV* value);
  void removeParameter(std::string_view name);
  void clearParameters();

  const jv::JV* requestBody() const { return requestBody_.get(); }
  jv::JV* requestBody() {
    touch();
    return requestBody_.get();
  }
  // The value, a new null value when absent.
  jv::JV* setRequestBody();
  void setRequestBody(const jv::JV* value);
  void removeRequestBody();

  Server* server() { return server_.get(); }
  const Server* server() const { return server_.get(); }
  // The server, made with the URL when absent (the URL is ignored otherwise).
  Server* setServer(std::string url);
  void removeServer();

 private:
  RareText operationRef_;
  std::optional<std::string> operationId_;
  LinkParameters parameters_;
  std::unique_ptr<jv::JV> requestBody_;
  RareText description_;
  std::unique_ptr<Server> server_;
};

}  // namespace zarvane::openapi
