/*
 * Holds one of nothing, a schema node or a named media type in a single variant, so setting one
 * drops the other. The setters create the content with the owner as parent, keep ownership in the
 * variant and return a bare pointer, which lasts until the next set or clear. Readers look at the
 * held alternative first and throw or give null when it is not the one asked for.
 */
#include "openapi/src/schema_or_media_type.h"

#include <stdexcept>

#include "openapi/src/media_type.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

SchemaOrMediaType::SchemaOrMediaType(Node* owner) : owner_(owner) {}

SchemaOrMediaType::~SchemaOrMediaType() = default;

template <typename T>
void SchemaOrMediaType::replaceValue(T value) {
  // Keeps the former content alive until return, so its destructor runs when value_ already holds
  // the new one.
  auto old = std::move(value_);
  value_ = std::move(value);
}

Node* SchemaOrMediaType::schemaNode() {
  if (std::holds_alternative<NamedMediaType>(value_)) {
    throw std::runtime_error("Schema does not exist");
  }
  // Null here means that nothing is held, since a media type has thrown above.
  const auto* node = std::get_if<std::unique_ptr<Node>>(&value_);
  return node ? node->get() : nullptr;
}

const Node* SchemaOrMediaType::schemaNode() const { return const_cast<SchemaOrMediaType*>(this)->schemaNode(); }

Schema* SchemaOrMediaType::schema() { return resolveAs<Schema>(schemaNode()); }

const Schema* SchemaOrMediaType::schema() const { return resolveAs<const Schema>(schemaNode()); }

Schema* SchemaOrMediaType::setSchema() {
  auto schema = std::make_unique<Schema>(owner_);
  // Taken before the move, which leaves the unique_ptr empty.
  Schema* stored = schema.get();
  replaceValue(std::unique_ptr<Node>(std::move(schema)));
  return stored;
}

Reference* SchemaOrMediaType::referTo(Node* target) {
  // The target makes the reference, but this object owns it; the target must not be null.
  auto reference = target->addReference(owner_);
  Reference* stored = reference.get();
  replaceValue(std::unique_ptr<Node>(std::move(reference)));
  return stored;
}

Reference* SchemaOrMediaType::setSchemaRef(Schema* target) { return referTo(target); }

Reference* SchemaOrMediaType::setSchemaRef(Reference* target) { return referTo(target); }

std::pair<std::string, MediaType*> SchemaOrMediaType::mediaType() {
  auto* held = std::get_if<NamedMediaType>(&value_);
  if (!held) {
    throw std::runtime_error("Media type does not exist");
  }
  return {(*held)->first, (*held)->second.get()};
}

std::pair<std::string, const MediaType*> SchemaOrMediaType::mediaType() const {
  return const_cast<SchemaOrMediaType*>(this)->mediaType();
}

MediaType* SchemaOrMediaType::setMediaType(std::string name) {
  auto mediaType = std::make_unique<MediaType>(owner_);
  MediaType* stored = mediaType.get();
  replaceValue(std::make_unique<NamedMediaType::element_type>(std::move(name), std::move(mediaType)));
  return stored;
}

void SchemaOrMediaType::clearSchemaAndMediaType() { value_ = std::monostate(); }

Schema* SchemaOrMediaType::effectiveSchema() {
  // Checked before schema() is asked, because that throws while a media type is held. With nothing
  // held the result is null.
  if (auto* held = std::get_if<NamedMediaType>(&value_)) {
    return (*held)->second->schema();
  }
  return schema();
}

const Schema* SchemaOrMediaType::effectiveSchema() const {
  return const_cast<SchemaOrMediaType*>(this)->effectiveSchema();
}

}  // namespace zarvane::openapi
