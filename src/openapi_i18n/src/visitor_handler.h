#pragma once

#include <functional>
#include <optional>
#include <string>

#include "openapi/src/node_visitor.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_i18n {

// Collects the human-readable texts of the nodes a walk hands it (titles, summaries,
// descriptions, names) as string members of one object, each under the key that the key
// function gives for its node and field name. Required texts are taken even when empty,
// optional ones only when present.
class VisitorHandler : public openapi::NodeVisitHandler {
 public:
  using KeyFunction = std::function<std::string(const openapi::Node*, const std::string&)>;

  VisitorHandler(jv::JV* target, KeyFunction key);
  ~VisitorHandler() override;

  void handle(const openapi::Info* node) override;
  void handle(const openapi::Contact* node) override;
  void handle(const openapi::License* node) override;
  void handle(const openapi::Server* node) override;
  void handle(const openapi::ServerVariable* node) override;
  void handle(const openapi::PathItem* node) override;
  void handle(const openapi::Schema* node) override;
  void handle(const openapi::Response* node) override;
  void handle(const openapi::Parameter* node) override;
  void handle(const openapi::Example* node) override;
  void handle(const openapi::RequestBody* node) override;
  void handle(const openapi::Header* node) override;
  void handle(const openapi::SecurityScheme* node) override;
  void handle(const openapi::Link* node) override;
  void handle(const openapi::Operation* node) override;
  void handle(const openapi::ExternalDocumentation* node) override;
  void handle(const openapi::Tag* node) override;

  // Stores text under key(node, field), replacing a text stored under that key.
  void addEntry(const openapi::Node* node, const std::string& field, const std::string& text);

 private:
  void addOptional(const openapi::Node* node, const std::string& field, const std::optional<std::string>& text);

  jv::JV* target_;
  KeyFunction key_;
};

}  // namespace zarvane::openapi_i18n
