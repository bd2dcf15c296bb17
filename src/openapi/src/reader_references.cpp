// Following "$ref" into the document's own components.
#include <algorithm>
#include <cstdint>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader.h"
#include "openapi/src/schema.h"
#include "openapi/src/short_text.h"

namespace zarvane::openapi {

namespace {

// Whether text begins with prefix, compared in word loads: every reference of a document
// is matched against a prefix of 19 to 29 bytes, and a library call costs more.
bool hasPrefix(std::string_view text, std::string_view prefix) {
  const std::size_t size = prefix.size();
  if (text.size() < size) {
    return false;
  }
  if (size < 16 || size > 32) {
    return text.starts_with(prefix);
  }
  // Four words that overlap cover 16 to 32 bytes.
  const char* left = prefix.data();
  const char* right = text.data();
  return loadWord<std::uint64_t>(left) == loadWord<std::uint64_t>(right) &&
         loadWord<std::uint64_t>(left + 8) == loadWord<std::uint64_t>(right + 8) &&
         loadWord<std::uint64_t>(left + size - 16) == loadWord<std::uint64_t>(right + size - 16) &&
         loadWord<std::uint64_t>(left + size - 8) == loadWord<std::uint64_t>(right + size - 8);
}

// The component name of a reference text "#/components/<kind>/<name>", taken as written
// (no unescaping, a further "/" belongs to the name); none for any other text.
std::optional<std::string_view> componentName(std::string_view text, std::string_view prefix) {
  if (!hasPrefix(text, prefix)) {
    return std::nullopt;
  }
  return text.substr(prefix.size());
}

}  // namespace

template <typename T>
T* Parser::findRead(std::string_view text, std::string_view prefix) {
  const auto name = componentName(text, prefix);
  return name ? std::get<NameIndex<T>>(componentsRead).find(*name) : nullptr;
}

Schema* Parser::findSchema(std::string_view text) { return findRead<Schema>(text, "#/components/schemas/"); }

Parameter* Parser::findParameter(std::string_view text) {
  return findRead<Parameter>(text, "#/components/parameters/");
}

RequestBody* Parser::findRequestBody(std::string_view text) {
  return findRead<RequestBody>(text, "#/components/requestBodies/");
}

Response* Parser::findResponse(std::string_view text) { return findRead<Response>(text, "#/components/responses/"); }

Header* Parser::findHeader(std::string_view text) { return findRead<Header>(text, "#/components/headers/"); }

Example* Parser::findExample(std::string_view text) { return findRead<Example>(text, "#/components/examples/"); }

Link* Parser::findLink(std::string_view text) { return findRead<Link>(text, "#/components/links/"); }

Callback* Parser::findCallback(std::string_view text) { return findRead<Callback>(text, "#/components/callbacks/"); }

PathItem* Parser::findPathItem(std::string_view text) { return findRead<PathItem>(text, "#/components/pathItems/"); }

SecurityScheme* Parser::findSecurityScheme(std::string_view text) {
  return findRead<SecurityScheme>(text, "#/components/securitySchemes/");
}

void Parser::resolveSchemaLinks() {
  std::size_t kept = 0;
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    if (Schema* target = findSchema(pending.text)) {
      pending.reference->setNode(target);
    } else {
      pendingSchemaRefs[kept++] = pending;
    }
  }
  pendingSchemaRefs.resize(kept);
  if (pendingSchemaRefs.empty()) {
    placeholder->clearReferences();
    return;
  }
  // Reported by text, and in reading order for one text; only the few left are sorted.
  std::stable_sort(pendingSchemaRefs.begin(), pendingSchemaRefs.end(),
                   [](const PendingSchemaRef& left, const PendingSchemaRef& right) { return left.text < right.text; });
  // The placeholder goes when reading ends, so the summary names the Components node.
  addIssue(readResult->api->components(), nullptr, "Unresolved references found");
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    addIssue(pending.reference, pending.value, "Unresolved reference: " + std::string(pending.text));
  }
}

}  // namespace zarvane::openapi
