/*
 * Fills the generated files of the Express server, one part for each file. A templated part
 * compiles its template on construction, gathers values into data in collectData and renders both
 * into its target in generateCode, so the calls must come in that order. The schema copy goes
 * around the template and writes its text directly.
 */
#include "openapi_generator_server_express/src/parts.h"

#include "code_morph/src/typescript_project.h"
#include "openapi/src/http_method.h"
#include "openapi_generator_server_express/src/context.h"
#include "openapi_generator_server_express/src/express_route.h"
#include "openapi_generator_server_express_resources.h"

namespace zarvane::openapi_generator::server_express {

// A part that does not override collectData renders with the empty object data starts as.
void Part::generateCode() { context->renderTemplate(compiled, data, target); }

void Part::compile(std::string_view templateName) {
  // Needs context, which the Part constructor has set by the time a derived constructor's body
  // calls this.
  compiled = context->compileTemplate(resources::openapi_generator_server_express(templateName));
}

AppObject::AppObject(Context* context, code_morph::typescript::SourceFile* target, bool formBodies)
    : Part(context, target), formBodies(formBodies) {
  compile("app_object.jinja");
}

void AppObject::collectData() { data["formBodies"] = formBodies; }

ModuleRouter::ModuleRouter(Context* context, code_morph::typescript::SourceFile* target,
                           std::vector<openapi::OperationInfo> operations)
    : Part(context, target), operations(std::move(operations)) {
  compile("module_router.jinja");
}

void ModuleRouter::collectData() {
  // Assigning a new array gives the template a list even without operations, and drops the entries
  // of an earlier call.
  nlohmann::json& routes = data["operations"] = nlohmann::json::array();
  for (const openapi::OperationInfo& info : operations) {
    // The path /pets/{pet-id} gives the url /pets/:pet_id and one parameter with routeName pet_id
    // and documentName pet-id, so the template has both the router's name and the document's.
    ExpressRoute route = expressRoute(info.path);
    nlohmann::json parameters = nlohmann::json::array();
    for (auto& [routeName, documentName] : route.parameters) {
      parameters.push_back({{"routeName", std::move(routeName)}, {"documentName", std::move(documentName)}});
    }
    routes.push_back({{"method", openapi::operationMethodToString(info.method)},
                      {"url", std::move(route.path)},
                      {"parameters", std::move(parameters)}});
  }
}

ModulesIndex::ModulesIndex(Context* context, code_morph::typescript::SourceFile* target,
                           std::vector<std::string> moduleNames)
    : Part(context, target), moduleNames(std::move(moduleNames)) {
  compile("modules_index.jinja");
}

void ModulesIndex::collectData() {
  nlohmann::json& imports = data["imports"] = nlohmann::json::array();
  // The folder's index named in full: a module named index would otherwise import this file.
  for (const std::string& name : moduleNames) imports.push_back({{"name", name}, {"path", "./" + name + "/index"}});
}

PackageJson::PackageJson(Context* context, code_morph::typescript::SourceFile* target) : Part(context, target) {
  compile("package_json.jinja");
}

// Read here and not in the constructor, so a name or version set in between still counts.
void PackageJson::collectData() {
  data["name"] = context->configuration().packageName;
  data["version"] = context->configuration().packageVersion;
}

// The part only views the document's text, so its owner must keep it alive until this call. Since
// no template is involved, braces in the document stay as they are.
void OpenAPISchemaFile::generateCode() {
  target->setText(std::string(text));
}

}  // namespace zarvane::openapi_generator::server_express
