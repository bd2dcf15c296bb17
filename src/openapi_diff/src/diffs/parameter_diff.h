#pragma once

#include <string_view>

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi {
class PathParameter;
class QueryParameter;
class HeaderParameter;
class CookieParameter;
}  // namespace zarvane::openapi

namespace zarvane::openapi_diff {

// The path templates two path items are stored under, empty where they have none (a
// webhook's, a callback's or a component's).
struct PathTemplates {
  std::string_view source;
  std::string_view destination;
};

// The parameters two operations see, their own and those of their path items that they do not
// override, paired by name and location: a parameter moved between the two levels is the same
// parameter, and one of the path template is paired by its place in the template. Each is
// compared in the list holding it (the operation's or the path item's, under that list's
// rules), at its place there. Added required parameters come before added optional ones, so
// that the worst news of a list leads.
class ParameterListDiff : public NodeDiff {
 public:
  ParameterListDiff(NodeDiff* parent, PathTemplates templates) : NodeDiff(parent), templates_(templates) {}
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);

 private:
  PathTemplates templates_;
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
