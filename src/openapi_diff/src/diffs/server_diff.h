#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The server lists of two owners (the root, a path item or an operation), servers paired by
// url. The owner's diff opens the enclosing scope; a server whose url changes is one server
// removed and one added.
class ServerListDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context);
  void process(const openapi::PathItem* source, const openapi::PathItem* destination, Context& context);
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);

  template <typename Owner>
  void process(const Owner* source, const Owner* destination, Context& context, ConfigKey key);
};

class ServerDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Server* source, const openapi::Server* destination, Context& context);
};

class ServerVariableDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::ServerVariable* source, const openapi::ServerVariable* destination,
               Context& context);
};

}  // namespace zarvane::openapi_diff
