/*
 * Holds the state the parts of a run share and works out the Java names they must agree on. A
 * group name becomes a package segment through modulePackage and a class name through
 * groupClassName. A DTO made from a component gets a name in the shared package, and one made
 * inside an operation gets a name built from that operation's words. These names are computed
 * afresh on each call from the settings and the document, so both have to be in place before the
 * first name is asked for and stay unchanged afterwards.
 */
#include "openapi_generator_server_spring/src/context.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "code_morph/src/identifier_words.h"
#include "code_morph_java/src/java_literal.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "foundation/src/ascii.h"
#include "foundation/src/file_names.h"
#include "foundation/src/literals.h"
#include "foundation/src/strings.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "openapi/src/components.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi_generator_server_spring_resources.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;

Pos defaultNodePos(const openapi::Node* /*node*/) {
  static const Pos unknown{-1, -1};
  return unknown;
}

namespace {

std::string stringArgument(templating::Arguments arguments, std::size_t index) {
  // A missing or non-string argument reads as an empty string, so a template that passes an
  // undefined or numeric value does not make get throw a type error.
  if (index >= arguments.size() || !arguments[index]->is_string()) return {};
  return arguments[index]->get<std::string>();
}

}  // namespace

Context::Context() {
  environment_.addCallback("startsWith", [](templating::Arguments arguments) {
    return nlohmann::json(startsWith(stringArgument(arguments, 0), stringArgument(arguments, 1)));
  });
  environment_.addCallback("trimLines", [](templating::Arguments arguments) {
    return nlohmann::json(trimLines(stringArgument(arguments, 0)));
  });
  environment_.addCallback("toJsonLiteral", [](templating::Arguments arguments) {
    return nlohmann::json(toJsonLiteral(stringArgument(arguments, 0)));
  });
  environment_.addCallback("toJavaLiteral", [](templating::Arguments arguments) {
    return nlohmann::json(java::toJavaLiteral(stringArgument(arguments, 0)));
  });
  // Registered under their file names in the constructor, so that they are known before
  // compileTemplate can parse a template that refers to them.
  for (const char* name : {"import_list.jinja", "named_type_noarg_ctor.jinja", "named_type_additional_members.jinja",
                           "function_decl_param.jinja", "function_decl_param_list.jinja"})
    environment_.addTemplate(name, resources::openapi_generator_server_spring(name));
}

void Context::fromJV(const jv::JV& section) {
  if (section.type() != jv::JV::Type::Object) throw jv::JVError("An object value is expected for 'server_spring'.", &section);
  // A new setting must be listed here as well as read, or a section that uses it is refused. The
  // array size has to grow with the list, since a size larger than the list would leave empty
  // names among the keys.
  static constexpr std::array<std::string_view, 9> keys{
      "package_name",     "web_package_name_suffix", "domain_package_name_suffix", "skip_deprecated", "skip_disabled",
      "service_classes",  "controller_tests",        "controller_grouping",        "action_naming"};
  // Runs before any setting is read, because Configuration::fromJV ignores keys it does not know
  // and would let a misspelled one pass silently.
  jv::requireKnownKeys(section, keys, "the server_spring section");
  configuration_.fromJV(section);
  if (const jv::JV* naming = section.property("action_naming")) actionNamer_.fromJV(naming);
}

std::string Context::renderTemplate(const templating::Template& parsed, const nlohmann::json& data) const {
  return environment_.render(parsed, data);
}

void Context::renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                             java::SourceFile* file) const {
  file->setText(renderTemplate(parsed, data));
}

void Context::addIssue(IssueSeverity severity, std::string message, const openapi::Node* node) {
  // A node the reader made without a source value of its own (the "not" that stands for a
  // false schema) is reported where its nearest ancestor was read.
  Pos pos = nodePos_(node);
  for (const openapi::Node* ancestor = node; !pos.isValid() && ancestor != nullptr && ancestor->parent() != nullptr;) {
    ancestor = ancestor->parent();
    pos = nodePos_(ancestor);
  }
  const auto line = static_cast<std::int32_t>(pos.line);
  const auto column = static_cast<std::int32_t>(pos.column);
  // The key copies the message, which is still needed for the move below. Severity, text and the
  // resolved position all count: the same text at two places gives two issues, while two nodes
  // that resolve to one ancestor give one.
  if (!issueKeys_.emplace(severity, message, line, column).second) return;
  issues_.push_back(Issue{severity, std::move(message), line, column});
}

bool Context::hasErrors() const {
  return std::any_of(issues_.begin(), issues_.end(), [](const Issue& issue) {
    return issue.severity == IssueSeverity::Error || issue.severity == IssueSeverity::Fatal;
  });
}

const openapi::Schema* Context::recordSchema(const std::string& qualifiedName) const {
  const auto found = records_.find(qualifiedName);
  return found != records_.end() ? found->second : nullptr;
}

