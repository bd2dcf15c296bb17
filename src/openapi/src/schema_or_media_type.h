#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "openapi/src/node.h"

namespace zarvane::openapi {

class MediaType;
class Reference;
class Schema;

enum class SchemaMode : std::uint32_t { None = 0, Schema = 1, MediaType = 2 };

// What describes a parameter's or header's value: a "schema" (inline or by reference) or
// a "content" with one media type. Not a node: what it makes has the owner as parent.
class SchemaOrMediaType {
 public:
  explicit SchemaOrMediaType(Node* owner);
  SchemaOrMediaType(const SchemaOrMediaType&) = delete;
  SchemaOrMediaType& operator=(const SchemaOrMediaType&) = delete;
  ~SchemaOrMediaType();

  SchemaMode schemaMode() const { return static_cast<SchemaMode>(value_.index()); }

  // "Schema does not exist" while a media type is held; null while nothing is.
  Node* schemaNode();
  const Node* schemaNode() const;
  Schema* schema();
  const Schema* schema() const;
  Schema* setSchema();
  Reference* setSchemaRef(Schema* target);
  Reference* setSchemaRef(Reference* target);

  // "Media type does not exist" unless one is held.
  std::pair<std::string, MediaType*> mediaType();
  std::pair<std::string, const MediaType*> mediaType() const;
  MediaType* setMediaType(std::string name);

  void clearSchemaAndMediaType();
  // The schema that applies whatever is held: the schema, or the media type's schema.
  Schema* effectiveSchema();
  const Schema* effectiveSchema() const;

 private:
  // Apart, since most parameters and headers have a schema: the name would take room in each.
  using NamedMediaType = std::unique_ptr<std::pair<std::string, std::unique_ptr<MediaType>>>;

  // Builds the new content before the old one goes, so that re-pointing at the same
  // target never leaves it unreferenced.
  template <typename T>
  void replaceValue(T value);
  Reference* referTo(Node* target);

  Node* owner_;
  std::variant<std::monostate, std::unique_ptr<Node>, NamedMediaType> value_;
};

}  // namespace zarvane::openapi
