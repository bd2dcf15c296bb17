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
  // The one media type a part goes as: contentType when it names one, not a list
  // ("image/png, image/jpeg") or a range ("image/*"), which leave the choice to the sender.
  std::optional<std::string_view> singleContentType() const;

  const NodeMap& headers() const { return headers_; }
  // Header look-ups ignore the letter case of the name, as HTTP does (the exact spelling
  // first); adding and removing go by the key as spelled.
  Header* header(std::string_view name);
  const Header* header(std::string_view name) const;
  Node* headerNode(std::string_view name);
  const Node* headerNode(std::string_view name) const;
  // "Header already exists" for a taken name.
  Header* addHeader(std::string_view name);
  Reference* addHeaderRef(std::string_view name, Header* target);
  Reference* addHeaderRef(std::string_view name, Reference* target);
  void removeHeader(std::string_view name);
  void clearHeaders() { touch(); headers_.clear(); }

  Style style() const { return style_; }
  void setStyle(Style style) { touch(); style_ = style; serialisationGiven_ = true; }
  // "Invalid encoding style: {}" for another word; the style stays.
  void setStyle(std::string_view word);
  // As given; false when not given (see effectiveExplode).
  bool explode() const { return explode_.value_or(false); }
  void setExplode(bool value) { touch(); explode_ = value; serialisationGiven_ = true; }
  bool allowReserved() const { return allowReserved_; }
  void setAllowReserved(bool value) { touch(); allowReserved_ = value; serialisationGiven_ = true; }

  // Whether style, explode or allowReserved was given: a form field is then serialised as a
  // query parameter of that style is, else as its content type says.
  bool serialisationGiven() const { return serialisationGiven_; }
  // explode, or where it was not given its default for the style: true for form.
  bool effectiveExplode() const { return explode_.value_or(style_ == Style::Form); }

 private:
  std::optional<std::string> contentType_;
  NodeMap headers_;
  Style style_ = Style::Form;
  std::optional<bool> explode_;
  bool allowReserved_ = false;
  bool serialisationGiven_ = false;
};

Encoding::Style stringToEncodingStyle(std::string_view word);
std::string encodingStyleToString(Encoding::Style style);

}  // namespace zarvane::openapi
