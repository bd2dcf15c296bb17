/*
 * Feeds short YAML rules documents to a Configuration and checks the DiffOption that comes out for
 * a key, a side, a kind of change, a new value or a direction. The path is the same throughout:
 * text is parsed into a jv document, its root is loaded into the configuration, a rule is taken by
 * property or extension name, and the rule picks one option. One group of tests pins down the
 * embedded recommended set, the other how a user's document overrides it and how errors are
 * located. A jv::JVError points at a node inside the parsed document, so tests that look at the
 * node keep that document alive themselves.
 */
#include "openapi_diff/src/configuration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_diff {
namespace {

using enum DiffOption;
using Field = NodeDiffConfig::Field;

// Loads one document on top of what the configuration already holds, so a second call adds to the
// first. The parsed document is local: callers query the configuration after it is gone, and an
// error that escapes from here carries a node that must no longer be read.
void apply(Configuration& configuration, std::string_view yaml) {
  const auto doc = jv::readString(yaml, FileFormat::YAML);
  configuration.fromJV(doc->root());
}

// Builds a fresh configuration on every call, so overrides made by a test cannot affect the values
// it compares with. No side is passed, which gives the rule that applies outside requests and
// responses.
NodeDiffConfig recommended(ConfigKey key) {
  Configuration configuration;
  apply(configuration, "extends: [recommended]\n");
  return configuration.forNodeProperty(key);
}

// The rule written as its twelve options, in field order.
std::vector<DiffOption> optionsOf(NodeDiffConfig rule) {
  // Relies on Field numbering its values from 0 to 11 in the order of the expected lists.
  // Inserting or moving a field shifts the positions, and those lists have to change with it.
  std::vector<DiffOption> options;
  for (int field = 0; field < 12; ++field) options.push_back(rule.get(static_cast<Field>(field)));
  return options;
}

TEST(RecommendedRules, EveryMemberIsKnownAndEveryWordValid) {
  // Reading the embedded document as a whole raises on any invalid word; every member it
  // holds must also name a section or a key, or it would silently be ignored.
  const auto doc = recommendedConfig();
  // Loading is itself a check: an exception from fromJV fails the test before the member names are
  // looked at.
  Configuration configuration;
  configuration.fromJV(doc->root());
  const jv::JV* rules = doc->root()->property("rules");
  ASSERT_NE(rules, nullptr);
  // An ASSERT inside this lambda returns only from the lambda, so the test goes on with the next
  // group of sections.
  const auto checkSections = [](const jv::JV& sectionsOf) {
    for (const auto& [sectionName, value] : sectionsOf.object()) {
      // These two members are not sections of keys. The content of sides is checked by separate
      // calls below, as each side holds sections of its own.
      if (sectionName == "defaults" || sectionName == "sides") continue;
      // Held in a local so that the begin and end used by the search belong to the same object.
      const auto sections = configSections();
      const auto section = std::find_if(sections.begin(), sections.end(),
                                        [&](const ConfigSection& s) { return s.name == sectionName; });
      ASSERT_NE(section, sections.end()) << sectionName;
      // There are member names to look up only if the section is an object and its keys have
      // names. A section set by a single word, or one whose first key has an empty member, is done
      // once its own name is found.
      if (value->type() != jv::JV::Type::Object || configKeyInfo(ConfigKey(section->first)).member.empty()) continue;
      for (const auto& [member, unused] : value->object()) {
        bool known = false;
        // The keys of a section are the half-open range from first up to, but not including, last.
        // A member is known as soon as one key in that range carries its name.
        for (int key = section->first; key < section->last; ++key) known |= configKeyInfo(ConfigKey(key)).member == member;
        EXPECT_TRUE(known) << sectionName << "." << member;
      }
    }
  };
  checkSections(*rules);
  const jv::JV* sides = rules->property("sides");
  ASSERT_NE(sides, nullptr);
  for (const char* side : {"request", "response"}) {
    SCOPED_TRACE(side);
    ASSERT_NE(sides->property(side), nullptr);
    checkSections(*sides->property(side));
  }
}

// Compares two independent readings of the same rules, so a mistake in our YAML reader or embedded
// text that differs from the resource file shows up as a difference.
TEST(RecommendedRules, EmbeddedTextReadsAsIndependentReadersReadIt) {
  // PyYAML reads the resource file, Python's json what our reader made of the embedded text.
  const std::filesystem::path root = std::filesystem::path(ZARVANE_TEST_DATA) / "../../..";
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  const std::filesystem::path written =
      std::filesystem::temp_directory_path() / ("zarvane_recommended_rules_" + std::to_string(::getpid()) + ".json");
  jv::writeFile(*recommendedConfig(), written);
  // The paths are put in single quotes so that the shell keeps one with spaces as a single
  // argument.
  const std::string command = "/usr/bin/python3 '" + (root / "scripts/compare_documents.py").string() + "' '" +
                              (root / "src/openapi_diff/resources/recommended.yaml").string() + "' '" +
                              written.string() + "'";
  // The script prints the first difference it finds.
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Reached after a mismatch too, because EXPECT_EQ above records the failure and carries on.
  std::filesystem::remove(written);
}

// Positions count from 0. For Paths, 3 to 5 hold NonBreaking for an added item, Breaking for a
// removed one and Nested for a modified one. SchemaReadOnly has NonFunctional at 2 and again at 10
// and 11, the conditional pair for a modification, so the answer is the same whatever the new
// value is.
TEST(RecommendedRules, GiveTheDocumentedOptions) {
  struct Case {
    ConfigKey key;
    std::vector<DiffOption> options;  // added .. modifiedItem, then the six conditional options
  };
  for (const auto& c : std::initializer_list<Case>{
           // Deprecation tells clients to move on; it breaks none of them.
           {ConfigKey::OperationDeprecated,
            {NonBreaking, NonBreaking, NonBreaking, None, None, None, NonBreaking, NonBreaking, NonBreaking,
             NonBreaking, NonBreaking, NonBreaking}},
           {ConfigKey::RequestBodyRequired,
            {NonBreaking, Breaking, NonBreaking, None, None, None, Breaking, NonBreaking, Breaking, Breaking,
             Breaking, NonBreaking}},
           {ConfigKey::Paths, {None, None, None, NonBreaking, Breaking, Nested, None, None, None, None, None, None}},
           // Outside any request or response, as in a component no operation uses.
           {ConfigKey::SchemaEnum,
            {None, None, None, NonBreaking, NonBreaking, None, None, None, None, None, None, None}},
           {ConfigKey::ServerVariableEnum,
            {None, None, None, NonBreaking, Breaking, None, None, None, None, None, None, None}},
           {ConfigKey::OpenapiSpecVersion,
            {None, None, Breaking, None, None, None, None, None, None, None, Breaking, Breaking}},
           {ConfigKey::InfoVersion, std::vector<DiffOption>(12, None)},
           {ConfigKey::SchemaReadOnly,
            {None, None, NonFunctional, None, None, None, None, None, None, None, NonFunctional, NonFunctional}},
       }) {
    SCOPED_TRACE(configKeyToPropertyName(c.key));
    EXPECT_EQ(optionsOf(recommended(c.key)), c.options);
  }
}

TEST(RecommendedRules, WeighASchemaByTheSideThatReadsItAndTheWayItMoved) {
  Configuration configuration;
  apply(configuration, "extends: [recommended]\n");
  // Passes no new value, so the results depend on side, kind of change and direction alone. A case
  // that names no direction is asked with Unknown.
  const auto option = [&](ConfigKey key, Side side, ChangeType type, Direction direction = Direction::Unknown) {
    return configuration.forNodeProperty(key, side).forType(type, std::nullopt, direction);
  };
  using enum ChangeType;
  // A request enum lists what clients may send: one more value harms nobody, while a removed one
  // rejects requests that used to pass. In a response the client is the reader, so the two results
  // swap: a new value may be one it cannot handle.
  EXPECT_EQ(option(ConfigKey::SchemaEnum, Side::Request, ElementAdded), NonBreaking);
  EXPECT_EQ(option(ConfigKey::SchemaEnum, Side::Request, ElementRemoved), Breaking);
  EXPECT_EQ(option(ConfigKey::SchemaEnum, Side::Response, ElementAdded), Breaking);
  EXPECT_EQ(option(ConfigKey::SchemaEnum, Side::Response, ElementRemoved), NonBreaking);
  // Narrowing a request limit, say from 20 to 10, refuses strings that were accepted before. In a
  // response it is widening that breaks, as clients may receive longer strings than they were
  // built for.
  EXPECT_EQ(option(ConfigKey::SchemaMaxLength, Side::Request, PropertyModified, Direction::Narrowing), Breaking);
  EXPECT_EQ(option(ConfigKey::SchemaMaxLength, Side::Request, PropertyModified, Direction::Widening), NonBreaking);
  EXPECT_EQ(option(ConfigKey::SchemaMaxLength, Side::Response, PropertyModified, Direction::Widening), Breaking);
  // A limit added to a response can only shrink what clients receive, so it counts like narrowing.
  EXPECT_EQ(option(ConfigKey::SchemaMaxLength, Side::Response, PropertyAdded), NonBreaking);
  // Asked without a direction, a changed pattern is weighed as Breaking.
  EXPECT_EQ(option(ConfigKey::SchemaPattern, Side::Response, PropertyModified), Breaking);
  // Keys the sides do not mention weigh the same on every side.
  EXPECT_EQ(option(ConfigKey::ParameterName, Side::Request, PropertyModified), Breaking);
  EXPECT_EQ(option(ConfigKey::ParameterName, Side::Response, PropertyModified), Breaking);
}

TEST(RulesDocument, AnOlderDocumentMeansTheSameOnEverySideAndInEveryDirection) {
  Configuration configuration;
  // Neither entry mentions a side or direction, yet both must replace the extended rules that do.
  // The recommended set gives NonBreaking for a widened request maxLength; if that survived the
  // override, the request and widening case below would fail.
  apply(configuration, "extends: [recommended]\nrules:\n  schema:\n    maxLength: breaking\n"
                       "    minLength: {modify: non_functional}\n");
  // Three sides times three directions gives nine combinations, all expected to answer alike.
  for (const Side side : {Side::Any, Side::Request, Side::Response}) {
    for (const Direction direction : {Direction::Unknown, Direction::Narrowing, Direction::Widening}) {
      const auto option = [&](ConfigKey key) {
        return configuration.forNodeProperty(key, side).forType(ChangeType::PropertyModified, std::nullopt, direction);
      };
      EXPECT_EQ(option(ConfigKey::SchemaMaxLength), Breaking);
      EXPECT_EQ(option(ConfigKey::SchemaMinLength), NonFunctional);
    }
  }
  // A side's own rules stay its own.
  apply(configuration, "rules:\n  sides:\n    response:\n      schema:\n"
                       "        maxLength: {narrow: none, widen: breaking}\n");
  // Asks about the same narrowing change on different sides, after the second document has been
  // loaded over the first.
  const auto narrowed = [&](Side side) {
    return configuration.forNodeProperty(ConfigKey::SchemaMaxLength, side)
        .forType(ChangeType::PropertyModified, std::nullopt, Direction::Narrowing);
  };
  EXPECT_EQ(narrowed(Side::Response), None);
  // Still Breaking from the first document: the later one names only the response side, and
  // loading it does not reset the rest.
  EXPECT_EQ(narrowed(Side::Request), Breaking);
}

TEST(RecommendedRules, ExtensionsAreNonFunctionalEverywhere) {
  Configuration configuration;
  apply(configuration, "extends: [recommended]\n");
  const NodeDiffConfig rule = configuration.forNodeExtension(openapi::NodeType::PathParameter, "x-anything");
  EXPECT_EQ(rule.forType(ChangeType::ExtensionAdded), NonFunctional);
  EXPECT_EQ(rule.forType(ChangeType::PropertyModified, true), NonFunctional);
  // An extension rule covers extensions being added or changed; for a map key being added it stays
  // at None.
  EXPECT_EQ(rule.forType(ChangeType::KeyAdded), None);
}

TEST(RulesDocument, OwnRulesOverrideTheExtendedSet) {
  Configuration configuration;
  // Overrides at three depths: one leaf of a section, a whole section given as a single word, and
  // a leaf that can only be modified.
  apply(configuration, "extends: [recommended]\nrules:\n  info:\n    title: none\n"
                       "  paths: breaking\n  schema:\n    readOnly: breaking\n");
  EXPECT_EQ(configuration.forNodeProperty(ConfigKey::InfoTitle).forType(ChangeType::PropertyModified), None);
  // Setting title alone leaves its neighbours in the info section at their recommended options.
  EXPECT_EQ(configuration.forNodeProperty(ConfigKey::InfoTermsOfService).forType(ChangeType::PropertyModified),
            Breaking);
  // The single word replaces NonBreaking, Breaking and Nested in the three item positions. The
  // other nine stay None, since the word fills only the options that the key uses.
  EXPECT_EQ(optionsOf(configuration.forNodeProperty(ConfigKey::Paths)),
            (std::vector<DiffOption>{None, None, None, Breaking, Breaking, Breaking, None, None, None, None, None,
                                     None}));
  const NodeDiffConfig readOnly = configuration.forNodeProperty(ConfigKey::SchemaReadOnly);
  // The word must also reach the conditional options, because a query with a new value reads
  // those.
  EXPECT_EQ(readOnly.forType(ChangeType::PropertyModified, true), Breaking);
  // The same word leaves adding the property at None, as this key is weighed only when modified.
  EXPECT_EQ(readOnly.forType(ChangeType::PropertyAdded), None);
}

// A misspelt key would leave its rules out, and a diff that reports nothing passes: each
// level knows its keys.
TEST(RulesDocument, UnknownKeysAreRefusedAtTheirPlace) {
  // The pointer leads to the misspelt or misplaced key itself, not to the object around it. The
  // last case uses a name that is valid in a section directly under rules, but not in a section
  // under a side.
  struct Case {
    std::string_view rules, pointer;
  };
  for (auto [rules, pointer] : std::initializer_list<Case>{
           {"extnds: [recommended]\n", "/extnds"},
           {"rules:\n  operations: breaking\n", "/rules/operations"},
           {"rules:\n  schema:\n    titel: breaking\n", "/rules/schema/titel"},
           {"rules:\n  defaults: {extension: none}\n", "/rules/defaults/extension"},
           {"rules:\n  sides: {requests: {}}\n", "/rules/sides/requests"},
           {"rules:\n  sides: {request: {schema: {extensions: none}}}\n", "/rules/sides/request/schema/extensions"},
       }) {
    SCOPED_TRACE(rules);
    Configuration configuration;
    // Parsed here and not through apply, because the catch block reads error.node, which lives in
    // this document.
    const auto doc = jv::readString(rules, FileFormat::YAML);
    try {
      configuration.fromJV(doc->root());
      // Reached only if the load accepted the unknown key.
      ADD_FAILURE() << "taken";
    } catch (const jv::JVError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("Unknown key '"));
      // Ends the whole test when the node is null, as the next line dereferences it.
      ASSERT_NE(error.node, nullptr);
      EXPECT_EQ(error.node->pointer(), pointer);
    }
  }
}