std::string Context::webRootPackageName() const {
  const auto& suffix = configuration_.webPackageNameSuffix();
  // With the package com.zarvane and the suffix web this gives com.zarvane.web. Without either
  // suffix the web and domain roots are the same, and a group's controller and service share one
  // package.
  return suffix ? configuration_.packageName() + "." + *suffix : configuration_.packageName();
}

std::string Context::domainRootPackageName() const {
  const auto& suffix = configuration_.domainPackageNameSuffix();
  return suffix ? configuration_.packageName() + "." + *suffix : configuration_.packageName();
}

namespace {

// The suffixes of the classes every group gets.
constexpr std::array<std::string_view, 4> groupClassSuffixes = {"Controller", "ControllerTest", "Service",
                                                                "ServiceImpl"};

// The classes the generated files name without their package. A class of the same name
// would shadow them in its package or clash with their import elsewhere.
bool isClassTheFilesUse(std::string_view className) {
  // Matched exactly and with case, so List is found but ListItem is not. A template that starts to
  // use another class by its simple name needs that name added here, with the array size raised to
  // match.
  static constexpr std::array<std::string_view, 42> used = {
      "AssertFalse",    "AssertTrue",     "BigInteger",    "Boolean",       "CookieValue",   "DeleteMapping",  "Double",
      "Float",          "GetMapping",     "HttpStatus",    "Integer",       "JsonAnyGetter",  "JsonAnySetter",
      "JsonCreator",    "JsonProperty",   "LinkedHashMap", "List",          "Long",           "Map",
      "Max",            "Min",            "NotNull",       "Object",        "Override",       "PatchMapping",
      "PathVariable",   "Pattern",        "PostMapping",   "PutMapping",    "RequestBody",    "RequestHeader",
      "RequestMapping", "RequestMethod",  "RequestParam",  "ResponseStatus", "RestController", "Service",
      "Size",           "String",         "Test",          "Valid",         "Validated"};
  return std::find(used.begin(), used.end(), className) != used.end();
}

// The words a group's packages and classes are named from: its name when it holds an ASCII
// letter or digit, else the code points of its characters ("注文" gives "u6ce8 u6587"), so
// that groups named in other scripts, or by punctuation alone, each get names of their own.
std::string groupWords(const std::string& group) {
  // One ASCII letter or digit anywhere is enough to keep the whole name, other characters
  // included; turning those into valid Java is left to the naming functions the result is passed
  // to.
  if (std::any_of(group.begin(), group.end(), ascii::isLetterOrDigit)) return group;
  std::string words;
  for (std::size_t index = 0; index < group.size();) {
    const DecodedCodePoint character = decodeCodePointAt(group, index);
    // The trailing space keeps the code points apart as separate words: a group named "--" gives
    // "u2d u2d ".
    words += fmt::format("u{:x} ", static_cast<std::uint32_t>(character.value));
    // Advances by the bytes the character took, so one of three bytes yields one word and not
    // three.
    index += character.length;
  }
  return words;
}

// The root package, then the group as a package segment (a folder name) when it makes one.
std::string modulePackage(std::string root, const std::string& group) {
  // The segment becomes a folder, so it is held to the length limit of a file name.
  const std::string segment = fitName(java::toVariableName(groupWords(group)), maxFileNameBytes);
  // An empty segment would leave a dot at the end of the package name, so the root package is used
  // instead.
  return segment.empty() ? root : root + "." + segment;
}

// The group's name in its classes' names, fitted so that the longest, its controller test's,
// makes a file name that fits. Where one of its classes would take the name of a class the
// files use (the group rest's controller, RestController), the name gets a number.
std::string groupClassName(const std::string& group) {
  // Reserves the 14 bytes of ControllerTest, the longest of groupClassSuffixes. A longer suffix
  // added there has to be used here too.
  const std::string fitted =
      java::fitClassName(java::toClassName(groupWords(group)), std::string_view("ControllerTest").size());
  // A candidate is taken only if it is free with all four suffixes, so the classes of one group
  // share the same base name. For rest, RestController is in the list, and that one clash moves
  // the service and the test to the numbered name as well.
  return code_morph::base::firstFreeName(fitted, [](const std::string& candidate) {
    return std::none_of(groupClassSuffixes.begin(), groupClassSuffixes.end(),
                        [&](std::string_view suffix) { return isClassTheFilesUse(candidate + std::string(suffix)); });
  });
}

}  // namespace

std::string Context::webModulePackageName(const std::string& group) const {
  return modulePackage(webRootPackageName(), group);
}

std::string Context::domainSharedPackageName() const { return domainRootPackageName() + ".shared"; }

std::string Context::domainModulePackageName(const std::string& group) const {
  return modulePackage(domainRootPackageName(), group);
}

