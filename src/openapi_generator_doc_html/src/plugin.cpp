#include "openapi_generator_doc_html/src/plugin.h"

#include "code_morph/src/astro_project.h"
#include "jv/src/jv.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/schema_copy.h"
#include "openapi_generator_doc_html/src/context.h"
#include "openapi_generator_doc_html/src/project_files.h"

namespace zarvane::openapi_generator::doc_html {

struct Plugin::Impl {
  Context context;
  // Made when the run starts: the run puts its staging in front of the file system then,
  // and every file must go through it.
  std::unique_ptr<code_morph::astro::Project> project;
};

Plugin::Plugin(openapi_generator::Context& context) : openapi_generator::Plugin(context), impl(std::make_unique<Impl>()) {}

// The parts point into the context and the project, so they go first.
Plugin::~Plugin() { parts.clear(); }

void Plugin::setConfig(const jv::JV* config) {
  const jv::JV* generate = config ? config->find("/commands/generate") : nullptr;
  if (!generate || generate->type() != jv::JV::Type::Object) return;
  if (const jv::JV* section = generate->optionalObjectProperty("doc_html")) impl->context.configuration().fromJV(section);
}

void Plugin::setDefaultConfig() {
  Configuration& configuration = impl->context.configuration();
  configuration.setOperationGranularity(OperationGranularity::Merge);
  configuration.setResourceGranularity(ResourceGranularity::Merge);
  configuration.setGenerateSearchPage(true);
  configuration.clearSidebarItems();
  for (PredefinedSidebarItem item :
       {PredefinedSidebarItem::Overview, PredefinedSidebarItem::Operations, PredefinedSidebarItem::Resources}) {
    configuration.addSidebarItem(item);
  }
}

void Plugin::configureSelf() {
  parts.clear();  // those of an earlier run point into the project replaced here
  impl->project = std::make_unique<code_morph::astro::Project>(&context.fs());
  impl->project->setPath(outputPath());
  Context& site = impl->context;
  site.setOpenAPI(document);
  // An option not given (or given empty) leaves the default: npm refuses a package.json
  // whose name or version is empty.
  site.configuration().setPackageName(packageName().empty() ? Configuration::kDefaultPackageName : packageName());
  site.configuration().setPackageVersion(packageVersion().empty() ? Configuration::kDefaultPackageVersion
                                                                  : packageVersion());
  site.setTranslator(&context.translator());
  site.setKeyFunc(context.translationKey);
}

void Plugin::configureParts() {
  Context* site = &impl->context;
  code_morph::astro::Project& project = *impl->project;
  const Configuration& configuration = site->configuration();
  const bool severalLocales = configuration.locales().size() > 1;
  if (configuration.generatePages()) addSchemaFilePart();
  if (configuration.generatePages() && severalLocales && configuration.prefixDefaultLocale()) {
    parts.push_back(std::make_unique<MultiLocaleIndexPage>(site, project.addPageFile("index")));
  }
  if (severalLocales) {
    parts.push_back(std::make_unique<I18nMiddleware>(site, project.addSourceFile("src/middleware/index.ts")));
  }
  parts.push_back(std::make_unique<PackageJson>(site, project.packageJsonFile()));
  parts.push_back(std::make_unique<TypeScriptConfig>(site, project.tsConfigFile()));
  parts.push_back(std::make_unique<AstroConfig>(site, project.astroConfigFile()));
  parts.push_back(std::make_unique<TailwindConfig>(site, project.tailwindConfigFile()));
}

void Plugin::addSchemaFilePart() {
  const std::optional<std::string> target =
      schemaCopyName(impl->context.configuration().copyOpenAPISchema(), context.inputPath());
  if (!target) return;
  parts.push_back(std::make_unique<OpenAPISchemaFile>(&impl->context, impl->project->addSourceFile(*target),
                                                      context.inputPath()));
}

void Plugin::generateCode() {
  openapi_generator::Plugin::generateCode();
  impl->project->save();
}

}  // namespace zarvane::openapi_generator::doc_html