// A property that can only be modified takes the object every leaf takes, {modify: ...}, and
// {modified: ...} as rules documents of earlier versions wrote it; the modify member wins
// over modified, and members for adding or removing change nothing.
TEST(RulesDocument, ALeafThatCanOnlyBeModifiedTakesModifyOrModified) {
  struct Case {
    std::string_view section, member;
    ConfigKey key;
  };
  for (auto [section, member, key] : std::initializer_list<Case>{
           {"info", "title", ConfigKey::InfoTitle},
           {"openapi", "openapi", ConfigKey::OpenapiSpecVersion},
           {"parameter", "name", ConfigKey::ParameterName},
           {"parameter", "in", ConfigKey::ParameterLocation},
           {"tag", "name", ConfigKey::TagName},
       }) {
    // Every one of them is something other than none in the recommended rules.
    ASSERT_NE(recommended(key).forType(ChangeType::PropertyModified), None);
    // Each object must turn modification into None. The third holds both spellings with different
    // options, so it gives None only if modify wins.
    for (std::string_view object : {"{modify: none, add: breaking}", "{modified: none, remove: breaking}",
                                    "{modify: none, modified: breaking}"}) {
      // The indentation carries the structure: two spaces for the section, four for the member.
      // The first pass yields an info section with the line "title: {modify: none, add:
      // breaking}".
      const std::string rules = "extends: [recommended]\nrules:\n  " + std::string(section) + ":\n    " +
                                std::string(member) + ": " + std::string(object) + "\n";
      SCOPED_TRACE(rules);
      Configuration configuration;
      apply(configuration, std::string_view(rules));
      const NodeDiffConfig rule = configuration.forNodeProperty(key);
      EXPECT_EQ(rule.forType(ChangeType::PropertyModified), None);
      // Asked with a new value as well, so a recommended option left behind in the conditional
      // pair would be noticed.
      EXPECT_EQ(rule.forType(ChangeType::PropertyModified, true), None);
      // Compared with the recommended set and not with a fixed option, since the point is that add
      // and remove in the object have no effect.
      EXPECT_EQ(rule.forType(ChangeType::PropertyAdded), recommended(key).forType(ChangeType::PropertyAdded));
      EXPECT_EQ(rule.forType(ChangeType::PropertyRemoved), recommended(key).forType(ChangeType::PropertyRemoved));
    }
  }
}

