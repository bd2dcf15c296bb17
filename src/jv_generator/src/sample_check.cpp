#include "jv_generator/src/sample_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/format_parts.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema/src/jv_validation_result.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi/src/standalone_schema_writer.h"

namespace zarvane::jv_generator {

namespace {

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Where the checks' schemas lie in the document they are compiled into, and the reference to
// one there, followed by its number.
constexpr std::string_view kMembers = "$defs";
constexpr std::string_view kMembersFragment = "#/$defs/";

// Keywords that apply other schemas to the value as a whole.
constexpr std::string_view kReaching[] = {"$ref", "allOf", "anyOf", "oneOf", "not", "if", "then", "else"};
// The assertions that tell at once that a value is not of the schema, whatever it reaches.
constexpr std::string_view kQuickAssertions[] = {"type", "required", "enum", "const"};
// The keywords holding subschemas: a schema, a list of schemas, or a map of them.
constexpr std::string_view kSubschemaSlots[] = {"not",           "if",       "then",     "else",
                                                "items",         "contains", "additionalProperties",
                                                "propertyNames", "unevaluatedItems", "unevaluatedProperties"};
constexpr std::string_view kSubschemaLists[] = {"allOf", "anyOf", "oneOf", "prefixItems", "items"};
constexpr std::string_view kSubschemaMaps[] = {"properties", "patternProperties", "dependentSchemas"};

// The keywords whose subschemas every value they reach must fit, and whose values the
// generator builds from them: a schema, a list of schemas, or a map of them.
constexpr std::string_view kBuiltSlots[] = {"items", "additionalProperties"};
constexpr std::string_view kBuiltLists[] = {"prefixItems", "items"};
constexpr std::string_view kBuiltMaps[] = {"properties", "patternProperties"};

// How a subschema of a member's text is reached from its top: the top itself; through the
// keywords above alone; through allOf, the value's own members; or beneath the others
// (alternatives, "not", conditions), where a format tells values apart.
enum class Reached : std::uint8_t { Top, Built, Joined, Telling };

Reached reachedThrough(Reached outer, std::string_view keyword, bool built) {
  if (outer == Reached::Telling) return Reached::Telling;
  if (built) return outer == Reached::Joined ? Reached::Joined : Reached::Built;
  return keyword == "allOf" ? Reached::Joined : Reached::Telling;
}

// Readies the text of a check that trusts the formats the generator builds: drops them from
// the subschemas its values are built from (the schema's own stays: a checked schema may also
// stand as an alternative elsewhere), and has every reference beneath an alternative, a "not"
// or a condition name `asserting(reference)`, a check of the same schema that keeps every
// format however deep. So a format tells apart alternatives that name their schemas through
// references as it does those written in place. The text is the standalone writer's, finite.
template <typename Asserting>
void trustBuiltFormats(jv::JV& text, const Asserting& asserting) {
  std::vector<std::pair<jv::JV*, Reached>> pending{{&text, Reached::Top}};
  while (!pending.empty()) {
    const auto [schema, reached] = pending.back();
    pending.pop_back();
    if (schema->type() != jv::JV::Type::Object) continue;
    const jv::JV* format = schema->property("format");
    if (reached == Reached::Built && format && format->type() == jv::JV::Type::String &&
        isBuiltFormat(format->string())) {
      schema->removeProperty("format");
    }
    if (const jv::JV* reference = schema->property("$ref");
        reached == Reached::Telling && reference && reference->type() == jv::JV::Type::String) {
      schema->setStringProperty("$ref", asserting(reference->string()));
    }
    for (const auto& [keyword, value] : schema->object()) {
      if (listed(kSubschemaSlots, keyword)) {
        pending.emplace_back(&*value, reachedThrough(reached, keyword, listed(kBuiltSlots, keyword)));
      }
      if (value->type() == jv::JV::Type::Array && listed(kSubschemaLists, keyword)) {
        const Reached inner = reachedThrough(reached, keyword, listed(kBuiltLists, keyword));
        for (std::size_t i = 0; i < value->size(); ++i) pending.emplace_back(value->at(i), inner);
      }
      if (value->type() == jv::JV::Type::Object && listed(kSubschemaMaps, keyword)) {
        const Reached inner = reachedThrough(reached, keyword, listed(kBuiltMaps, keyword));
        for (const auto& [name, member] : value->object()) pending.emplace_back(&*member, inner);
      }
    }
  }
}

// Keywords that read what the others of their schema evaluated, or that a reference may
// land on: a schema holding one is left whole.
constexpr std::string_view kKeptWhole[] = {"unevaluatedProperties", "unevaluatedItems", "$id", "$anchor",
                                           "$dynamicAnchor", "$recursiveAnchor", "$defs", "definitions"};

// Rewrites every schema of the text that both makes a quick assertion of the value and
// reaches other schemas as an allOf of the two, its own keywords first. The validator applies
// a schema's references and alternatives before its own assertions and stops at the first
// keyword that fails: down layered alternatives each told apart by a required member, every
// alternative would be walked to the end before its missing member is found, a count of
// schemas that grows with each level; this way each stops at its own member.
void assertionsFirst(jv::JV& text) {
  std::vector<jv::JV*> pending{&text};
  while (!pending.empty()) {
    jv::JV& schema = *pending.back();
    pending.pop_back();
    if (schema.type() != jv::JV::Type::Object) continue;
    bool reaches = false, asserts = false, whole = false;
    const std::size_t walked = pending.size();
    for (const auto& [keyword, value] : schema.object()) {
      whole = whole || listed(kKeptWhole, keyword);
      reaches = reaches || listed(kReaching, keyword);
      asserts = asserts || listed(kQuickAssertions, keyword);
      if (listed(kSubschemaSlots, keyword)) pending.push_back(&*value);
      if (value->type() == jv::JV::Type::Array && listed(kSubschemaLists, keyword)) {
        for (std::size_t i = 0; i < value->size(); ++i) pending.push_back(value->at(i));
      }
      if (value->type() == jv::JV::Type::Object && listed(kSubschemaMaps, keyword)) {
        for (const auto& [name, member] : value->object()) pending.push_back(&*member);
      }
    }
    if (whole || !reaches || !asserts) continue;
    // Its subschemas are walked in the members that hold them from now on.
    pending.resize(walked);
    jv::JV own, reaching;
    own.setObject();
    reaching.setObject();
    for (const auto& [keyword, value] : schema.object()) {
      value->cloneTo(*(listed(kReaching, keyword) ? reaching : own).setNullProperty(keyword));
    }
    schema.clear();
    schema.setObject();
    jv::JV& members = *schema.setNullProperty("allOf");
    members.setArray();
    own.cloneTo(*members.addNull());
    reaching.cloneTo(*members.addNull());
    pending.push_back(members.at(0));
    pending.push_back(members.at(1));
  }
}

// A schema whose "unevaluatedProperties" or "unevaluatedItems" reads what its own allOf
// members evaluated: it is checked whole, never taken apart into its members.
bool readsItsMembers(const openapi::Schema& schema) {
  return schema.unevaluatedPropertiesNode() != nullptr || schema.unevaluatedItemsNode() != nullptr;
}

// The schemas that the schema's allOf joins, however nested, each once, in the order the
// validator meets them; empty when no schema is met along two paths. Where members are
// shared (a fan of allOf lists naming the same schemas level after level), the validator
// would check a value against each schema once per path, a count that doubles with every
// level: such a schema is checked against its own keywords and this list, each member once
// with its own keywords. A member that reads its members is listed, but not walked into.
std::vector<const openapi::Schema*> sharedAllOfMembers(const openapi::Schema& schema) {
  std::vector<const openapi::Schema*> members;
  std::unordered_set<const openapi::Schema*> met{&schema};
  bool shared = false;
  std::vector<const openapi::Schema*> pending{&schema};
  while (!pending.empty()) {
    const openapi::Schema* current = pending.back();
    pending.pop_back();
    if (current != &schema) {
      members.push_back(current);
      if (readsItsMembers(*current)) continue;
    }
    const openapi::NodeList& nodes = current->allOfNodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
      const auto* member = openapi::resolveAs<const openapi::Schema>(node->get());
      if (member == nullptr) continue;
      if (met.insert(member).second) {
        pending.push_back(member);
      } else {
        shared = true;
      }
    }
  }
  if (!shared) members.clear();
  return members;
}

// The schemas on an allOf cycle through the schema, itself left out: those its allOf
// reaches, however nested, that reach it back. Each has the schemas the schema's allOf joins
// for its own, so one check serves them all. Empty when the schema is on no cycle.
std::vector<const openapi::Schema*> allOfRingOf(const openapi::Schema& schema) {
  // The members reached, each with those whose allOf lists it.
  std::unordered_map<const openapi::Schema*, std::vector<const openapi::Schema*>> listedBy{{&schema, {}}};
  std::vector<const openapi::Schema*> pending{&schema};
  while (!pending.empty()) {
    const openapi::Schema* current = pending.back();
    pending.pop_back();
    for (const auto& node : current->allOfNodes()) {
      const auto* member = openapi::resolveAs<const openapi::Schema>(node.get());
      if (member == nullptr) continue;
      const auto [entry, added] = listedBy.try_emplace(member);
      entry->second.push_back(current);
      if (added) pending.push_back(member);
    }
  }
  std::vector<const openapi::Schema*> ring;
  std::unordered_set<const openapi::Schema*> reachingBack{&schema};
  pending = listedBy[&schema];
  while (!pending.empty()) {
    const openapi::Schema* current = pending.back();
    pending.pop_back();
    if (!reachingBack.insert(current).second) continue;
    ring.push_back(current);
    const auto& listing = listedBy[current];
    pending.insert(pending.end(), listing.begin(), listing.end());
  }
  return ring;
}

}  // namespace