std::string Context::applicationClassQName() const { return configuration_.packageName() + ".Application"; }

std::string Context::controllerQName(const std::string& group) const {
  return webModulePackageName(group) + "." + groupClassName(group) + "Controller";
}

std::string Context::controllerTestQName(const std::string& group) const {
  return webModulePackageName(group) + "." + groupClassName(group) + "ControllerTest";
}

std::string Context::serviceInterfaceQName(const std::string& group) const {
  return domainModulePackageName(group) + "." + groupClassName(group) + "Service";
}

std::string Context::serviceClassQName(const std::string& group) const {
  return domainModulePackageName(group) + "." + groupClassName(group) + "ServiceImpl";
}

namespace {

// A record of this name would shadow a class the files use, or meet a group's class.
bool shadowsAGeneratedClass(std::string_view className) {
  // Compared by suffix because the group names are not known here: a component PetService is
  // treated as a clash even when no group is called pet, and becomes PetServiceDTO.
  return isClassTheFilesUse(className) ||
         std::any_of(groupClassSuffixes.begin(), groupClassSuffixes.end(),
                     [&](std::string_view suffix) { return endsWith(className, suffix); });
}

}  // namespace

std::string Context::sharedDtoQName(const std::string& componentKey) const {
  // The clash is looked for in the finished class name, not in the key, since different spellings
  // of a key can end up as the same Java name.
  std::string className = java::toClassName(componentKey);
  if (shadowsAGeneratedClass(className)) className += "DTO";
  return domainSharedPackageName() + ".dto." + className;
}

std::optional<std::string> Context::componentName(const openapi::Node* node) const {
  const auto* components = document_ != nullptr ? document_->components() : nullptr;
  // Only direct children of the components count; a schema nested inside a component gets none.
  // Without a document, or with one that has no components, no node has a component name. The node
  // must not be null.
  if (components == nullptr || node->parent() != components) return std::nullopt;
  return components->nodeKey(node);
}

std::string Context::moduleDtoQName(const std::string& group, const openapi::Operation* operation,
                                    const std::string& middle, const openapi::Schema* schema,
                                    std::string_view suffix) const {
  // The phrase is a list of words separated by spaces, which toClassName joins. For the operation
  // listPets, the middle "200 " and the component Pet it reads "listPets 200 Pet ResponseDTO". The
  // middle has to bring its own trailing space.
  std::string phrase;
  if (operation->operationId()) phrase += *operation->operationId() + " ";
  phrase += middle;
  if (schema != nullptr) {
    // The component key wins over the title; a schema with neither adds no word.
    if (auto name = componentName(schema)) phrase += *name + " ";
    else if (schema->title()) phrase += *schema->title() + " ";
  }
  phrase += suffix;
  return domainModulePackageName(group) + "." + java::toClassName(phrase);
}

std::string Context::paramDtoQName(const std::string& group, const openapi::Operation* operation,
                                   const openapi::Parameter* parameter) const {
  // A parameter kept under the components has one record in the shared package, whichever group or
  // operation uses it. The request and response names below follow the same rule.
  if (auto name = componentName(parameter)) return sharedDtoQName(*name);
  return moduleDtoQName(group, operation, {}, parameter->schemaOrContent().effectiveSchema(), "ParamDTO");
}

std::string Context::requestDtoQName(const std::string& group, const openapi::Operation* operation,
                                     const openapi::RequestBody* body, const openapi::MediaType* mediaType) const {
  if (auto name = componentName(body)) return sharedDtoQName(*name);
  return moduleDtoQName(group, operation, {}, mediaType->schema(), "RequestDTO");
}

std::string Context::responseDtoQName(const std::string& group, const openapi::Operation* operation,
                                      const openapi::Response* response, const openapi::MediaType* mediaType) const {
  if (auto name = componentName(response)) return sharedDtoQName(*name);
  const auto* responses = operation->responses();
  // The status tells apart the responses of one operation, whose other words may be the same. When
  // no key is found, the name is made without it.
  const auto status = responses != nullptr ? responses->responseKey(response) : std::nullopt;
  return moduleDtoQName(group, operation, status ? *status + " " : std::string(), mediaType->schema(), "ResponseDTO");
}

std::optional<std::string> Context::sharedSchemaQName(const openapi::Schema* schema) const {
  if (auto name = componentName(schema)) return sharedDtoQName(*name);
  return std::nullopt;
}

std::optional<std::string> Context::actionName(const openapi::OperationInfo& info, const std::string& prefix) const {
  auto name = actionNamer_(info);
  if (!name) return std::nullopt;
  // The prefix is joined before the conversion, so that the case of the action's first letter is
  // settled with the prefix in front of it.
  return java::toMethodName(prefix + *name);
}

}  // namespace zarvane::openapi_generator::server_spring
