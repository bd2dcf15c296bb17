/*
 * Takes a target's options, then drives it through four phases in a fixed order, handing
 * collectData and generateCode on to its parts in the order they were added.
 */
#include "openapi_generator/src/plugin.h"

#include "foundation/src/telemetry.h"
#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {
namespace {

// Calling through a pointer to a virtual member still reaches the derived plugin's override.
void runPhase(const char* name, Plugin& plugin, void (Plugin::*phase)()) {
  const auto span = telemetry::startSpan(name);
  (plugin.*phase)();
}

}  // namespace

// Destroys the last part first, an order the vector's own destructor does not promise. The derived
// plugin's members are already gone by then.
Plugin::~Plugin() {
  while (!parts.empty()) parts.pop_back();
}

void Plugin::setOption(const std::string& name, const std::string& value) {
  if (name == "outputPath") {
    // Every generator joins its names to the root as given: "out//" would give "out//src/…".
    outputPath_ = reachedOutputRoot(outputRoot(value));
  } else if (name == "packageName") {
    packageName_ = value;
  } else if (name == "packageVersion") {
    packageVersion_ = value;
  }
}

void Plugin::run(const openapi::OpenAPI* runDocument) {
  // Set before the phases, which take no argument and reach the document through this member.
  document = runDocument;
  runPhase("configureSelf", *this, &Plugin::configureSelf);
  runPhase("configureParts", *this, &Plugin::configureParts);
  runPhase("collectData", *this, &Plugin::collectData);
  runPhase("generateCode", *this, &Plugin::generateCode);
}

void Plugin::collectData() {
  for (const auto& part : parts) part->collectData();
}

void Plugin::generateCode() {
  for (const auto& part : parts) part->generateCode();
}

}  // namespace zarvane::openapi_generator
