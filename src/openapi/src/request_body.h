#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/keyed_map.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

using Content = KeyedMap<std::unique_ptr<MediaType>>;

// A request body: its media types by name.
class RequestBody : public Node {
 public:
  explicit RequestBody(Node* parent);
  ~RequestBody() override;

  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  bool required() const { return required_; }
  void setRequired(bool value) { touch(); required_ = value; }

  const Content& content() const { return content_; }
  bool hasMediaType(std::string_view name) const { return content_.contains(name); }
  MediaType* mediaType(std::string_view name);
  const MediaType* mediaType(std::string_view name) const;
  // "content already exists" for a taken name.
  MediaType* addMediaType(std::string_view name);
  void removeMediaType(std::string_view name);
  void clearMediaTypes() { touch(); content_.clear(); }
  std::optional<std::string> mediaTypeKey(const MediaType* mediaType) const;

 private:
  std::optional<std::string> description_;
  Content content_;
  bool required_ = false;
};

// The media type stored under name, or null.
MediaType* findMediaType(const Content& content, std::string_view name);

// The content's JSON entry, as findJsonMediaTypeName picks it in byte order (the bare
// application/json before one with parameters); null when no key names JSON.
const Content::value_type* findJsonMediaType(const Content& content);

}  // namespace zarvane::openapi