void SampleCheck::validate(const jv::JV& value, jv::schema::JVValidationResult& result) const {
  result.stepsLeft = steps_->left();
  // The members of an allOf ring that describe one property by references to the ring reach
  // its check along as many paths at every level of a value.
  result.remembersPasses = true;
  compiled_->validate(&value, result);
  steps_->leave(result.stepsLeft);
}

std::vector<std::string> SampleCheck::problems(const jv::JV& value) const {
  jv::schema::JVValidationResult result;
  validate(value, result);
  std::vector<std::string> lines;
  for (const auto& issue : result.issues) lines.push_back(issue.instanceLocation() + ": " + issue.message);
  return lines;
}

// One document of checks: its members are compiled into the context of its root, so that their
// references reach one another, each when a check or a value first reaches it. A schema has
// up to two checks there: one that trusts the formats the generator builds, and one that
// asserts every format, which the first names beneath alternatives.
class SampleChecks::Document {
 public:
  Document(SearchSteps& steps, SelfReachingUnions& selfReaching)
      : steps_(steps), selfReaching_(selfReaching), rootText_(jv::readString("{}", FileFormat::JSON)) {
    root_ = std::make_unique<jv::schema::JVSchema>(rootText_->root());
    root_->setLoader([this](const std::string& url) { return reached(url); });
  }
  ~Document() {
    // Members refer to one another and to the root's context: they go first, the root last.
    members_.clear();
  }

