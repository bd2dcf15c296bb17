#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "openapi/src/examples.h"
#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Encoding;
class Reference;
class Schema;
enum class SchemaType : std::uint32_t;

using Encodings = KeyedMap<std::unique_ptr<Encoding>>;

// One entry of a "content" object: the payload's schema, examples and encodings.
class MediaType : public Node {
 public:
  explicit MediaType(Node* parent);
  ~MediaType() override;

  const Node* schemaNode() const { return schema_.get(); }
  Schema* schema();
  const Schema* schema() const;
  // A new inline schema holding the type replaces the slot's content.
  Schema* setSchema(SchemaType type);
  Reference* setSchemaRef(Schema* target);
  Reference* setSchemaRef(Reference* target);
  void removeSchema() { touch(); schema_.reset(); }

  // Mutable examples count as changed.
  Examples& examples() {
    touch();
    return examples_;
  }
  const Examples& examples() const { return examples_; }

  const Encodings& encodings() const { return encodings_; }
  Encoding* encoding(std::string_view name);
  const Encoding* encoding(std::string_view name) const;
  // "Encoding already exists" for a taken name.
  Encoding* addEncoding(std::string_view name);
  void removeEncoding(std::string_view name);
  void clearEncoding();

 private:
  std::unique_ptr<Node> schema_;
  Examples examples_;
  Encodings encodings_;
};

// A content key's media type in lower case, without its parameters
// ("application/x-www-form-urlencoded; charset=UTF-8" gives "application/x-www-form-urlencoded").
std::string bareMediaType(std::string_view name);

// Whether a content key is a range ("*/*", "application/*"), which names no one type.
bool isMediaTypeRange(std::string_view name);

// Whether a content key names JSON: a subtype json under any top type (application/json,
// text/json) or a structured +json type (application/vnd.api+json), parameters aside. A
// range (*/*, application/*, application/*+json) names no one type and so no JSON.
bool isJsonMediaType(std::string_view name);

// Of media type names in the order given, the one a JSON value goes as: the first whose type is
// application/json, else the first named JSON (text/json, application/problem+json); last when
// no name is JSON. nameOf gives the name of an element.
template <typename Iterator, typename NameOf>
Iterator findJsonMediaTypeName(Iterator first, Iterator last, NameOf nameOf) {
  Iterator json = last;
  for (Iterator at = first; at != last; ++at) {
    const std::string_view name = nameOf(*at);
    if (bareMediaType(name) == "application/json") return at;
    if (json == last && isJsonMediaType(name)) json = at;
  }
  return json;
}

}  // namespace zarvane::openapi
