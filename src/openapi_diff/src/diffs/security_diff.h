#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi {
class ApiKeySecurityScheme;
class HTTPSecurityScheme;
class MutualTLSSecurityScheme;
class OpenIdConnectSecurityScheme;
}  // namespace zarvane::openapi

namespace zarvane::openapi_diff {

// The security requirement lists of the root or of two operations, compared by position:
// alternatives have no identity of their own.
class SecurityRequirementListDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context);
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);

  template <typename Owner>
  void process(const Owner* source, const Owner* destination, Context& context);
};

// The schemes a requirement names and their scope lists; scope order does not matter.
class SecurityRequirementDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::SecurityRequirement* source, const openapi::SecurityRequirement* destination,
               Context& context);
};

// What all scheme kinds share; each kind's diff records the scheme's own change and its
// kind's properties, then runs this.
class SecuritySchemeDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::SecurityScheme* source, const openapi::SecurityScheme* destination, Context& context);
};

class ApiKeySecuritySchemeDiff : public SecuritySchemeDiff {
 public:
  using SecuritySchemeDiff::SecuritySchemeDiff;
  void process(const openapi::ApiKeySecurityScheme* source, const openapi::ApiKeySecurityScheme* destination,
               Context& context);
};

class HTTPSecuritySchemeDiff : public SecuritySchemeDiff {
 public:
  using SecuritySchemeDiff::SecuritySchemeDiff;
  void process(const openapi::HTTPSecurityScheme* source, const openapi::HTTPSecurityScheme* destination,
               Context& context);
};

class MutualTLSSecuritySchemeDiff : public SecuritySchemeDiff {
 public:
  using SecuritySchemeDiff::SecuritySchemeDiff;
  void process(const openapi::MutualTLSSecurityScheme* source, const openapi::MutualTLSSecurityScheme* destination,
               Context& context);
};

class OAuth2SecuritySchemeDiff : public SecuritySchemeDiff {
 public:
  using SecuritySchemeDiff::SecuritySchemeDiff;
  void process(const openapi::OAuth2SecurityScheme* source, const openapi::OAuth2SecurityScheme* destination,
               Context& context);
};

class OpenIDConnectSecuritySchemeDiff : public SecuritySchemeDiff {
 public:
  using SecuritySchemeDiff::SecuritySchemeDiff;
  void process(const openapi::OpenIdConnectSecurityScheme* source,
               const openapi::OpenIdConnectSecurityScheme* destination, Context& context);
};

// Runs the diff of the schemes' type, told by the source scheme, else the destination's
// (the components pair only schemes of one type).
void compareSecuritySchemeKinds(NodeDiff* parent, const openapi::SecurityScheme* source,
                                const openapi::SecurityScheme* destination, Context& context);

}  // namespace zarvane::openapi_diff