  const SampleCheck& of(const openapi::Schema* schema, bool assertsFormats) {
    return compiled(memberOf(schema, assertsFormats));
  }

 private:
  struct Member {
    const openapi::Schema* schema = nullptr;
    // Whether it checks the schema's own keywords only, its allOf left to whoever lists it.
    bool ownKeywords = false;
    // Whether it asserts every format, and so do the members it refers to.
    bool assertsFormats = false;
    std::unique_ptr<jv::JVDoc> text;
    std::unique_ptr<jv::schema::JVSchema> compiled;
    std::optional<SampleCheck> check;
    // Why the validator cannot compile it, once it was tried and cannot.
    std::string failure;
  };

  // The members of the checks that trust built formats, or of those that assert them all.
  struct Kind {
    std::unordered_map<const openapi::Schema*, std::uint32_t> indexes;
    std::unordered_map<const openapi::Schema*, std::uint32_t> ownIndexes;
    // The schemas on the allOf rings found so far, each with its ring's member.
    std::unordered_map<const openapi::Schema*, std::uint32_t> rings;
  };

  // The number of the member added or found in `indexes`.
  std::uint32_t added(std::unordered_map<const openapi::Schema*, std::uint32_t>& indexes,
                      const openapi::Schema* schema, bool ownKeywords, bool assertsFormats) {
    const auto [found, made] = indexes.try_emplace(schema, static_cast<std::uint32_t>(members_.size()));
    if (made) {
      members_.push_back(std::make_unique<Member>());
      members_.back()->schema = schema;
      members_.back()->ownKeywords = ownKeywords;
      members_.back()->assertsFormats = assertsFormats;
    }
    return found->second;
  }

