#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"
#include "openapi/src/request_body.h"

namespace zarvane::openapi {

class Header;
class Link;
class Reference;

// A response: description, headers, content by media type, links.
class Response : public Node {
 public:
  explicit Response(Node* parent);
  ~Response() override;

  const std::string& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }

  const NodeMap& headers() const { return headers_; }
  // Header look-ups ignore the letter case of the name, as HTTP does (the exact spelling
  // first); adding and removing go by the key as spelled.
  bool hasHeader(std::string_view name) const { return headerNode(name) != nullptr; }
  Header* header(std::string_view name);
  const Header* header(std::string_view name) const;
  Node* headerNode(std::string_view name);
  const Node* headerNode(std::string_view name) const;
  // "Header already exists" for a taken name.
  Header* addHeader(std::string_view name);
  Reference* addHeaderRef(std::string_view name, Header* target);
  Reference* addHeaderRef(std::string_view name, Reference* target);
  void removeHeader(std::string_view name) { touch(); eraseKey(headers_, name); }
  void clearHeaders() { touch(); headers_.clear(); }

  const Content& content() const { return content_; }
  bool hasMediaType(std::string_view name) const { return content_.contains(name); }
  MediaType* mediaType(std::string_view name) { return findMediaType(content_, name); }
  const MediaType* mediaType(std::string_view name) const { return findMediaType(content_, name); }
  // The media type under the name, made when absent.
  MediaType* addMediaType(std::string_view name);
  void removeMediaType(std::string_view name) { touch(); eraseKey(content_, name); }
  void clearMediaTypes() { touch(); content_.clear(); }
  std::optional<std::string> mediaTypeKey(const MediaType* mediaType) const { return keyOfNode(content_, mediaType); }

  const NodeMap& links() const { return links_; }
  Link* link(std::string_view name);
  const Link* link(std::string_view name) const;
  Node* linkNode(std::string_view name) { return findNode(links_, name); }
  const Node* linkNode(std::string_view name) const { return findNode(links_, name); }
  // "Link already exists" for a taken name.
  Link* addLink(std::string_view name);
  Reference* addLinkRef(std::string_view name, Link* target);
  Reference* addLinkRef(std::string_view name, Reference* target);
  void removeLink(std::string_view name) { touch(); eraseKey(links_, name); }
  void clearLinks() { touch(); links_.clear(); }

 private:
  std::string description_;
  NodeMap headers_;
  Content content_;
  NodeMap links_;
};

}  // namespace zarvane::openapi
