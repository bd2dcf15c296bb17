#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zarvane::openapi {
class Node;
class OpenAPI;
class Schema;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator::doc_html {

// A schema the site shows once, as a resource of its own, and links to from every use: each
// component schema, under its key, and every other schema a reference leads to (an "x-"
// member, a "$defs" entry, a property of another schema), under its place as a reference
// names it ("#/x-pet"). Shown where it is used instead, a schema that refers on to others
// would be written out again along every path of references to it.
struct SiteResource {
  const openapi::Schema* schema;
  std::string name;
};

// The JSON Pointer of a node's value in the document; empty when it is not known.
using PointerFunc = std::function<std::string(const openapi::Node*)>;

// The component schemas in key order, references resolved (a schema listed under two keys
// comes twice), then the other schemas that references lead to, each once, in byte order of
// their names. A schema whose place is not known (pointerOf empty, or giving nothing), or
// whose name a component's key already has, is no resource.
std::vector<SiteResource> siteResources(const openapi::OpenAPI* document, const PointerFunc& pointerOf);

}  // namespace zarvane::openapi_generator::doc_html
