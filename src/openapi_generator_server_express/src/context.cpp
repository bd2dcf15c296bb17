/*
 * Turns tags into module names and file paths, and renders templates into source files. One
 * environment both parses and renders, and it holds the text callbacks that templates may call.
 */
#include "openapi_generator_server_express/src/context.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "code_morph/src/typescript_names.h"
#include "code_morph/src/typescript_project.h"
#include "foundation/src/ascii.h"
#include "foundation/src/literals.h"
#include "foundation/src/naming_convention.h"
#include "foundation/src/strings.h"

namespace zarvane::openapi_generator::server_express {
namespace {

using TextFunction = std::string (*)(std::string_view);

// A callback that applies function to its first argument's text (a string as it is, any
// other value as its JSON text).
templating::Callback textCallback(TextFunction function) {
  // The lambda holds its own copy of the function pointer, so it stays valid after textCallback
  // returns.
  return [function](templating::Arguments arguments) -> nlohmann::json {
    if (arguments.empty()) return function("");
    const nlohmann::json& first = *arguments.front();
    // A string is passed without the quotes dump would add; the number 5 becomes the text 5.
    return function(first.is_string() ? first.get_ref<const std::string&>() : first.dump());
  };
}

}  // namespace

// Registered on construction, so the callbacks are there before compileTemplate can parse a
// template that names them.
Context::Context() {
  environment_.addCallback("trimLines", textCallback(trimLines));
  environment_.addCallback("toJsonLiteral", textCallback(toJsonLiteral));
  environment_.addCallback("toJavaScriptLiteral", textCallback(toJavaScriptLiteral));
}

std::string Context::moduleName(std::string_view tag) const {
  std::string name = toSnakeCase(tag);
  for (char& c : name) {
    if (!ascii::isLetterOrDigit(c) && c != '_') c = '_';
  }
  // Runs before the identifier check, so an empty name becomes _ and 2fa becomes _2fa; what still
  // fails below is a reserved word, as class, which becomes class_.
  if (name.empty() || ascii::isDigit(name.front())) name.insert(0, "_");
  if (!code_morph::typescript::isIdentifier(name)) name += '_';  // a reserved word
  return name;
}

std::string Context::moduleIndexFile(std::string_view module) const { return fmt::format("modules/{}/index", module); }

std::string Context::moduleRouterFile(std::string_view module) const {
  return fmt::format("modules/{}/routes", module);
}

templating::Template Context::compileTemplate(std::string_view text) const { return environment_.parse(text); }

void Context::renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                             code_morph::typescript::SourceFile* target) const {
  target->setText(environment_.render(parsed, data));
}

}  // namespace zarvane::openapi_generator::server_express
