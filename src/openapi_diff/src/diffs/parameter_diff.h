#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi {
class PathParameter;
class QueryParameter;
class HeaderParameter;
class CookieParameter;
}  // namespace zarvane::openapi

namespace zarvane::openapi_diff {

// The parameter lists of two path items or two operations, parameters paired by name and
// location. Added required parameters come before added optional ones, so that the worst
// news of a list leads.
class ParameterListDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::PathItem* source, const openapi::PathItem* destination, Context& context);
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);
};

// What all parameter kinds share; each kind's diff records the parameter's own change and
// its kind's properties, then runs this.
class ParameterDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Parameter* source, const openapi::Parameter* destination, Context& context);
};

class PathParameterDiff : public ParameterDiff {
 public:
  using ParameterDiff::ParameterDiff;
  void process(const openapi::PathParameter* source, const openapi::PathParameter* destination, Context& context);
};

class QueryParameterDiff : public ParameterDiff {
 public:
  using ParameterDiff::ParameterDiff;
  void process(const openapi::QueryParameter* source, const openapi::QueryParameter* destination,
               Context& context);
};

class HeaderParameterDiff : public ParameterDiff {
 public:
  using ParameterDiff::ParameterDiff;
  void process(const openapi::HeaderParameter* source, const openapi::HeaderParameter* destination,
               Context& context);
};

class CookieParameterDiff : public ParameterDiff {
 public:
  using ParameterDiff::ParameterDiff;
  void process(const openapi::CookieParameter* source, const openapi::CookieParameter* destination,
               Context& context);
};

// Runs the diff of the parameters' kind, told by the location of the one present (paired
// parameters share it), with parent as the kind diff's parent.
void compareParameterKinds(NodeDiff* parent, const openapi::Parameter* source, const openapi::Parameter* destination,
                           Context& context);

}  // namespace zarvane::openapi_diff
