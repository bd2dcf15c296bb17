#include "openapi_diff/src/context.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/node.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reference.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context_impl.h"
#include "openapi_diff/src/reports/report.h"
#include "openapi_diff/tests/delivered_changes.h"

namespace zarvane::openapi_diff {
namespace {

using openapi::Node;
using openapi::NodeType;

// A walk driven by hand: rules from a document, every change it delivers collected.
struct Walk {
  explicit Walk(std::string_view rules) {
    const auto doc = jv::readString(rules, FileFormat::YAML);
    configuration.fromJV(doc->root());
  }
  // Each delivered change as "type severity key-or-index".
  std::vector<std::string> delivered() const {
    std::vector<std::string> lines;
    for (const Change& change : report.changes) {
      std::string line = changeTypeToString(change.type) + " " + severityToString(change.severity);
      if (!change.key.empty()) line += " " + change.key;
      if (change.index != noIndex) line += " " + std::to_string(change.index);
      lines.push_back(line);
    }
    return lines;
  }

  Configuration configuration;
  DeliveredChanges report;
  Context context{configuration, &report};
};

const Node sourceSchema(nullptr, NodeType::Schema);
const Node destSchema(nullptr, NodeType::Schema);
const Node sourcePath(nullptr, NodeType::PathItem);
const Node destPath(nullptr, NodeType::PathItem);

TEST(WalkContext, AnEqualNodeLeavesNoTrace) {
  Walk walk("extends: [recommended]\n");
  {
    auto entry = walk.context.enterScope(&sourcePath, &destPath, ConfigKey::Paths, "/pets");
    walk.context.emitSelf(&sourcePath, &destPath);
  }
  walk.context.finish();
  EXPECT_TRUE(walk.delivered().empty());
}

TEST(WalkContext, AnAddedEnumValueFoldsUnderItsNestedSchema) {
  Walk walk("extends: [recommended]\n");
  {
    auto schema = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::ComponentsSchemas, "Pet");
    walk.context.emitSelf(&sourceSchema, &destSchema);
    auto entry = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::SchemaEnum, std::size_t{2});
    walk.context.maybeEmitPropertyAdd(ConfigKey::SchemaEnum, &destSchema, std::optional<std::string>("cat"));
  }
  walk.context.finish();
  // A component of its own: what an added value weighs is told where a request or response uses it.
  EXPECT_EQ(walk.delivered(),
            (std::vector<std::string>{"key_modified non-breaking Pet", "element_added non-breaking 2"}));
  EXPECT_EQ(walk.report.changes.front().node, &destSchema);
}

TEST(WalkContext, ASchemaIsWeighedByTheSideOfTheExchangeItIsIn) {
  Walk walk("extends: [recommended]\n");
  for (const ConfigKey side : {ConfigKey::OperationRequestBody, ConfigKey::OperationResponses}) {
    auto operation = walk.context.enterScope(&sourcePath, &destPath, ConfigKey::PathItemOperations, "get");
    walk.context.emitSelf(&sourcePath, &destPath);
    auto part = walk.context.enterScope(&sourceSchema, &destSchema, side);
    walk.context.emitSelf(&sourceSchema, &destSchema);
    auto schema = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::MediaTypeSchema);
    walk.context.emitSelf(&sourceSchema, &destSchema);
    auto entry = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::SchemaEnum, std::size_t{2});
    walk.context.maybeEmitPropertyAdd(ConfigKey::SchemaEnum, &destSchema, std::optional<std::string>("cat"));
  }
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), (std::vector<std::string>{
                                  "key_modified non-breaking get", "property_modified non-breaking",
                                  "property_modified non-breaking", "element_added non-breaking 2",
                                  "key_modified breaking get", "property_modified breaking",
                                  "property_modified breaking", "element_added breaking 2"}));
}

