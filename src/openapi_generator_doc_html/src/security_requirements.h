#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zarvane::openapi {
class Operation;
}

namespace zarvane::openapi_generator::doc_html {

// The schemes one requirement names, each with the scopes it needs; an empty map is the
// alternative of calling without authentication.
using SecurityRequirementSchemes = std::map<std::string, std::set<std::string>>;

struct OperationSecurityRequirements {
  // Whether the requirements are the document's rather than the operation's own.
  bool inherited = false;
  // Alternatives in document order: a request needs to satisfy any one of them, and all
  // the schemes within it. They are kept apart, since merging them would demand every
  // scheme at once and lose the scopes of all but the last requirement naming a scheme.
  std::vector<SecurityRequirementSchemes> requirements;
};

OperationSecurityRequirements collectSecurityRequirements(const openapi::Operation* operation);

}  // namespace zarvane::openapi_generator::doc_html
