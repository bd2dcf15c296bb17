#include "openapi_generator_server_express/src/plugin.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string_view>
#include <utility>

#include "code_morph/src/typescript_project.h"
#include "foundation/src/file_names.h"
#include "jv/src/jv.h"
#include "openapi/src/http_method.h"
#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/request_body.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/distinct_names.h"
#include "openapi_generator/src/operation_grouper.h"
#include "openapi_generator/src/schema_copy.h"
#include "openapi_generator_server_express/src/context.h"
#include "openapi_generator_server_express/src/express_route.h"
#include "openapi_generator_server_express/src/parts.h"

namespace zarvane::openapi_generator::server_express {

struct Plugin::Impl {
  Context context;
  // Made when the run starts: the run puts its staging in front of the file system then,
  // and every file must go through it.
  std::unique_ptr<code_morph::typescript::Project> project;
  // The operations left out of the server because they have no tag.
  std::size_t untagged = 0;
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

// A route by its group and its place among the group's operations.
struct GroupRoute {
  const std::string* group;
  std::size_t index;
};

// Every group's routes in the order in which the application registers them.
std::vector<GroupRoute> routeOrder(const std::map<std::string, std::vector<openapi::OperationInfo>>& groups) {
  std::vector<std::pair<GroupRoute, const openapi::OperationInfo*>> all;
  for (const auto& [name, operations] : groups) {
    for (std::size_t index = 0; index < operations.size(); ++index) {
      all.push_back({{&name, index}, &operations[index]});
    }
  }
  // Express answers a HEAD request with a GET route too, so among routes their paths leave
  // unordered the HEAD routes go first: a HEAD operation then answers its own requests, and a
  // GET without one still answers HEAD requests.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    if (routedBefore(a.second->path, b.second->path)) return true;
    if (routedBefore(b.second->path, a.second->path)) return false;
    return a.second->method == HttpMethod::Head && b.second->method != HttpMethod::Head;
  });
  std::vector<GroupRoute> order;
  order.reserve(all.size());
  for (const auto& route : all) order.push_back(route.first);
  return order;
}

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
  impl->untagged = grouper.ungrouped.size();
  const bool formBodies = takesFormBodies(grouper.groups);
  std::vector<std::string> moduleNames;
  // Tags whose names meet in one module name (日本語 and $ both give _) get a number each; a
  // module name is a folder name.
  DistinctNames distinct(maxFileNameBytes);
  // Each module's file lists its own routes alone and the modules index the order of all of
  // them, so that a module's file changes only with its own operations.
  const std::vector<GroupRoute> order = routeOrder(grouper.groups);
  std::map<const std::string*, std::string> moduleOfGroup;
  for (auto& [tag, operations] : grouper.groups) {
    std::string name = distinct.claim(express->moduleName(tag));
    parts.push_back(std::make_unique<ModuleIndex>(express, project.addModuleFile(express->moduleIndexFile(name))));
    parts.push_back(std::make_unique<ModuleRouter>(express, project.addModuleFile(express->moduleRouterFile(name)),
                                                   std::move(operations)));
    moduleOfGroup.emplace(&tag, name);
    moduleNames.push_back(std::move(name));
  }
  std::vector<ModuleRoute> routes;
  for (const auto& [group, index] : order) routes.push_back({moduleOfGroup.at(group), index});
  parts.push_back(std::make_unique<ModulesIndex>(express, project.addModuleFile("modules/index"), std::move(moduleNames),
                                                 std::move(routes)));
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
  // A document without tags would otherwise give a server without a route and no word why.
  if (impl->untagged == 1) {
    std::cerr << "1 operation has no tag and is left out of the server: give it a tag to serve it.\n";
  } else if (impl->untagged > 1) {
    std::cerr << fmt::format(
        "{} operations have no tag and are left out of the server: give them a tag to serve them.\n", impl->untagged);
  }
}

}  // namespace zarvane::openapi_generator::server_express