TEST(WalkContext, EntriesWithoutAnOwnChangeFoldIntoOne) {
  struct Case {
    const char* name;
    bool keyed;
    std::vector<ChangeType> recorded;
    std::string expected;
  };
  using enum ChangeType;
  for (const auto& c : std::vector<Case>{
           {"added and removed under a key", true, {PropertyAdded, PropertyRemoved}, "key_modified breaking /a"},
           {"added and removed under an index", false, {PropertyAdded, PropertyRemoved}, "element_modified breaking 0"},
           {"only additions", true, {PropertyAdded, PropertyAdded}, "key_added breaking /a"},
           {"only removals", false, {PropertyRemoved}, "element_removed breaking 0"},
       }) {
    SCOPED_TRACE(c.name);
    // The first observation of an entry is classified with the item options of its key.
    Walk walk("rules:\n  schema:\n    enum: breaking\n");
    {
      auto entry = c.keyed ? walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::SchemaEnum, "/a")
                           : walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::SchemaEnum, std::size_t{0});
      for (ChangeType type : c.recorded) {
        const std::optional<std::string> value("v");
        if (type == PropertyAdded) walk.context.maybeEmitPropertyAdd(ConfigKey::SchemaEnum, &destSchema, value);
        if (type == PropertyRemoved) walk.context.maybeEmitPropertyRemove(ConfigKey::SchemaEnum, &sourceSchema, value);
      }
    }
    walk.context.finish();
    EXPECT_EQ(walk.delivered(), std::vector<std::string>{c.expected});
  }
}

TEST(WalkContext, AScopeAroundAWholeListPassesItsChangesThrough) {
  Walk walk("rules:\n  schema:\n    title: non_breaking\n    description: breaking\n");
  {
    auto list = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::SchemaAllOf);
    walk.context.maybeEmitPropertyModify(ConfigKey::SchemaTitle, &destSchema, std::string("a"), std::string("b"));
    walk.context.maybeEmitPropertyModify(ConfigKey::SchemaDescription, &destSchema, std::string("a"),
                                         std::string("b"));
  }
  walk.context.finish();
  // The first observation of a scope is classified with the item options (none here).
  EXPECT_EQ(walk.delivered(),
            (std::vector<std::string>{"property_modified none", "property_modified breaking"}));
}

// Changes are listed once in a group however often they are reached: told apart by the place
// they are printed at, or, placed nowhere (no document read), by the node they are about.
TEST(WalkContext, ChangesPlacedNowhereAreToldApartByTheirNodes) {
  Walk walk("extends: [recommended]\n");
  const Node otherSchema(nullptr, NodeType::Schema);
  {
    auto schema = walk.context.enterScope(&sourceSchema, &destSchema, ConfigKey::ComponentsSchemas, "Pet");
    walk.context.emitSelf(&sourceSchema, &destSchema);
    for (const Node* node : {&destSchema, &otherSchema, &destSchema}) {
      walk.context.maybeEmitPropertyRemove(ConfigKey::SchemaMaxLength, node, std::optional<std::size_t>(8));
    }
  }
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), (std::vector<std::string>{"key_modified non-breaking Pet",
                                                        "property_removed non-breaking",
                                                        "property_removed non-breaking"}));
}

TEST(WalkContext, EveryRuleNoneDropsAllButExtensions) {
  Walk walk("{}\n");
  walk.context.maybeEmitPropertyModify(ConfigKey::InfoTitle, nullptr, std::string("a"), std::string("b"));
  {
    auto path = walk.context.enterScope(&sourcePath, &destPath, ConfigKey::Paths, "/pets");
    walk.context.emitSelf(&sourcePath, &destPath);
    walk.context.maybeEmitPropertyModify(ConfigKey::PathItemSummary, &destPath, std::string("a"), std::string("b"));
  }
  walk.context.emitExtensionAdded(&destPath, "x-team");
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), std::vector<std::string>{"extension_added none x-team"});
}

TEST(WalkContext, ABooleanPropertyIsClassifiedByItsNewValue) {
  Walk walk("extends: [recommended]\nrules: {operation: {deprecated: {modify: {if: true, then: breaking, "
            "else: non_breaking}}}}\n");
  for (bool deprecated : {true, false}) {
    auto operation = walk.context.enterScope(&sourcePath, &destPath, ConfigKey::PathItemOperations, "get");
    walk.context.emitSelf(&sourcePath, &destPath);
    walk.context.maybeEmitPropertyModify(ConfigKey::OperationDeprecated, &destPath, !deprecated, deprecated);
  }
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), (std::vector<std::string>{"key_modified breaking get", "property_modified breaking",
                                                        "key_modified non-breaking get",
                                                        "property_modified non-breaking"}));
}

