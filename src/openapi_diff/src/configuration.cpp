/*
 * Turns the diff section of a configuration document into rules and answers which rule applies to
 * a property or an extension. A document's "extends" is read first, then its defaults, its
 * sections and last its "sides", each step writing over what the earlier ones left, so the order
 * of reading decides which rule wins. Property rules land in one table per side, indexed by
 * ConfigKey; extension rules are kept by node type and name, with defaults for any type behind
 * them. Malformed values raise a JVError carrying the value at fault, and what was stored before
 * the error stays stored.
 */
#include "openapi_diff/src/configuration.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/known_keys.h"
#include "openapi_diff_resources.h"

namespace zarvane::openapi_diff {

using RuleTable = std::array<NodeDiffConfig, configKeyCount>;

struct Configuration::State {
  // One table per side; a section outside "request" and "response" writes all three.
  std::array<RuleTable, sideCount> properties{};
  // Keyed by the section's extensionsAs type and the extension's name, or "*" for the rule of
  // every other name. Lookups normalize the node's type first, so a rule is found only under a
  // normalized type.
  std::map<std::pair<openapi::NodeType, std::string>, NodeDiffConfig> extensions;
  // The transparent comparison lets forNodeExtension search with a string_view without building a
  // string.
  std::map<std::string, NodeDiffConfig, std::less<>> defaultExtensions;
};

namespace {

using jv::JV;
using jv::JVError;
using Field = NodeDiffConfig::Field;

// The position of a word is the numeric value of its DiffOption, since stringToOption casts the
// index; both must keep the same order.
constexpr std::array<std::string_view, 5> optionWords{"none", "non_functional", "non_breaking", "breaking",
                                                      "nested"};

bool isWord(const JV& value) { return value.type() == JV::Type::String; }
bool isObject(const JV& value) { return value.type() == JV::Type::Object; }

// Being noreturn, it lets readers go on after the check as if the value were an object.
[[noreturn]] void expectedStringOrObject(const JV& value) { throw JVError("Expected string or object", &value); }

// Raises "Unexpected properties: 'name'" for the first member of the object outside allowed.
template <std::size_t N>
void rejectOtherMembers(const JV& object, const std::array<std::string_view, N>& allowed) {
  for (const auto& member : object.object()) {
    if (std::find(allowed.begin(), allowed.end(), std::string_view(member.first)) == allowed.end()) {
      throw JVError(fmt::format("Unexpected properties: '{}'", member.first), &object);
    }
  }
}

using FamilySetter = void (NodeDiffConfig::*)(DiffOption);
using ConditionalSetter = void (NodeDiffConfig::*)(bool, DiffOption, DiffOption);
// Ties a member of a rule object to the two overloads that store it: one option for the whole
// family, or a pair chosen by a boolean.
struct Family {
  std::string_view member;
  FamilySetter plain;
  ConditionalSetter conditional;
};
// Each setter is named twice on purpose: the type of the field it initializes picks the overload.
constexpr std::array<Family, 3> families{{
    {"add", &NodeDiffConfig::setForAdded, &NodeDiffConfig::setForAdded},
    {"remove", &NodeDiffConfig::setForRemoved, &NodeDiffConfig::setForRemoved},
    {"modify", &NodeDiffConfig::setForModified, &NodeDiffConfig::setForModified},
}};
constexpr std::array<std::string_view, 3> familyMembers{"add", "remove", "modify"};
// A bound's modification by the way it moved.
constexpr std::array<std::pair<std::string_view, Direction>, 2> directionMembers{{
    {"narrow", Direction::Narrowing},
    {"widen", Direction::Widening},
}};
// Only optional leaves take the directions; a boolean property has no bound to move, so its reader
// checks against familyMembers.
constexpr std::array<std::string_view, 5> leafMembers{"add", "remove", "modify", "narrow", "widen"};

void setAllFamilies(NodeDiffConfig& rule, DiffOption option) {
  for (const auto& family : families) (rule.*family.plain)(option);
}

// A property that always exists and can only change. Its object takes "modify", as every
// other leaf's does; "modified", which the error names, is read where "modify" is absent, as
// rules documents written for earlier versions give it.
void readRequiredLeafConfig(const JV& value, NodeDiffConfig& rule) {
  if (isWord(value)) return rule.setForModified(stringToOption(&value));
  if (!isObject(value)) expectedStringOrObject(value);
  // "modify" wins when both are present, and one that is not a word is an error even beside a
  // valid "modified".
  const JV* modify = value.property("modify");
  if (modify == nullptr) modify = value.property("modified");
  if (modify == nullptr || !isWord(*modify)) throw JVError("Expected 'modified' property", &value);
  rule.setForModified(stringToOption(modify));
}

// Members left out keep the option the rule already has, which is how a document changes one
// family of an extended ruleset and inherits the others.
void readOptionalLeafConfig(const JV& value, NodeDiffConfig& rule) {
  if (isWord(value)) return setAllFamilies(rule, stringToOption(&value));
  if (!isObject(value)) expectedStringOrObject(value);
  rejectOtherMembers(value, leafMembers);
  for (const auto& family : families) {
    if (const JV* word = value.optionalStringProperty(family.member)) (rule.*family.plain)(stringToOption(word));
  }
  // Set after the families, so that "modify" in the same object cannot write over what "narrow" or
  // "widen" gives.
  for (const auto& [member, direction] : directionMembers) {
    if (const JV* word = value.optionalStringProperty(member)) rule.setForDirection(direction, stringToOption(word));
  }
}

// A boolean property: each family may depend on the property's new value.
void readOptionalConditionalLeafConfig(const JV& value, NodeDiffConfig& rule) {
  if (isWord(value)) return setAllFamilies(rule, stringToOption(&value));
  if (!isObject(value)) expectedStringOrObject(value);
  rejectOtherMembers(value, familyMembers);
  for (const auto& family : families) {
    const JV* member = value.property(family.member);
    if (member == nullptr) continue;
    if (isWord(*member)) {
      (rule.*family.plain)(stringToOption(member));
    } else if (isObject(*member)) {
      // With "modify" given as if: true, then: breaking, else: none, the setter receives true,
      // breaking and none, so a change to true is breaking and a change to false is not reported.
      const bool when = member->booleanPropertyValue("if");
      const DiffOption then = stringToOption(member->stringProperty("then"));
      const DiffOption otherwise = stringToOption(member->stringProperty("else"));
      (rule.*family.conditional)(when, then, otherwise);
    } else {
      expectedStringOrObject(*member);
    }
  }
}

// A map or list: the options of its entries.
void readContainerConfig(const JV& value, NodeDiffConfig& rule) {
  constexpr std::array<std::pair<std::string_view, Field>, 3> itemMembers{{
      {"add_item", Field::AddedItem},
      {"remove_item", Field::RemovedItem},
      {"modify_item", Field::ModifiedItem},
  }};
  if (isWord(value)) {
    // A single word covers the entries being added, removed and modified; the families of a leaf
    // are not touched.
    for (const auto& [member, field] : itemMembers) rule.set(field, stringToOption(&value));
    return;
  }
  if (!isObject(value)) expectedStringOrObject(value);
  rejectOtherMembers(value, std::array<std::string_view, 3>{"add_item", "remove_item", "modify_item"});
  for (const auto& [member, field] : itemMembers) {
    if (const JV* word = value.optionalStringProperty(member)) rule.set(field, stringToOption(word));
  }
}

void readLeaf(ConfigKeyKind kind, const JV& value, NodeDiffConfig& rule) {
  switch (kind) {
    case ConfigKeyKind::RequiredLeaf: return readRequiredLeafConfig(value, rule);
    case ConfigKeyKind::OptionalLeaf: return readOptionalLeafConfig(value, rule);
    case ConfigKeyKind::ConditionalLeaf: return readOptionalConditionalLeafConfig(value, rule);
    case ConfigKeyKind::Container: return readContainerConfig(value, rule);
  }
}

// Extension rules: a word is the rule for every extension ("*"), an object a rule per name.
template <typename Store>
void readExtensionConfig(const JV& value, Store&& store) {
  // Each rule starts from a fresh NodeDiffConfig and is stored whole, unlike property rules, which
  // are amended in place. If an extended ruleset gives "x-a" both "add" and "remove" and the
  // document gives it only "add", the earlier "remove" is gone.
  if (isWord(value)) {
    NodeDiffConfig rule;
    setAllFamilies(rule, stringToOption(&value));
    return store(std::string("*"), rule);
  }
  if (!isObject(value)) expectedStringOrObject(value);
  for (const auto& member : value.object()) {
    NodeDiffConfig rule;
    readOptionalLeafConfig(*member.second, rule);
    store(std::string(member.first), rule);
  }
}

// Reads a section's rules into each of the tables; "extensions" is a key of the section only
// where the caller reads it.
void readSectionRules(const ConfigSection& section, const JV& value, std::span<RuleTable> tables,
                      bool takesExtensions) {
  // An empty member name on the first key marks a section that is itself one container rule, so
  // its value is read directly, as a word or an object of item options.
  const bool ownValue = configKeyInfo(static_cast<ConfigKey>(section.first)).member.empty();
  if (ownValue) {
    for (RuleTable& table : tables) readContainerConfig(value, table[section.first]);
    return;
  }
  if (!isObject(value)) throw JVError(fmt::format("An object value is expected for '{}'.", section.name), &value);
  std::vector<std::string_view> keys;
  for (std::size_t key = section.first; key < section.last; ++key) {
    keys.push_back(configKeyInfo(static_cast<ConfigKey>(key)).member);
  }
  // Without takesExtensions the member stays out of the known keys, so "extensions" under a side
  // is refused instead of being silently dropped.
  if (takesExtensions && section.hasExtensions) keys.push_back(extensionsMember);
  jv::requireKnownKeys(value, keys, fmt::format("the {} rules", section.name));
  for (std::size_t key = section.first; key < section.last; ++key) {
    const ConfigKeyInfo& info = configKeyInfo(static_cast<ConfigKey>(key));
    const JV* member = value.property(info.member);
    // An absent member leaves the tables as they are, keeping what an extended ruleset or an
    // earlier section wrote.
    if (member == nullptr) continue;
    for (RuleTable& table : tables) readLeaf(info.kind, *member, table[key]);
  }
}

void readSection(const ConfigSection& section, const JV& value, Configuration::State& state) {
  readSectionRules(section, value, state.properties, true);
  // A section whose own value is the rule may be a plain word, which has no members to look up.
  if (!isObject(value)) return;
  if (const JV* extensions = value.property(extensionsMember); extensions != nullptr && section.hasExtensions) {
    readExtensionConfig(*extensions, [&](std::string name, NodeDiffConfig rule) {
      // Stored once for all sides, as extension lookups take no side.
      state.extensions[{section.extensionsAs, std::move(name)}] = rule;
    });
  }
}

// "sides" "request" or "response": sections whose rules hold on that side only, laid over
// the rules of the sections outside them.
void readSideSections(const JV& sections, RuleTable& table) {
  std::vector<std::string_view> names;
  for (const ConfigSection& section : configSections()) names.push_back(section.name);
  jv::requireKnownKeys(sections, names, "the rules of a side");
  for (const ConfigSection& section : configSections()) {
    if (const JV* value = sections.property(section.name)) {
      // A span of one table confines the writes to this side; the other two keep their rules.
      readSectionRules(section, *value, std::span(&table, 1), false);
    }
  }
}

void readExtends(const JV& list, Configuration& configuration) {
  for (const auto& element : list.array()) {
    if (!isWord(*element)) throw JVError("Expected string", element.get());
    if (element->string() != "recommended") {
      throw JVError(fmt::format("Unknown ruleset: {}", element->string()), element.get());
    }
    // Goes through the same reading as a user's document, so the bundled ruleset must not extend
    // "recommended" itself, or this would recurse without end. The parsed document lives only
    // until the end of this statement, which suffices because options and names are copied into
    // the state.
    configuration.fromJV(recommendedConfig()->root());
  }
}

}  // namespace

// Starts with default rules everywhere; the recommended ones come in only through fromJV or
// fromSection.
Configuration::Configuration() : state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State.
Configuration::~Configuration() = default;

// The side's number is the table's index: Any 0, Request 1, Response 2. The rule is returned by
// value, so a caller cannot alter the table through it.
NodeDiffConfig Configuration::forNodeProperty(ConfigKey key, Side side) const {
  const auto index = static_cast<std::size_t>(key);
  if (index >= configKeyCount) ZARVANE_UNREACHABLE_MSG("Unsupported node type");
  return state_->properties[static_cast<std::size_t>(side)][index];
}

// Goes from the type's rule for the name to the type's "*", then to the default for the name and
// the default "*". A type's "*" therefore beats a default that names the extension exactly.
NodeDiffConfig Configuration::forNodeExtension(openapi::NodeType type, const std::string& name) const {
  const openapi::NodeType normalized = openapi::normalizeSubtypes(type);
  for (const std::string& key : {name, std::string("*")}) {
    if (auto found = state_->extensions.find({normalized, key}); found != state_->extensions.end()) {
      return found->second;
    }
  }
  for (std::string_view key : {std::string_view(name), std::string_view("*")}) {
    if (auto found = state_->defaultExtensions.find(key); found != state_->defaultExtensions.end()) {
      return found->second;
    }
  }
  // No rule matched at any level, so the caller gets an untouched rule instead of an error.
  return NodeDiffConfig();
}

// The document must not be null; fromSection handles that case. Rules are laid over those already
// held, so a second call amends the first.
void Configuration::fromJV(const jv::JV* document) {
  // A misspelt key would leave its rules out, and a diff that reports nothing passes as clean.
  jv::requireKnownKeys(*document, std::array<std::string_view, 2>{"extends", "rules"}, "the diff section");
  // Has to precede the rules below, or the extended ruleset would overwrite the document's own
  // choices.
  if (const JV* extends = document->optionalArrayProperty("extends")) readExtends(*extends, *this);
  const JV* rules = document->optionalObjectProperty("rules");
  if (rules == nullptr) return;
  std::vector<std::string_view> ruleKeys{"defaults", "sides"};
  for (const ConfigSection& section : configSections()) ruleKeys.push_back(section.name);
  jv::requireKnownKeys(*rules, ruleKeys, "the diff rules");
  if (const JV* defaults = rules->optionalObjectProperty("defaults")) {
    jv::requireKnownKeys(*defaults, std::array<std::string_view, 1>{extensionsMember}, "the defaults of the diff rules");
    if (const JV* extensions = defaults->property(extensionsMember)) {
      readExtensionConfig(*extensions, [&](std::string name, NodeDiffConfig rule) {
        state_->defaultExtensions[std::move(name)] = rule;
      });
    }
  }
  // These sections write all three tables, so they must come before the sides. If a section makes
  // a key breaking and the response side makes it none, the tables end as breaking for Any and
  // Request and none for Response; in the other order the response would be breaking too.
  for (const ConfigSection& section : configSections()) {
    if (const JV* value = rules->property(section.name)) readSection(section, *value, *state_);
  }
  const JV* sides = rules->optionalObjectProperty("sides");
  if (sides == nullptr) return;
  jv::requireKnownKeys(*sides, std::array<std::string_view, 2>{"request", "response"}, "the sides of the diff rules");
  for (const auto& [name, side] : {std::pair{"request", Side::Request}, std::pair{"response", Side::Response}}) {
    if (const JV* sections = sides->optionalObjectProperty(name)) {
      readSideSections(*sections, state_->properties[static_cast<std::size_t>(side)]);
    }
  }
}

// With no section the recommended rules apply. A section that is present, even an empty one, gets
// them only by listing "recommended" under "extends".
void Configuration::fromSection(const jv::JV* section) {
  if (section != nullptr) return fromJV(section);
  fromJV(recommendedConfig()->root());
}

// Parses the embedded resource anew on each call and hands the document to the caller, whose
// pointers into it last only as long as it does.
std::unique_ptr<jv::JVDoc> recommendedConfig() {
  return jv::readString(resources::openapi_diff("recommended.yaml"), FileFormat::YAML);
}

// The match is exact and case-sensitive: "non_breaking" is found at index 2 and becomes the option
// numbered 2, while "Breaking" raises an error that lists the known words.
DiffOption stringToOption(const jv::JV* value) {
  const std::string& word = value->string();
  for (std::size_t option = 0; option < optionWords.size(); ++option) {
    if (optionWords[option] == word) return static_cast<DiffOption>(option);
  }
  throw JVError(jv::withKnownValues("Invalid option", optionWords), value);
}

}  // namespace zarvane::openapi_diff
