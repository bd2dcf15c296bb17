/*
 * Gathers the schemas that get a place of their own on the site. Components are taken first and
 * remembered by schema and by key; a walk over the document then finds the other referenced
 * schemas, which are named by their JSON Pointer, sorted and appended. SiteNames numbers clashing
 * names in the order of this list, so reordering it can change page names and links.
 */
#include "openapi_generator_doc_html/src/site_resources.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "openapi/src/components.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// The schemas of a walk that some reference leads to.
class ReferencedSchemas : public openapi::NodeVisitHandler {
 public:
  // Keeps schemas in the order the walk meets them; siteResources sorts them and drops repeats.
  void handle(const openapi::Schema* schema) override {
    if (!schema->references().empty()) found.push_back(schema);
  }

  std::vector<const openapi::Schema*> found;
};

}  // namespace

std::vector<SiteResource> siteResources(const openapi::OpenAPI* document, const PointerFunc& pointerOf) {
  std::vector<SiteResource> resources;
  if (document == nullptr) return resources;
  std::unordered_set<const openapi::Schema*> components;
  std::unordered_set<std::string> names;
  if (const openapi::Components* holder = document->components()) {
    for (const auto& [name, node] : holder->schemas()) {
      const auto* schema = openapi::resolveAs<openapi::Schema>(node.get());
      // An entry that does not resolve to a schema is left out, and its key is not reserved
      // either.
      if (schema == nullptr) continue;
      resources.push_back({schema, name});
      // Holds the resolved schema, so a component that is also met in the walk is recognised by
      // its address and not listed again under its place.
      components.insert(schema);
      names.insert(name);
    }
  }
  // Without pointerOf the other schemas cannot be named, so the walk is spared.
  if (!pointerOf) return resources;
  // The walk follows references, so it meets the schemas read only because one leads there.
  ReferencedSchemas referenced;
  openapi::visitNodes(document, referenced);
  std::vector<SiteResource> others;
  for (const openapi::Schema* schema : referenced.found) {
    if (components.contains(schema)) continue;
    const std::string pointer = pointerOf(schema);
    if (!pointer.empty()) others.push_back({schema, "#" + pointer});
  }
  // Makes the order depend on the names alone, not on the path the walk took.
  std::sort(others.begin(), others.end(),
            [](const SiteResource& left, const SiteResource& right) { return left.name < right.name; });
  for (SiteResource& other : others) {
    // The insert fails for a name already present, which drops both a schema the walk found twice
    // and a place that equals a component's key.
    if (names.insert(other.name).second) resources.push_back(std::move(other));
  }
  return resources;
}

}  // namespace zarvane::openapi_generator::doc_html
