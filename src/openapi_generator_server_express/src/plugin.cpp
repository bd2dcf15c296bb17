#include "openapi_generator_server_express/src/plugin.h"

#include "code_morph/src/typescript_project.h"
#include "jv/src/jv.h"
#include "openapi_generator/src/context.h"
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

void Plugin::configureParts() {
  Context* express = &impl->context;
  code_morph::typescript::Project& project = *impl->project;
  OperationGrouper grouper;
  grouper.addCriterium(GroupingCriterium::Tag);
  grouper.run(document);
  std::vector<std::string> moduleNames;
  for (auto& [name, operations] : grouper.groups) {
    parts.push_back(std::make_unique<ModuleIndex>(express, project.addModuleFile(express->moduleIndexFile(name))));
    parts.push_back(std::make_unique<ModuleRouter>(express, project.addModuleFile(express->moduleRouterFile(name)),
                                                   std::move(operations)));
    moduleNames.push_back(express->moduleName(name));
  }
  parts.push_back(std::make_unique<ModulesIndex>(express, project.addModuleFile("modules/index"), std::move(moduleNames)));
  const Configuration& configuration = express->configuration();
  if (configuration.generateAppObject) {
    parts.push_back(std::make_unique<AppObject>(express, project.addModuleFile("app")));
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
  // The project joins a relative name to the output folder and keeps an absolute one.
  parts.push_back(std::make_unique<OpenAPISchemaFile>(&impl->context, impl->project->addSourceFile(*target),
                                                      context.inputPath()));
}

void Plugin::generateCode() {
  openapi_generator::Plugin::generateCode();
  impl->project->save();
}

}  // namespace zarvane::openapi_generator::server_express
