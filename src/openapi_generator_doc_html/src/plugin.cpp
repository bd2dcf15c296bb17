/*
 * Drives a run that turns a document into a site: it takes the configuration, makes the project
 * and readies the site's context, lists the parts of each locale and then has each part gather and
 * write its file. The parts hold pointers into the context and project kept in Impl, so they are
 * dropped before the project is replaced. configureSelf must come before configureParts, which
 * adds files to the project made there. Two contexts are in play: the generator's, reached as
 * context, and the site's own, in Impl.
 */
#include "openapi_generator_doc_html/src/plugin.h"

#include <iostream>

#include "code_morph/src/astro_project.h"
#include "jv/src/jv.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/schema_copy.h"
#include "openapi_generator_doc_html/src/context.h"
#include "openapi/src/open_api.h"
#include "openapi_generator_data/src/placed_schema_error.h"
#include "openapi_generator_doc_html/src/operation.h"
#include "openapi_generator_doc_html/src/operation_pages.h"
#include "openapi_generator_doc_html/src/overview.h"
#include "openapi_generator_doc_html/src/resource.h"
#include "openapi_generator_doc_html/src/project_files.h"
#include "openapi_generator_doc_html/src/sidebar.h"
#include "openapi_generator_doc_html/src/site_pages.h"
#include "openapi_generator_doc_html/src/translation_report.h"
#include "openapi_generator_doc_html/src/usage_links.h"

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

// Without a config, an object at /commands/generate or a "doc_html" section in it, the
// configuration stays as it was.
void Plugin::setConfig(const jv::JV* config) {
  const jv::JV* generate = config ? config->find("/commands/generate") : nullptr;
  if (!generate || generate->type() != jv::JV::Type::Object) return;
  if (const jv::JV* section = generate->optionalObjectProperty("doc_html")) impl->context.configuration().fromJV(section);
}

void Plugin::setDefaultConfig() {
  Configuration& configuration = impl->context.configuration();
  // With both granularities at merge, addLocaleParts takes its single-page branch when pages are
  // generated.
  configuration.setOperationGranularity(OperationGranularity::Merge);
  configuration.setResourceGranularity(ResourceGranularity::Merge);
  configuration.setGenerateSearchPage(true);
  // Emptied first, so that a repeated call does not list the three items twice.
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
  site.setOpenAPI(document, context.nodePointer);
  // Tells the site how to word an error about a node: a schema error for which placedMessage finds
  // a message gets that message, while another kind of error, or one without such a message, keeps
  // its own what(). The lambda holds the generator's context by reference, so that context must
  // live as long as the function is used.
  site.setPlaceFunc([&generator = context](const openapi::NodeError& error) {
    const auto* schemaError = dynamic_cast<const jv_generator::SchemaError*>(&error);
    std::optional<std::string> placed = schemaError ? data::placedMessage(*schemaError, generator) : std::nullopt;
    return placed ? *placed : std::string(error.what());
  });
  // An option not given (or given empty) leaves the default: npm refuses a package.json
  // whose name or version is empty.
  site.configuration().setPackageName(packageName().empty() ? Configuration::kDefaultPackageName : packageName());
  site.configuration().setPackageVersion(packageVersion().empty() ? Configuration::kDefaultPackageVersion
                                                                  : packageVersion());
  site.setTranslator(&context.translator());
  site.setKeyFunc(context.translationKey);
  // Comes after the setters, so the site's context already has its document, translator and key
  // function.
  checkTranslationLocales(context, site);
}

void Plugin::configureParts() {
  const Configuration& configuration = impl->context.configuration();
  std::vector<Locale> passes(configuration.locales().begin(), configuration.locales().end());
  // A site without locales gets one pass with an empty locale and so runs through the same code.
  // With locales de and en there are two passes, and firstPass is true for de alone.
  if (passes.empty()) passes.emplace_back(std::nullopt);
  for (std::size_t pass = 0; pass < passes.size(); ++pass) addLocaleParts(passes[pass], pass == 0);
  addProjectParts();
}

