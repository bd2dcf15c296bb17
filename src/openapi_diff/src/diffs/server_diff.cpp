/*
 * Compares the server lists of two roots, path items or operations. The public overloads differ
 * only in the ConfigKey they hand to one shared template, which pairs servers by url and runs
 * ServerDiff on each pair. ServerDiff compares the server's own properties and then its variables
 * by name, each through ServerVariableDiff. Results go to the Context, and a null side stands for
 * a server or variable that exists on one side only.
 */
#include "openapi_diff/src/diffs/server_diff.h"

#include <string>
#include <string_view>

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/server.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"

namespace zarvane::openapi_diff {

// Serves any owner with a servers() accessor that returns a reference; the key says under which
// property of that owner the list is reported.
template <typename Owner>
void ServerListDiff::process(const Owner* source, const Owner* destination, Context& context, ConfigKey key) {
  // A null owner gives a null list, not an empty one. The url is handed over as a view into the
  // server's own string, so the pairing copies no text.
  compareMatchedLists<openapi::Server>(
      context, source, destination, key, source ? &source->servers() : nullptr,
      destination ? &destination->servers() : nullptr,
      [](const openapi::Server& server) { return std::string_view(server.url()); },
      [&](const openapi::Server* before, const openapi::Server* after) {
        ServerDiff(this).process(before, after, context);
      });
}

void ServerListDiff::process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination,
                             Context& context) {
  // The fourth argument selects the template. Without the key this call would resolve to the
  // overload itself and recurse.
  process(source, destination, context, ConfigKey::OpenapiServers);
}

void ServerListDiff::process(const openapi::PathItem* source, const openapi::PathItem* destination,
                             Context& context) {
  process(source, destination, context, ConfigKey::PathItemServers);
}

void ServerListDiff::process(const openapi::Operation* source, const openapi::Operation* destination,
                             Context& context) {
  process(source, destination, context, ConfigKey::OperationServers);
}

void ServerDiff::process(const openapi::Server* source, const openapi::Server* destination, Context& context) {
  // With both sides null the property steps are skipped, yet the base step at the end still runs.
  if (source != nullptr || destination != nullptr) {
    context.emitSelf(source, destination);
    // Two servers paired by url agree here, so within a list this step matters for a server
    // present on one side only.
    compareProperty(context, ConfigKey::ServerUrl, source, destination,
                    [](const openapi::Server& server) -> const auto& { return server.url(); });
    compareProperty(context, ConfigKey::ServerDescription, source, destination,
                    [](const openapi::Server& server) -> const auto& { return server.description(); });
    // Variables are matched by their key in the map, so renaming one does not pair the old entry
    // with the new.
    compareMaps<openapi::ServerVariable>(
        context, source, destination, ConfigKey::ServerVariables, source ? &source->variables() : nullptr,
        destination ? &destination->variables() : nullptr,
        [&](const openapi::ServerVariable* before, const openapi::ServerVariable* after) {
          ServerVariableDiff(this).process(before, after, context);
        });
  }
  NodeDiff::process(source, destination, context);
}

void ServerVariableDiff::process(const openapi::ServerVariable* source, const openapi::ServerVariable* destination,
                                 Context& context) {
  context.emitSelf(source, destination);
  compareProperty(context, ConfigKey::ServerVariableDefault, source, destination,
                  [](const openapi::ServerVariable& variable) -> const auto& { return variable.defaultValue(); });
  compareProperty(context, ConfigKey::ServerVariableDescription, source, destination,
                  [](const openapi::ServerVariable& variable) -> const auto& { return variable.description(); });
  if (source != nullptr || destination != nullptr) {
    // Stands in for the enum of an absent variable: one added with the values eu and us is
    // compared as an empty list against [eu, us]. Being static, it is built once and outlives each
    // call.
    static const std::vector<std::string> none;
    compareValueSets(context, source, destination, ConfigKey::ServerVariableEnum,
                     source ? source->enumValues() : none, destination ? destination->enumValues() : none,
                     [](const std::string& value) -> const std::string& { return value; });
  }
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
