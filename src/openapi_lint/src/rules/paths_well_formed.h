#pragma once

#include <map>
#include <string>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi {
class Paths;
}

namespace zarvane::openapi_lint {

// Wants path templates in one spelling: a leading "/", no doubled or trailing slash (the
// root "/" aside), lower case outside parameters. The fix rewrites the keys.
class PathsWellFormed : public Rule {
 public:
  static constexpr const char* Id = "paths-well-formed";
  explicit PathsWellFormed(Severity severity) : Rule(Id, severity) {}

  bool autoFixable() const override { return true; }
  void run(Context& context) override;
  bool autoFix(Context& context) override;

 private:
  // The keys the fix gives a new spelling, old to new, in the order it renames them.
  std::map<std::string, std::string> fixableRenames(const openapi::Paths& paths) const;
};

}  // namespace zarvane::openapi_lint