  // The number of the schema's member, added when it has none; a schema of an allOf ring
  // found so far has the ring's.
  std::uint32_t memberOf(const openapi::Schema* schema, bool assertsFormats) {
    Kind& kind = kinds_[assertsFormats];
    if (const auto ring = kind.rings.find(schema); ring != kind.rings.end()) return ring->second;
    return added(kind.indexes, schema, false, assertsFormats);
  }

  // The number of the member that checks the schema's own keywords, added when it has none.
  std::uint32_t ownKeywordsMemberOf(const openapi::Schema* schema, bool assertsFormats) {
    return added(kinds_[assertsFormats].ownIndexes, schema, true, assertsFormats);
  }

  static std::string referenceTo(std::uint32_t index) { return fmt::format("{}{}", kMembersFragment, index); }

  // The number of the member a reference's URL names; none for any other URL.
  std::optional<std::uint32_t> named(std::string_view url) const {
    const std::size_t at = url.rfind(kMembersFragment);
    if (at == std::string_view::npos) return std::nullopt;
    const char* digits = url.data() + at + kMembersFragment.size();
    std::uint32_t index = 0;
    const auto [end, error] = std::from_chars(digits, url.data() + url.size(), index);
    if (error != std::errc() || end != url.data() + url.size() || index >= members_.size()) return std::nullopt;
    return index;
  }

  // The reference to the member that checks what the named one does, every format asserted.
  std::string assertingReference(std::string_view reference) {
    const std::optional<std::uint32_t> index = named(reference);
    if (!index) return std::string(reference);
    const Member& target = *members_[*index];
    return referenceTo(target.ownKeywords ? ownKeywordsMemberOf(target.schema, true) : memberOf(target.schema, true));
  }

  // Rewrites the allOf of a member's text: none for a member of own keywords, or one listing
  // each shared member once (see sharedAllOfMembers).
  void flattenAllOf(const Member& member, jv::JV& text) {
    if (text.type() != jv::JV::Type::Object || !text.hasProperty("allOf")) return;
    if (member.ownKeywords) {
      text.removeProperty("allOf");
      return;
    }
    const std::vector<const openapi::Schema*> shared = sharedAllOfMembers(*member.schema);
    if (shared.empty()) return;
    joinRing(member);
    jv::JV& list = *text.property("allOf");
    list.setNull();
    list.setArray();
    for (const openapi::Schema* each : shared) {
      const std::uint32_t index = readsItsMembers(*each) ? memberOf(each, member.assertsFormats)
                                                         : ownKeywordsMemberOf(each, member.assertsFormats);
      list.addObject()->setStringProperty("$ref", referenceTo(index));
    }
  }

  // Makes the member the check of every schema on an allOf ring through its schema: a value
  // of one fits them all, and a ring whose members describe one property by references to
  // the ring (each member's link to the next) would check a value once per member at every
  // level. A ring with a member that reads what its members evaluate is left alone.
  void joinRing(const Member& member) {
    std::vector<const openapi::Schema*> ring = allOfRingOf(*member.schema);
    if (readsItsMembers(*member.schema) || std::ranges::any_of(ring, [](const openapi::Schema* each) {
          return readsItsMembers(*each);
        })) {
      return;
    }
    Kind& kind = kinds_[member.assertsFormats];
    const std::uint32_t index = kind.indexes.at(member.schema);
    for (const openapi::Schema* each : ring) kind.rings.try_emplace(each, index);
  }

  // The member's check, compiled at its first use; raises why it cannot be.
  const SampleCheck& compiled(std::uint32_t index) {
    Member& member = *members_[index];
    if (!member.check && member.failure.empty()) compile(member, index);
    if (!member.check) throw std::runtime_error(member.failure);
    return *member.check;
  }

  // The compiled member a reference's URL names; null for any other URL.
  jv::schema::JVSchema* reached(const std::string& url) {
    const std::optional<std::uint32_t> index = named(url);
    if (!index) return nullptr;
    compiled(*index);
    return members_[*index]->compiled.get();
  }