TEST(RulesDocument, AConfigurationWithoutADiffSectionGetsTheRecommendedRules) {
  Configuration configuration;
  // A null section stands for a configuration file without one. It has to load the recommended
  // set, here recognised by a removed path being Breaking.
  configuration.fromSection(nullptr);
  EXPECT_EQ(configuration.forNodeProperty(ConfigKey::Paths).get(Field::RemovedItem), Breaking);
}

TEST(RulesDocument, ConditionalLeafPicksByTheNewValue) {
  Configuration configuration;
  // Nothing is extended here, so the options below come from this entry alone.
  apply(configuration,
        "rules:\n  parameter:\n    required:\n      modify: {if: true, then: breaking, else: non_breaking}\n");
  const NodeDiffConfig rule = configuration.forNodeProperty(ConfigKey::ParameterRequired);
  EXPECT_EQ(rule.forType(ChangeType::PropertyModified, true), Breaking);
  EXPECT_EQ(rule.forType(ChangeType::PropertyModified, false), NonBreaking);
  // Without a new value the condition cannot hold, so the else option is used.
  EXPECT_EQ(rule.forType(ChangeType::PropertyModified), NonBreaking);
}

TEST(RulesDocument, ExtensionRulesFromTheMostSpecificEntry) {
  Configuration configuration;
  // The parameter section applies to query parameters, and its entry for x-internal beats the
  // default. A name it does not list, or the same name on a schema, falls back to the default.
  apply(configuration, "rules:\n  defaults:\n    extensions: non_functional\n"
                       "  parameter:\n    extensions:\n      x-internal: breaking\n");
  EXPECT_EQ(configuration.forNodeExtension(openapi::NodeType::QueryParameter, "x-internal")
                .forType(ChangeType::ExtensionRemoved),
            Breaking);
  EXPECT_EQ(configuration.forNodeExtension(openapi::NodeType::QueryParameter, "x-other")
                .forType(ChangeType::ExtensionRemoved),
            NonFunctional);
  EXPECT_EQ(configuration.forNodeExtension(openapi::NodeType::Schema, "x-internal")
                .forType(ChangeType::ExtensionAdded),
            NonFunctional);
}

