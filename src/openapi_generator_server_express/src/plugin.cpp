#include "openapi_generator_server_express/src/plugin.h"

#include <fmt/format.h>

#include <iostream>
#include <map>
#include <string_view>
#include <utility>

#include "code_morph/src/typescript_project.h"
#include "foundation/src/file_names.h"
#include "jv/src/jv.h"
#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/request_body.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/distinct_names.h"
#include "openapi_generator/src/issue.h"
#include "openapi_generator/src/operation_grouper.h"
#include "openapi_generator/src/schema_copy.h"
#include "openapi_generator_server_express/src/context.h"
#include "openapi_generator_server_express/src/parts.h"

namespace zarvane::openapi_generator::server_express {

struct Plugin::Impl {
  Context context;
  // Made when the run starts: the run puts its staging in front of the file system then,
  // and every file must go through it.
  std::unique_ptr<code_morph::typescript::Project> project;
  // The operations left out of the server because they have no tag.
  std::size_t untagged = 0;
  // The operations left out because no request reaches their path, each named where the
  // document holds it.
  std::vector<Issue> unreachable;
};

Plugin::Plugin(openapi_generator::Context& context) : openapi_generator::Plugin(context), impl(std::make_unique<Impl>()) {
  setPackageName(impl->context.configuration().packageName);
  setPackageVersion(impl->context.configuration().packageVersion);
}

// The parts point into the context and the project, so they go first.
Plugin::~Plugin() { parts.clear(); }

void Plugin::setConfig(const jv::JV* config) {
  if (const jv::JV* section = config ? config->find("/commands/generate/server_express") : nullptr) {
    impl->context.configuration().fromJV(section);
  }
}

void Plugin::configureSelf() {
  impl->project = std::make_unique<code_morph::typescript::Project>(&context.fs());
  impl->project->setPath(outputPath());
  impl->context.setOpenAPI(document);
  impl->context.configuration().setPackageName(packageName());
  impl->context.configuration().setPackageVersion(packageVersion());
}

namespace {

// Whether an operation of the groups takes a form-encoded body, which the application then
// parses too.
bool takesFormBodies(const std::map<std::string, std::vector<openapi::OperationInfo>>& groups) {
  for (const auto& [name, operations] : groups) {
    for (const openapi::OperationInfo& info : operations) {
      const openapi::RequestBody* body = info.operation->requestBody();
      if (body == nullptr) continue;
      for (const auto& [mediaType, content] : body->content()) {
        if (openapi::bareMediaType(mediaType) == "application/x-www-form-urlencoded") return true;
      }
    }
  }
  return false;
}

}  // namespace

void Plugin::configureParts() {
  Context* express = &impl->context;
  code_morph::typescript::Project& project = *impl->project;
  OperationGrouper grouper;
  grouper.addCriterium(GroupingCriterium::Tag);
  grouper.run(document);
  // Express would route such an operation's path as one no request matches, and answer its
  // requests with the route of the path before the "?" or "#".
  for (const openapi::OperationInfo& info : takeOutUnreachable(grouper)) {
    const Pos place = context.nodePos(info.operation, {});
    impl->unreachable.push_back({IssueSeverity::Warning, unreachableOperationMessage(info), place.line, place.column});
  }
  impl->untagged = grouper.ungrouped.size();
  const bool formBodies = takesFormBodies(grouper.groups);
  std::vector<std::string> moduleNames;
  // Tags whose names meet in one module name (日本語 and $ both give _) get a number each; a
  // module name is a folder name.
  DistinctNames distinct(maxFileNameBytes);
  for (auto& [tag, operations] : grouper.groups) {
    std::string name = distinct.claim(express->moduleName(tag));
    parts.push_back(std::make_unique<ModuleIndex>(express, project.addModuleFile(express->moduleIndexFile(name))));
    parts.push_back(std::make_unique<ModuleRouter>(express, project.addModuleFile(express->moduleRouterFile(name)),
                                                   std::move(operations)));
    moduleNames.push_back(std::move(name));
  }
  parts.push_back(
      std::make_unique<ModulesIndex>(express, project.addModuleFile("modules/index"), std::move(moduleNames)));
  parts.push_back(std::make_unique<RouteOrder>(express, project.addModuleFile("modules/route_order")));
  const Configuration& configuration = express->configuration();
  if (configuration.generateAppObject) {
    parts.push_back(std::make_unique<AppObject>(express, project.addModuleFile("app"), formBodies));
    if (configuration.generateServerObject) {
      parts.push_back(std::make_unique<ServerObject>(express, project.addModuleFile("server")));
    }
  }
  if (configuration.generatePackage) {
    parts.push_back(std::make_unique<PackageJson>(express, project.packageJsonFile()));
    parts.push_back(std::make_unique<TypeScriptConfig>(express, project.tsConfigFile()));
  }
  addSchemaFilePart();
}

void Plugin::addSchemaFilePart() {
  const std::optional<std::string> target =
      schemaCopyName(impl->context.configuration().copyOpenAPISchema(), context.inputPath());
  if (!target) return;
  // The reader let through only a relative name inside the folder; the project joins it there.
  parts.push_back(std::make_unique<OpenAPISchemaFile>(&impl->context, impl->project->addSourceFile(*target),
                                                      context.inputText()));
}

void Plugin::generateCode() {
  openapi_generator::Plugin::generateCode();
  impl->project->save();
  if (!impl->unreachable.empty()) print(impl->unreachable, context.inputPath());
  // A document without tags would otherwise give a server without a route and no word why.
  if (impl->untagged == 1) {
    std::cerr << "1 operation has no tag and is left out of the server: give it a tag to serve it.\n";
  } else if (impl->untagged > 1) {
    std::cerr << fmt::format(
        "{} operations have no tag and are left out of the server: give them a tag to serve them.\n", impl->untagged);
  }
}

}  // namespace zarvane::openapi_generator::server_express
