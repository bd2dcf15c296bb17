#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "openapi/src/node_visitor.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_i18n {

// Collects the human-readable texts of the nodes a walk hands it (titles, summaries,
// descriptions, names), each under the key that the key function gives for its node, field
// name and text; a text it gives no key is not taken. Required texts are offered even when
// empty, optional ones only when present.
// The texts are referred to, not copied, until they are stored: the walked nodes must
// outlive the handler.
class VisitorHandler : public openapi::NodeVisitHandler {
 public:
  // Where a node's text stands: among its own members, or beside the "$ref" the node stands
  // for (a Reference, or an object read in place of a reference).
  enum class TextPlace { OwnMember, BesideReference };
  using KeyFunction = std::function<std::optional<std::string>(const openapi::Node*, const std::string& field,
                                                                const std::string& text, TextPlace place)>;

  explicit VisitorHandler(KeyFunction key);
  ~VisitorHandler() override;

  void handle(const openapi::OpenAPI* node) override;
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
  // The "summary" and "description" beside the "$ref" the node was read in place of (or, for
  // a schema, that it leads with), and beside each "$ref" to the node: the walk goes through
  // references to their targets, each handled once. Only 3.1 gives them a meaning, but for a
  // Path Item's, which are its own fields in 3.0 too.
  void handleNode(const openapi::Node* node) override;

  // Takes text under key(node, field, text, place), if any; a later text under a key replaces
  // an earlier one.
  void addEntry(const openapi::Node* node, const std::string& field, const std::string& text,
                TextPlace place = TextPlace::OwnMember);
  // Stores the texts taken as string members of target, an object.
  void storeInto(jv::JV& target);
  // The keys of the texts taken, in byte order, each once; the handler is emptied.
  std::vector<std::string> takeKeys();

 private:
  struct Entry {
    std::string key;
    const std::string* text;
  };

  // Sorts the entries by key, the walk order kept among those of one key.
  void sortEntries();
  void addOptional(const openapi::Node* node, const std::string& field, const std::optional<std::string>& text,
                   TextPlace place = TextPlace::OwnMember);
  void addReferenceTexts(const openapi::Node* node);

  KeyFunction key_;
  bool takesReferenceTexts_ = false;
  std::vector<Entry> entries_;
};

}  // namespace zarvane::openapi_i18n
