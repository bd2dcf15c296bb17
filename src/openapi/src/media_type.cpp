/*
 * Backs one entry of a content object and tells what kind of payload its key names. The schema
 * slot holds either an inline schema or a reference, and the accessors resolve whichever is there,
 * so callers get the schema meant. Changes to the slot or to the encodings go through touch()
 * first. The tests on names share one normalisation, so letter case, outer blanks and parameters
 * do not sway them.
 */
#include "openapi/src/media_type.h"

#include <stdexcept>

#include "foundation/src/strings.h"
#include "openapi/src/encoding.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

MediaType::MediaType(Node* parent) : Node(parent, NodeType::MediaType), examples_(this) {}

MediaType::~MediaType() = default;

Schema* MediaType::schema() { return resolveAs<Schema>(schema_.get()); }

const Schema* MediaType::schema() const { return resolveAs<const Schema>(schema_.get()); }

Schema* MediaType::setSchema(SchemaType type) {
  touch();
  auto schema = std::make_unique<Schema>(this);
  schema->addType(type);
  return replaceSlot(schema_, std::move(schema));
}

Reference* MediaType::setSchemaRef(Schema* target) { touch(); return replaceSlot(schema_, target->addReference(this)); }

Reference* MediaType::setSchemaRef(Reference* target) {
  touch();
  return replaceSlot(schema_, target->addReference(this));
}

Encoding* MediaType::encoding(std::string_view name) {
  auto found = encodings_.find(name);
  return found == encodings_.end() ? nullptr : found->second.get();
}

const Encoding* MediaType::encoding(std::string_view name) const {
  return const_cast<MediaType*>(this)->encoding(name);
}

// One lower_bound search serves both the test for a taken name and the place to insert at.
Encoding* MediaType::addEncoding(std::string_view name) {
  touch();
  auto place = encodings_.lower_bound(name);
  if (place != encodings_.end() && place->first == name) {
    throw std::runtime_error("Encoding already exists");
  }
  return encodings_.insertAt(place, name, std::make_unique<Encoding>(this))->second.get();
}

void MediaType::removeEncoding(std::string_view name) { touch(); eraseKey(encodings_, name); }

void MediaType::clearEncoding() { touch(); encodings_.clear(); }

std::string bareMediaType(std::string_view name) {
  // Spaces and tabs may stand around the type and before its parameters, as in a header.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  // Without a ';' find gives npos and substr keeps the whole name. Parameters go before the
  // blanks, so " Text/JSON ; q=1" loses the blank left before the ';' too and gives "text/json".
  name = name.substr(0, name.find(';'));
  while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
  while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
  return asciiToLower(name);
}

bool isMediaTypeRange(std::string_view name) { return bareMediaType(name).find('*') != std::string::npos; }

bool isJsonMediaType(std::string_view name) {
  const std::string bare = bareMediaType(name);
  return bare.find('*') == std::string::npos && (bare.ends_with("/json") || bare.ends_with("+json"));
}

}  // namespace zarvane::openapi
