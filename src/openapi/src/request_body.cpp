/*
 * Holds a request body's media types by name, and the look-ups on Content that responses use too.
 * The body owns each MediaType through content_, so a returned pointer lasts until its entry is
 * removed or cleared. Adding and removing call touch() first; look-ups do not.
 */
#include "openapi/src/request_body.h"

#include <stdexcept>

#include "openapi/src/node_map.h"

namespace zarvane::openapi {

MediaType* findMediaType(const Content& content, std::string_view name) {
  auto found = content.find(name);
  return found == content.end() ? nullptr : found->second.get();
}

// The result points at the entry inside content, so it must not be kept across a change of the
// map.
const Content::value_type* findJsonMediaType(const Content& content) {
  const auto json = findJsonMediaTypeName(content.begin(), content.end(),
                                          [](const Content::value_type& entry) -> std::string_view { return entry.first; });
  return json == content.end() ? nullptr : &*json;
}

RequestBody::RequestBody(Node* parent) : Node(parent, NodeType::RequestBody) {}

RequestBody::~RequestBody() = default;

MediaType* RequestBody::mediaType(std::string_view name) { return findMediaType(content_, name); }

const MediaType* RequestBody::mediaType(std::string_view name) const { return findMediaType(content_, name); }

MediaType* RequestBody::addMediaType(std::string_view name) {
  touch();
  // Tested first, since the assignment below would destroy the MediaType of a taken name.
  if (content_.contains(name)) {
    throw std::runtime_error("content already exists");
  }
  auto& stored = content_[name];
  stored = std::make_unique<MediaType>(this);
  return stored.get();
}

void RequestBody::removeMediaType(std::string_view name) { touch(); eraseKey(content_, name); }

std::optional<std::string> RequestBody::mediaTypeKey(const MediaType* mediaType) const {
  return keyOfNode(content_, mediaType);
}

}  // namespace zarvane::openapi
