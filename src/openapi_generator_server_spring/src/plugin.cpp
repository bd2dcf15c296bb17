#include "openapi_generator_server_spring/src/plugin.h"

#include <fmt/format.h>

#include <iterator>
#include <stdexcept>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/operation.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/operation_grouper.h"
#include "openapi_generator_server_spring/src/app_class.h"
#include "openapi_generator_server_spring/src/controller.h"
#include "openapi_generator_server_spring/src/controller_test.h"
#include "openapi_generator_server_spring/src/plugin_impl.h"
#include "openapi_generator_server_spring/src/schema_collector.h"
#include "openapi_generator_server_spring/src/service_class.h"

namespace zarvane::openapi_generator::server_spring {

Plugin::Plugin(openapi_generator::Context& context)
    : openapi_generator::Plugin(context), impl(std::make_unique<PluginImpl>()) {
  // The package name option stays empty unless the command line gives one: the package is
  // the command line's, else the configuration's, else the configuration's default.
  setPackageVersion("0.1.0");
}

Plugin::~Plugin() = default;

void Plugin::setConfig(const jv::JV* config) {
  if (const jv::JV* section = config != nullptr ? config->find("/commands/generate/server_spring") : nullptr)
    impl->context.fromJV(*section);
  // A configuration file written for other commands, or a section that leaves grouping or
  // naming out, still generates.
  keepGroupingAndNamingDefaults();
}

void Plugin::setDefaultConfig() {
  Configuration& configuration = impl->context.configuration();
  if (!packageName().empty()) configuration.setPackageName(packageName());
  configuration.setPackageVersion(packageVersion());
  keepGroupingAndNamingDefaults();
}

void Plugin::keepGroupingAndNamingDefaults() {
  Configuration& configuration = impl->context.configuration();
  if (configuration.controllerGroupCriteria().empty()) {
    configuration.setControllerGroupCriterium(GroupingCriterium::Tag);
    configuration.ungroupedGroup = "default";
  }
  // Every operation is named after its operationId, and after its method and path when it
  // has none.
  ActionNamer& namer = impl->context.actionNamer();
  if (namer.sources().empty()) {
    namer.setSource(ActionNameSource::Id);
    namer.addSource(ActionNameSource::Url);
  }
}

void Plugin::configureSelf() {
  impl->project.setFileSystem(&context.fs());
  impl->project.setPath(outputPath());
  impl->context.setOpenAPI(document);
  if (!packageName().empty()) impl->context.configuration().setPackageName(packageName());
  impl->context.configuration().setPackageVersion(packageVersion());
  impl->context.setNodePosFunc([nodePos = context.nodePos](const openapi::Node* node) { return nodePos(node, {}); });
}

void Plugin::configureParts() {
  Context& shared = impl->context;
  const Configuration& configuration = shared.configuration();
  OperationGrouper grouper;
  grouper.skipDeprecated = configuration.skipDeprecatedOperations;
  grouper.skipDisabled = configuration.skipDisabledOperations;
  for (GroupingCriterium criterium : configuration.controllerGroupCriteria()) grouper.addCriterium(criterium);
  grouper.run(document);
  // Left out with a warning: Spring would even read a "?" in the path as any one character.
  for (const openapi::OperationInfo& info : takeOutUnreachable(grouper)) {
    shared.addIssue(IssueSeverity::Warning, unreachableOperationMessage(info), info.operation);
  }
  if (configuration.ungroupedGroup && !grouper.ungrouped.empty()) {
    std::vector<openapi::OperationInfo>& group = grouper.groups[*configuration.ungroupedGroup];
    group.insert(group.end(), grouper.ungrouped.begin(), grouper.ungrouped.end());
    grouper.ungrouped.clear();
  }
  for (const openapi::OperationInfo& info : grouper.ungrouped) {
    shared.addIssue(IssueSeverity::Error,
                    fmt::format("Operation {} '{}' could not be grouped", openapi::operationMethodToString(info.method),
                                info.path),
                    info.operation);
  }

  parts.push_back(std::make_unique<AppClass>(&shared, impl->project.addSourceFileFromQName(shared.applicationClassQName())));
  for (const auto& [group, operations] : grouper.groups) {
    // The url criterion on "/", or an empty controller name, leaves nothing to name the
    // classes after.
    if (group.empty()) {
      shared.addIssue(IssueSeverity::Fatal, "Group '' has no name for its Java classes", operations.front().operation);
      continue;
    }
    const std::string interfaceName = shared.serviceInterfaceQName(group);
    // Group names that differ only in what Java names drop ("pets", "Pets") meet in one set
    // of classes.
    if (impl->project.hasSourceClass(interfaceName)) {
      shared.addIssue(IssueSeverity::Fatal,
                      fmt::format("Group '{}' meets another group in the Java class {}", group, interfaceName),
                      operations.front().operation);
      continue;
    }
    auto serviceInterface = std::make_unique<ServiceInterface>(
        &shared, impl->project.addSourceFileFromQName(interfaceName), operations, interfaceName);
    const ServiceInterface* interfacePart = serviceInterface.get();
    parts.push_back(std::move(serviceInterface));
    if (configuration.generateServiceClasses) {
      const std::string className = shared.serviceClassQName(group);
      parts.push_back(std::make_unique<ServiceClass>(&shared, impl->project.addSourceFileFromQName(className),
                                                     operations, className, interfacePart));
    }
    const std::string controllerName = shared.controllerQName(group);
    parts.push_back(std::make_unique<Controller>(&shared, impl->project.addSourceFileFromQName(controllerName),
                                                 operations, controllerName, interfaceName));
    if (configuration.generateControllerTests) {
      const std::string testName = shared.controllerTestQName(group);
      parts.push_back(std::make_unique<ControllerTest>(&shared, impl->project.addTestFileFromQName(testName),
                                                       operations, testName));
    }
    SchemaVisitorHandler collector(*impl, parts, group);
    openapi::NodeVisitor visitor(collector);
    for (const openapi::OperationInfo& info : operations) visitor.visit(info.operation);
  }
}

const std::vector<Issue>& Plugin::issues() const { return impl->context.issues(); }

void Plugin::generateCode() {
  if (impl->context.hasErrors()) {
    impl->context.printIssues(context.inputPath());
    throw std::runtime_error("The Spring project was not generated: the document has errors listed above.");
  }
  openapi_generator::Plugin::generateCode();
  impl->project.save();
  // What was left out or bound differently than the document says is told, on standard error.
  if (!impl->context.issues().empty()) impl->context.printIssues(context.inputPath());
}

}  // namespace zarvane::openapi_generator::server_spring
