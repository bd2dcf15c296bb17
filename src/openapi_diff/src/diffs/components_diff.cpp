/*
 * Compares the reusable components of two API descriptions, one kind at a time, from schemas to
 * path items. For each kind, ComponentsDiff::process picks the scope key, the accessor that yields
 * the map and the diff to run on an entry, and compareComponentMap brings them together for
 * compareMapEntries. Parameters and security schemes also supply a test of whether two entries may
 * be paired. One Context is passed by reference through every step. The comparison of the two
 * Components nodes themselves comes last, once the scopes of the maps have ended.
 */
#include "openapi_diff/src/diffs/components_diff.h"

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/example.h"
#include "openapi/src/header.h"
#include "openapi/src/link.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_scheme.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/example_diff.h"
#include "openapi_diff/src/diffs/header_diff.h"
#include "openapi_diff/src/diffs/link_diff.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/parameter_diff.h"
#include "openapi_diff/src/diffs/path_item_diff.h"
#include "openapi_diff/src/diffs/request_body_diff.h"
#include "openapi_diff/src/diffs/response_diff.h"
#include "openapi_diff/src/diffs/schema_diff.h"
#include "openapi_diff/src/diffs/security_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::Components;
using openapi::NodeMap;

// One map of the components inside its enclosing scope; compare runs the entry diff.
template <typename T, typename Compare, typename Pairable = AlwaysPairable>
void compareComponentMap(Context& context, const Components* source, const Components* destination, ConfigKey key,
                         const NodeMap& (Components::*map)() const, Compare&& compare, Pairable&& pairable = {}) {
  // Kept in a local so that it lives until the function returns: the entries must be compared
  // while the scope is held. As a discarded temporary it would be gone before the next statement
  // ran.
  auto scope = context.enterScope(source, destination, key);
  // Either version may be null, and then its map is passed as null too, so the accessor is never
  // called through a null pointer. The accessor returns a reference, which is why its address can
  // be taken without copying the map.
  compareMapEntries<T>(context, source, destination, key, source ? &(source->*map)() : nullptr,
                       destination ? &(destination->*map)() : nullptr, compare, textKey, pairable);
}

}  // namespace

void ComponentsDiff::process(const Components* source, const Components* destination, Context& context) {
  // No pairing test is given here, so Pairable falls back to AlwaysPairable and the default
  // argument builds one.
  compareComponentMap<openapi::Schema>(context, source, destination, ConfigKey::ComponentsSchemas,
                                       &Components::schemas,
                                       [&](const openapi::Schema* before, const openapi::Schema* after) {
                                         // A new SchemaDiff is built for each pair and destroyed
                                         // at the end of the statement, so nothing held in the
                                         // object carries over to the next entry.
                                         SchemaDiff(this).process(before, after, context);
                                       });
  compareComponentMap<openapi::Response>(context, source, destination, ConfigKey::ComponentsResponses,
                                         &Components::responses,
                                         [&](const openapi::Response* before, const openapi::Response* after) {
                                           ResponseDiff(this).process(before, after, context);
                                         });
  compareComponentMap<openapi::Parameter>(
      context, source, destination, ConfigKey::ComponentsParameters, &Components::parameters,
      [&](const openapi::Parameter* before, const openapi::Parameter* after) {
        compareParameterKinds(this, before, after, context);
      },
      [](const openapi::Parameter& before, const openapi::Parameter& after) {
        // The key in the map is only a label; a parameter is identified by its name and location
        // together. An entry that goes from "limit" in the query to "limit" in a header gives
        // false, even under an unchanged key.
        return before.name() == after.name() && before.location() == after.location();
      });
  compareComponentMap<openapi::Example>(context, source, destination, ConfigKey::ComponentsExamples,
                                        &Components::examples,
                                        [&](const openapi::Example* before, const openapi::Example* after) {
                                          ExampleDiff(this).process(before, after, context);
                                        });
  compareComponentMap<openapi::RequestBody>(
      context, source, destination, ConfigKey::ComponentsRequestBodies, &Components::requestBodies,
      [&](const openapi::RequestBody* before, const openapi::RequestBody* after) {
        RequestBodyDiff(this).process(before, after, context);
      });
  compareComponentMap<openapi::Header>(context, source, destination, ConfigKey::ComponentsHeaders,
                                       &Components::headers,
                                       [&](const openapi::Header* before, const openapi::Header* after) {
                                         HeaderDiff(this).process(before, after, context);
                                       });
  compareComponentMap<openapi::SecurityScheme>(
      context, source, destination, ConfigKey::ComponentsSecuritySchemes, &Components::securitySchemes,
      [&](const openapi::SecurityScheme* before, const openapi::SecurityScheme* after) {
        compareSecuritySchemeKinds(this, before, after, context);
      },
      [](const openapi::SecurityScheme& before, const openapi::SecurityScheme& after) {
        // Only the type decides: "apiKey" against "http" gives false, while an "apiKey" scheme
        // that moves from a header to the query still gives true, leaving that change to the
        // comparison above. Both tests take references, so they need an entry on each side.
        return before.type() == after.type();
      });
  compareComponentMap<openapi::Link>(context, source, destination, ConfigKey::ComponentsLinks, &Components::links,
                                     [&](const openapi::Link* before, const openapi::Link* after) {
                                       LinkDiff(this).process(before, after, context);
                                     });
  compareComponentMap<openapi::Callback>(context, source, destination, ConfigKey::ComponentsCallbacks,
                                         &Components::callbacks,
                                         [&](const openapi::Callback* before, const openapi::Callback* after) {
                                           CallbackDiff(this).process(before, after, context);
                                         });
  compareComponentMap<openapi::PathItem>(context, source, destination, ConfigKey::ComponentsPathItems,
                                         &Components::pathItems,
                                         [&](const openapi::PathItem* before, const openapi::PathItem* after) {
                                           PathItemDiff(this).process(before, after, context);
                                         });
  // The qualified name is needed: a plain process call with these arguments would call this same
  // function again without end.
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