TEST(WalkContext, PositionsComeFromTheDocumentTheChangeIsAbout) {
  constexpr std::string_view paths = "paths:\n  /pets:\n    summary: s\n    x-team: a\n";
  const auto source =
      openapi::readFromString("openapi: 3.1.0\ninfo: {title: t, version: '1'}\n" + std::string(paths), FileFormat::YAML);
  const auto destination = openapi::readFromString(
      "openapi: 3.1.0\ninfo:\n  title: t\n  version: '1'\n" + std::string(paths), FileFormat::YAML);
  const Node* before = source->findNode("/paths/~1pets");
  const Node* after = destination->findNode("/paths/~1pets");
  ASSERT_NE(before, nullptr);
  Walk walk("rules:\n  paths: breaking\n  pathItem:\n    summary: breaking\n  defaults:\n    extensions: breaking\n");
  walk.context.setSource(source.get());
  walk.context.setDest(destination.get());
  {
    auto path = walk.context.enterScope(before, after, ConfigKey::Paths, "/pets");
    walk.context.emitSelf(before, after);
    walk.context.maybeEmitPropertyRemove(ConfigKey::PathItemSummary, before, std::string("s"));
  }
  // The extension of a node that only the source has is placed in the source.
  walk.context.emitExtensionRemoved(before, "x-team");
  walk.context.finish();
  ASSERT_EQ(walk.report.changes.size(), 3u);
  // The path item's own change is placed in the destination; its removed summary and
  // extension in the source, each at its own member rather than at the path item.
  EXPECT_EQ(walk.report.changes[0].position, (Pos{7, 5}));
  EXPECT_FALSE(walk.report.changes[0].inSource);
  EXPECT_EQ(walk.report.changes[1].position, (Pos{5, 14}));
  EXPECT_TRUE(walk.report.changes[1].inSource);
  EXPECT_EQ(walk.report.changes[2].position, (Pos{6, 13}));
  EXPECT_TRUE(walk.report.changes[2].inSource);
}

// A pretend comparison of a shared schema whose description changed: runs counts the times
// its body runs; a nested call meets the pair again, as a self-reference would.
struct SharedSchemaWalk : Walk {
  SharedSchemaWalk() : Walk("extends: [recommended]\n") {}
  void compare(const std::string& name, int depth) {
    auto entry = context.enterScope(nullptr, nullptr, ConfigKey::ComponentsSchemas, name);
    context.emitSelf(&sourceShared, &destShared);
    auto memo = context.comparePairOnce(&sourceShared, &destShared);
    if (memo.settled()) return;
    ++runs;
    context.maybeEmitPropertyModify(ConfigKey::SchemaDescription, &destShared, std::optional<std::string>("a"),
                                    std::optional<std::string>("b"));
    if (depth > 0) compare(name + "/self", depth - 1);
  }
  int runs = 0;
  // Shared: references lead to them.
  Node sourceShared{nullptr, NodeType::Schema};
  Node destShared{nullptr, NodeType::Schema};
  std::unique_ptr<openapi::Reference> toSource = sourceShared.addReference(nullptr);
  std::unique_ptr<openapi::Reference> toDest = destShared.addReference(nullptr);
};

TEST(WalkContext, ASharedPairIsComparedOnceAndItsChangesGivenAgain) {
  SharedSchemaWalk walk;
  walk.compare("a", 1);
  walk.compare("b", 1);
  walk.context.finish();
  EXPECT_EQ(walk.runs, 1);
  // The cut self-reference records nothing; the second name gets the first one's changes.
  EXPECT_EQ(walk.delivered(), (std::vector<std::string>{"key_modified non-functional a", "property_modified non-functional",
                                                        "key_modified non-functional b", "property_modified non-functional"}));
}

