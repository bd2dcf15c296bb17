#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The tag lists of two owners (the root or an operation), tags paired by name. An operation
// lists the document's own tags, so its tags are compared with their full content.
class TagListDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context);
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);

  template <typename Owner>
  void process(const Owner* source, const Owner* destination, Context& context, ConfigKey key);
};

class TagDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Tag* source, const openapi::Tag* destination, Context& context);
};

// Serves the root, tags, operations and schemas: the owner's diff opens the scope under its
// own key.
class ExternalDocumentationDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::ExternalDocumentation* source, const openapi::ExternalDocumentation* destination,
               Context& context);
};

}  // namespace zarvane::openapi_diff
