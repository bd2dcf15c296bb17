#include "openapi_i18n/src/visitor_handler.h"

#include <utility>

#include "jv/src/jv.h"
#include "openapi/src/example.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_i18n {

VisitorHandler::VisitorHandler(jv::JV* target, KeyFunction key) : target_(target), key_(std::move(key)) {}

VisitorHandler::~VisitorHandler() = default;

void VisitorHandler::addEntry(const openapi::Node* node, const std::string& field, const std::string& text) {
  target_->setStringProperty(key_(node, field), text);
}

void VisitorHandler::addOptional(const openapi::Node* node, const std::string& field,
                                 const std::optional<std::string>& text) {
  if (text) addEntry(node, field, *text);
}

void VisitorHandler::handle(const openapi::Info* node) {
  addEntry(node, "title", node->title());
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Contact* node) { addOptional(node, "name", node->name()); }

void VisitorHandler::handle(const openapi::License* node) { addEntry(node, "name", node->name()); }

void VisitorHandler::handle(const openapi::Server* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::ServerVariable* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::PathItem* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Schema* node) {
  addOptional(node, "title", node->title());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Response* node) { addEntry(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Parameter* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Example* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::RequestBody* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Header* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::SecurityScheme* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Link* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Operation* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::ExternalDocumentation* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Tag* node) { addOptional(node, "description", node->description()); }

}  // namespace zarvane::openapi_i18n