void Plugin::addLocaleParts(const Locale& locale, bool firstPass) {
  Context* site = &impl->context;
  code_morph::astro::Project& project = *impl->project;
  // Calling component or page registers a file with the project, so each is called only where its
  // part is really added.
  const auto component = [&](std::string_view name) {
    return project.addComponentFile(site->componentFile(name, locale));
  };
  const auto page = [&](std::string_view name) { return project.addPageFile(site->pageFile(name, locale)); };
  parts.push_back(std::make_unique<Sidebar>(site, component("Sidebar"), locale));
  parts.push_back(std::make_unique<SidebarOperations>(site, component("sidebar/Operations"), locale));
  parts.push_back(std::make_unique<SidebarResources>(site, component("sidebar/Resources"), locale));
  parts.push_back(std::make_unique<Overview>(site, component("Overview"), locale));
  addOperationComponentParts(site, project, locale, parts);
  addResourceComponentParts(site, project, locale, parts);
  addUsageLinksPart(site, project, locale, parts);
  const Configuration& configuration = site->configuration();
  // Without pages the locale gets only the components above, and the copy of the schema is left
  // out as well. addProjectParts still runs afterwards.
  if (!configuration.generatePages()) return;
  if (configuration.generateSearchPage()) parts.push_back(std::make_unique<SearchPage>(site, page("search"), locale));
  if (configuration.generateChangelogPage()) {
    parts.push_back(std::make_unique<ChangelogPage>(site, page("changelog"), locale));
  }
  if (firstPass) addSchemaFilePart();  // one copy, without locale
  // One granularity other than merge is enough to split the site. With merged operations and
  // separate resources, for example, the index shows the overview and the operations move to a
  // page named "operations".
  const bool allMerged = configuration.operationGranularity() == OperationGranularity::Merge &&
                         configuration.resourceGranularity() == ResourceGranularity::Merge;
  if (allMerged) {
    parts.push_back(std::make_unique<SinglePage>(site, page("index"), locale));
  } else {
    parts.push_back(std::make_unique<OverviewPage>(site, page("index"), locale));
    addOperationPageParts(site, project, locale, parts);
    addResourcePageParts(site, project, locale, parts);
  }
}

void Plugin::addProjectParts() {
  Context* site = &impl->context;
  code_morph::astro::Project& project = *impl->project;
  const Configuration& configuration = site->configuration();
  const bool severalLocales = configuration.locales().size() > 1;
  // With every locale prefixed no locale writes the root index; Astro redirects from this one.
  if (configuration.generatePages() && severalLocales && configuration.prefixDefaultLocale()) {
    parts.push_back(std::make_unique<MultiLocaleIndexPage>(site, project.addPageFile("index")));
  }
  // Unlike the root index above, the middleware depends neither on generatePages nor on the prefix
  // setting.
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
  // No name means that no copy is wanted, and no file is registered.
  if (!target) return;
  parts.push_back(std::make_unique<OpenAPISchemaFile>(&impl->context, impl->project->addSourceFile(*target),
                                                      context.inputText()));
}

// The parts gather from the document and the site's names only, never from each other, so
// each gathers right before it renders and writes its file: the run holds one file's data
// and text at a time, not the whole site's.
void Plugin::collectData() {}

void Plugin::generateCode() {
  // Has to precede the loop, because the templates rendered there read the shared data.
  impl->context.shareTemplateData();
  try {
    // Part::generateCode frees the data it has rendered, so the two calls belong together:
    // rendering a part again would need its data gathered again.
    for (const auto& part : parts) {
      part->collectData();
      part->generateCode();
    }
  } catch (const jv_generator::SchemaError& error) {
    // Only schema errors are caught here; other exceptions leave as they are. Either way the loop
    // has ended, so the parts after the failing one are not rendered.
    openapi_generator::data::throwPlaced(error, context);
  }
  // Follows the loop because the parts make their translate calls while they gather their data.
  reportTranslations(std::cerr, context, impl->context);
}

}  // namespace zarvane::openapi_generator::doc_html