// A pretend comparison of schemas that each reference all the others, each with a changed
// description, on the context's own state: a schema compared under another one meets a pair
// in progress further up, so its result is dropped when that pair ends, and compared again
// when the walk enters at it. The paths through the web grow far faster than the schemas;
// each schema's entry lists what it reaches once, whichever paths lead there.
struct ReferenceWebWalk {
  ReferenceWebWalk(std::size_t schemas, Report& report) : schemas(schemas), impl(configuration, &report) {
    const auto rules = jv::readString("extends: [recommended]\n", FileFormat::YAML);
    configuration.fromJV(rules->root());
    for (std::size_t at = 0; at < schemas; ++at) {
      source.emplace_back(nullptr, NodeType::Schema);
      destination.emplace_back(nullptr, NodeType::Schema);
    }
  }
  void compareEach() {
    for (std::size_t at = 0; at < schemas; ++at) compare(at);
    ASSERT_FALSE(impl.failure);
  }
  void compare(std::size_t at) {
    impl.pushScope(Scope(nullptr, nullptr, ConfigKey::ComponentsSchemas, "S" + std::to_string(at)));
    const ContextScopeGuard entry(&impl);
    impl.selfChange(&source[at], &destination[at]);
    const NodePair pair{&source[at], &destination[at], Side::Any};
    const PairMemoGuard memo(&impl, pair.source, pair.destination, pair.side, impl.settlePair(pair));
    if (memo.settled()) return;
    ++runs;
    impl.propertyChange(&destination[at], ChangeType::PropertyModified, ConfigKey::SchemaDescription);
    for (std::size_t next = 0; next < schemas; ++next) {
      if (next != at) compare(next);
    }
  }

  std::size_t schemas;
  Configuration configuration;
  std::deque<Node> source;
  std::deque<Node> destination;
  ContextImpl impl;
  std::size_t runs = 0;
};

TEST(WalkContext, KeptChangesGrowWithTheComparisonsNotWithThePathsThroughAWeb) {
  for (const std::size_t schemas : {4, 5, 6}) {
    SCOPED_TRACE(schemas);
    DetailedReport report;
    ReferenceWebWalk walk(schemas, report);
    walk.compareEach();
    // Results were dropped and made again, and only the pairs' own entries stay in the memo.
    EXPECT_GT(walk.runs, schemas);
    EXPECT_EQ(walk.impl.pairResults.size(), schemas);
    // Each comparison keeps its description and, for each other schema, its entry and one
    // change standing for that schema's result, however many changes that result holds.
    EXPECT_LE(walk.impl.keptChanges.size(), walk.runs * (1 + 2 * (schemas - 1)));
    EXPECT_LE(report.changes.size(), schemas * walk.impl.keptChanges.size());
  }
}

TEST(WalkContext, AStatusReportCountsWhatTheDetailedReportLists) {
  // The web, then an entry that meets one change twice, as the changes of a schema given
  // again under two references to it are met: listed once, and counted once.
  const auto walk = [](Report& report) {
    ReferenceWebWalk web(5, report);
    web.compareEach();
    web.impl.pushScope(Scope(nullptr, nullptr, ConfigKey::ComponentsSchemas, "Twice"));
    const ContextScopeGuard entry(&web.impl);
    web.impl.selfChange(&web.source[0], &web.destination[0]);
    for (int met = 0; met < 2; ++met) {
      web.impl.propertyChange(&web.destination[0], ChangeType::PropertyModified, ConfigKey::SchemaDescription);
    }
  };
  DetailedReport webOnly;
  ReferenceWebWalk(5, webOnly).compareEach();
  DetailedReport detailed;
  walk(detailed);
  EXPECT_EQ(detailed.changes.size(), webOnly.changes.size() + 2);
  StatusReport status;
  walk(status);
  EXPECT_EQ(status.counts, detailed.counts);
  EXPECT_EQ(status.maxSeverity, detailed.maxSeverity);
  EXPECT_EQ(status.count(), detailed.changes.size());
}

// A report that fails, as a full disk or a broken pipe would make it.
class FailingReport : public DetailedReport {
 public:
  void add(const Change&) override { throw std::runtime_error("report failed"); }
};

TEST(WalkContext, AFailureClosingAScopeEndsTheWalkWithAnError) {
  Configuration configuration;
  const auto rules = jv::readString("rules:\n  paths: breaking\n", FileFormat::YAML);
  configuration.fromJV(rules->root());
  FailingReport report;
  Context context(configuration, &report);
  {
    auto path = context.enterScope(&sourcePath, &destPath, ConfigKey::Paths, "/pets");
    context.maybeEmitPropertyAdd(ConfigKey::PathItemSummary, &destPath, std::string("s"));
  }
  EXPECT_THROW(context.finish(), std::runtime_error);
  // The failed scope is gone: the next walk step starts from a sound stack.
  context.finish();
}

}  // namespace
}  // namespace zarvane::openapi_diff