  void compile(Member& member, std::uint32_t index) {
    auto& dialects = jv::schema::JVDialectRegistry::instance();
    try {
      // A schema numbered before its ring was found refers to the ring's check.
      const Kind& kind = kinds_[member.assertsFormats];
      const auto ring = member.ownKeywords ? kind.rings.end() : kind.rings.find(member.schema);
      if (selfReaching_.reason(*member.schema)) {
        member.text = jv::readString(R"({"not": {}})", FileFormat::JSON);
      } else if (ring != kind.rings.end()) {
        member.text = jv::readString(fmt::format(R"({{"$ref": "{}"}})", referenceTo(ring->second)), FileFormat::JSON);
      } else {
        std::string text;
        openapi::writeToString(member.schema, text, FileFormat::JSON, [this, &member](const openapi::Schema* target) {
          return referenceTo(memberOf(target, member.assertsFormats));
        });
        member.text = jv::readString(text, FileFormat::JSON);
        flattenAllOf(member, *member.text->root());
        if (!member.assertsFormats) {
          trustBuiltFormats(*member.text->root(),
                            [this](std::string_view reference) { return assertingReference(reference); });
        }
        assertionsFirst(*member.text->root());
      }
      // Formats are asserted for these checks only; the process default stays off.
      dialects.setStrictFormat(true);
      member.compiled = root_->compileMember(member.text->root(), std::string(kMembers), std::to_string(index));
      member.check.emplace(*member.compiled, steps_);
    } catch (const std::bad_alloc&) {
      member.failure = "Not enough memory to compile the check";
    } catch (const std::exception& error) {
      member.failure = error.what();
    }
    dialects.setStrictFormat(false);
  }

  SearchSteps& steps_;
  SelfReachingUnions& selfReaching_;
  std::unique_ptr<jv::JVDoc> rootText_;
  std::unique_ptr<jv::schema::JVSchema> root_;
  std::vector<std::unique_ptr<Member>> members_;
  // Those that trust built formats, and those that assert them all.
  Kind kinds_[2];
};

SampleChecks::SampleChecks() = default;
SampleChecks::~SampleChecks() = default;

const SampleCheck& SampleChecks::of(const openapi::Schema* schema) {
  if (!document_) document_ = std::make_unique<Document>(steps_, selfReaching_);
  return document_->of(schema, false);
}

const SampleCheck& SampleChecks::assertingFormatsOf(const openapi::Schema* schema) {
  if (!document_) document_ = std::make_unique<Document>(steps_, selfReaching_);
  return document_->of(schema, true);
}

namespace {

std::size_t depthOf(const jv::JV* value) {
  std::size_t depth = 0;
  for (; value; value = value->parent()) ++depth;
  return depth;
}

}  // namespace

std::optional<SampleCheck::Miss> SampleCheck::miss(const jv::JV& value) const {
  jv::schema::JVValidationResult result;
  validate(value, result);
  if (result.issues.empty()) return std::nullopt;
  // An applicator's own issue comes after those of the subschemas it tried; one that only
  // says a member, an item or a subschema failed names the keyword least well. Of the rest,
  // the one about the innermost value names the smallest part to draw again. A reference
  // passes its target's issues on as they are: its own issue tells a cause of its own, a
  // target not found or references nested past the validator's limit.
  static constexpr std::string_view kPassingOn[] = {"properties", "patternProperties", "additionalProperties",
                                                    "items",      "prefixItems",       "additionalItems",
                                                    "allOf",      "dependentSchemas",  "then",
                                                    "else"};
  const jv::schema::JVValidationResult::Issue* chosen = &result.issues.back();
  std::size_t chosenDepth = 0;
  for (const auto& issue : result.issues) {
    if (std::ranges::find(kPassingOn, issue.keyword) != std::end(kPassingOn)) continue;
    const std::size_t depth = depthOf(issue.instance);
    if (chosenDepth == 0 || depth >= chosenDepth) {
      chosen = &issue;
      chosenDepth = depth;
    }
  }
  const std::string where = chosen->instanceLocation();
  return Miss{chosen->instance ? chosen->instance : &value,
              fmt::format("the keyword \"{}\" is not met {}: {}", chosen->keyword,
                          where.empty() ? "by the value" : "at " + where, chosen->message)};
}

}  // namespace zarvane::jv_generator