TEST(RulesDocument, ErrorsNameTheValueAtFault) {
  struct Case {
    std::string_view yaml;
    std::string_view message;
    int line;
  };
  // The title cases differ from the summary ones because title can only be modified: it accepts
  // the older spelling and asks for it when no usable option is given, while summary also takes
  // add and refuses that spelling.
  for (auto [yaml, message, line] : std::initializer_list<Case>{
           {"extends: [recommended, strict]\n", "Unknown ruleset: strict", 1},
           {"extends:\n  - 3\n", "Expected string", 2},
           {"extends: recommended\n", "An array value is expected for 'extends'.", 1},
           {"rules: []\n", "An object value is expected for 'rules'.", 1},
           {"rules:\n  defaults: breaking\n", "An object value is expected for 'defaults'.", 2},
           {"rules:\n  openapi: breaking\n", "An object value is expected for 'openapi'.", 2},
           {"rules:\n  info:\n    title:\n      add: breaking\n", "Expected 'modified' property", 4},
           {"rules:\n  info:\n    title:\n      modify: [breaking]\n", "Expected 'modified' property", 4},
           {"rules:\n  info:\n    summary:\n      add: breaking\n      change: none\n",
            "Unexpected properties: 'change'", 4},
           {"rules:\n  info:\n    summary:\n      modified: breaking\n", "Unexpected properties: 'modified'", 4},
           {"rules:\n  operation:\n    deprecated: {modify: breaking, modified: none}\n",
            "Unexpected properties: 'modified'", 3},
           {"rules:\n  info:\n    summary:\n      add: 3\n", "A string value is expected for 'add'.", 4},
           {"rules:\n  info:\n    summary: major\n",
            "Invalid option; the values are none, non_functional, non_breaking, breaking, nested", 3},
           {"rules:\n  info:\n    summary: [breaking]\n", "Expected string or object", 3},
           {"rules:\n  paths:\n    add_item: breaking\n    drop: none\n", "Unexpected properties: 'drop'", 3},
           {"rules:\n  operation:\n    deprecated:\n      modify: {then: breaking, else: none}\n",
            "Required property 'if' is missing.", 4},
           {"rules:\n  operation:\n    deprecated:\n      modify: 3\n", "Expected string or object", 4},
           {"rules:\n  defaults:\n    extensions: 1\n", "Expected string or object", 3},
       }) {
    SCOPED_TRACE(yaml);
    Configuration configuration;
    const auto doc = jv::readString(yaml, FileFormat::YAML);  // outlives the error's node
    try {
      configuration.fromJV(doc->root());
      ADD_FAILURE() << "no error";
    } catch (const jv::JVError& error) {
      // As message is a string_view, this compares the text and not pointers.
      EXPECT_EQ(error.what(), message);
      ASSERT_NE(error.node, nullptr);
      EXPECT_EQ(error.node->pos.line, line);
    }
  }
}

TEST(RulesDocument, RulesReadBeforeAFailureStay) {
  Configuration configuration;
  // The entries of extends are taken in order, so recommended is already loaded when strict raises
  // the error. Nothing is rolled back: whoever catches the error holds a partly loaded
  // configuration.
  EXPECT_THROW(apply(configuration, "extends: [recommended, strict]\n"), jv::JVError);
  EXPECT_EQ(configuration.forNodeProperty(ConfigKey::Paths).get(Field::RemovedItem), Breaking);
}

}  // namespace
}  // namespace zarvane::openapi_diff
