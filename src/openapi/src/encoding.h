#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Header;
class Reference;

// How one property of a multipart or form payload is encoded.
class Encoding : public Node {
 public:
  enum class Style : std::uint32_t { Form = 0, SpaceDelimited = 1, PipeDelimited = 2, DeepObject = 3 };

  explicit Encoding(Node* parent);
  ~Encoding() override;

  const std::optional<std::string>& contentType() const { return contentType_; }
  void setContentType(std::string text) { touch(); contentType_ = std::move(text); }
  void removeContentType() { touch(); contentType_.reset(); }

  const NodeMap& headers() const { return headers_; }
  Header* header(std::string_view name);
  const Header* header(std::string_view name) const;
  Node* headerNode(std::string_view name) { return findNode(headers_, name); }
  const Node* headerNode(std::string_view name) const { return findNode(headers_, name); }
  // "Header already exists" for a taken name.
  Header* addHeader(std::string_view name);
  Reference* addHeaderRef(std::string_view name, Header* target);
  Reference* addHeaderRef(std::string_view name, Reference* target);
  void removeHeader(std::string_view name);
  void clearHeaders() { touch(); headers_.clear(); }

  Style style() const { return style_; }
  void setStyle(Style style) { touch(); style_ = style; }
  // "Invalid encoding style: {}" for another word; the style stays.
  void setStyle(std::string_view word);
  bool explode() const { return explode_; }
  void setExplode(bool value) { touch(); explode_ = value; }
  bool allowReserved() const { return allowReserved_; }
  void setAllowReserved(bool value) { touch(); allowReserved_ = value; }

 private:
  std::optional<std::string> contentType_;
  NodeMap headers_;
  Style style_ = Style::Form;
  bool explode_ = false;
  bool allowReserved_ = false;
};

Encoding::Style stringToEncodingStyle(std::string_view word);
std::string encodingStyleToString(Encoding::Style style);

}  // namespace zarvane::openapi
