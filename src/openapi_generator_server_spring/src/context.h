#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "jv/src/pos.h"
#include "openapi/src/operation_iterator.h"
#include "openapi_generator/src/action_namer.h"
#include "openapi_generator/src/issue.h"
#include "openapi_generator_server_spring/src/configuration.h"
#include "openapi_generator_server_spring/src/type_info.h"
#include "template/src/environment.h"

namespace zarvane::code_morph::java {
class SourceFile;
}
namespace zarvane::openapi {
class MediaType;
class Node;
class OpenAPI;
class Parameter;
class RequestBody;
class Response;
class Schema;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator::server_spring {

// (-1, -1) for every node: the position of issues before a run supplies its lookup.
Pos defaultNodePos(const openapi::Node* node);

// What every part of the Spring generator shares: the settings, the document, the
// templates, the issues found, the Java types of the schemas, and the naming rules of the
// generated packages, classes and methods.
class Context {
 public:
  using NodePosFunc = std::function<Pos(const openapi::Node*)>;

  Context();

  const openapi::OpenAPI* openAPI() const { return document_; }
  void setOpenAPI(const openapi::OpenAPI* document) { document_ = document; }
  Configuration& configuration() { return configuration_; }
  const Configuration& configuration() const { return configuration_; }
  ActionNamer& actionNamer() { return actionNamer_; }
  TypeInfoMap& types() { return types_; }
  void setNodePosFunc(NodePosFunc func) { nodePos_ = std::move(func); }

  // The configuration keys, then "action_naming" of the same section.
  void fromJV(const jv::JV& section);

  templating::Template compileTemplate(std::string_view text) const { return environment_.parse(text); }
  std::string renderTemplate(const templating::Template& parsed, const nlohmann::json& data) const;
  void renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                      code_morph::java::SourceFile* file) const;

  // An issue already added at the same place is not added again: the controller and the
  // service methods of one operation meet the same problems, and a node the reader made
  // stands where its ancestor was read.
  void addIssue(IssueSeverity severity, std::string message, const openapi::Node* node);
  const std::vector<Issue>& issues() const { return issues_; }
  // As found in the document read from that file.
  void printIssues(std::string_view file) const { print(issues_, file); }
  bool hasErrors() const;

  const TypeInfo* typeInfo(const openapi::Node* node) const { return types_.find(node); }
  // The object schema each generated record was made from, by qualified name.
  void addRecord(const std::string& qualifiedName, const openapi::Schema* schema) { records_[qualifiedName] = schema; }
  const openapi::Schema* recordSchema(const std::string& qualifiedName) const;

  std::string webRootPackageName() const;
  std::string webModulePackageName(const std::string& group) const;
  std::string domainRootPackageName() const;
  std::string domainSharedPackageName() const;
  std::string domainModulePackageName(const std::string& group) const;

  std::string applicationClassQName() const;
  std::string controllerQName(const std::string& group) const;
  std::string controllerTestQName(const std::string& group) const;
  std::string serviceInterfaceQName(const std::string& group) const;
  std::string serviceClassQName(const std::string& group) const;

  std::string paramDtoQName(const std::string& group, const openapi::Operation* operation,
                            const openapi::Parameter* parameter) const;
  std::string requestDtoQName(const std::string& group, const openapi::Operation* operation,
                              const openapi::RequestBody* body, const openapi::MediaType* mediaType) const;
  std::string responseDtoQName(const std::string& group, const openapi::Operation* operation,
                               const openapi::Response* response, const openapi::MediaType* mediaType) const;
  // The record of a schema under components/schemas, none for any other schema: one that
  // a reference reached under an `x-` member is kept by the components too, but has no key.
  std::optional<std::string> sharedSchemaQName(const openapi::Schema* schema) const;

  // The action name of the operation as a Java method name, prefix first ("handle_"
  // gives handleListPets); none when no naming source yields a name.
  std::optional<std::string> actionName(const openapi::OperationInfo& info, const std::string& prefix = {}) const;

 private:
  // The record of a component: its key as a class name in the shared package, with "DTO"
  // after a name the generated files use for another class (String, List, Service).
  std::string sharedDtoQName(const std::string& componentKey) const;
  // The name of a node kept under the document's components, none elsewhere.
  std::optional<std::string> componentName(const openapi::Node* node) const;
  // The record name made of an operation's words: "{group package}.{Phrase}{suffix}".
  std::string moduleDtoQName(const std::string& group, const openapi::Operation* operation,
                             const std::string& middle, const openapi::Schema* schema,
                             std::string_view suffix) const;

  const openapi::OpenAPI* document_ = nullptr;
  Configuration configuration_;
  templating::Environment environment_;
  std::vector<Issue> issues_;
  std::set<std::tuple<IssueSeverity, std::string, std::int32_t, std::int32_t>> issueKeys_;
  TypeInfoMap types_;
  NodePosFunc nodePos_ = defaultNodePos;
  ActionNamer actionNamer_;
  std::map<std::string, const openapi::Schema*> records_;
};

}  // namespace zarvane::openapi_generator::server_spring
