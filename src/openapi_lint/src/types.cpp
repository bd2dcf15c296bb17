/*
 * Implements what rules, contexts and rule sets have in common. A rule hands its findings to the
 * Context, whose overloads turn a node or a source value into a position and a JSON Pointer, then
 * meet in one private overload that fills the Issue. Disable lists are looked up by climbing from
 * a node to its root. For fixes, the Context finds the source value that may be edited and can try
 * edits out before they are promised.
 */
#include "openapi_lint/src/types.h"

#include <string_view>
#include <utility>

#include "foundation/src/file_text.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_lint {

namespace {

// An invalid position leaves the issue's own unset, so only valid numbers reach the casts to an
// unsigned type.
void placeAt(Issue& issue, const Pos& pos) {
  if (pos.isValid()) issue.setPos(static_cast<std::size_t>(pos.line), static_cast<std::size_t>(pos.column));
}

// Whether a merge key ("<<") may stand in the text, in UTF-8 or in UTF-16 of either byte order.
bool mayHoldMergeKey(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    // In UTF-16 a zero byte stands between the two '<' bytes in either byte order, so one pattern
    // serves both. A false hit, as in a string holding "<<", costs only a needless trial.
    if (text.substr(at + 1, 1) == "<" || text.substr(at + 1, 2) == std::string_view("\0<", 2)) return true;
  }
  return false;
}

}  // namespace

// Null and {} pass, while [] or {"max": 1} throws with the rule's id. A rule that has options
// overrides this.
void Rule::setOptions(const jv::JV* options) {
  // An empty object says there are none; anything else would be dropped without a word.
  const bool none = options == nullptr || options->type() == jv::JV::Type::Null ||
                    (options->type() == jv::JV::Type::Object && options->size() == 0);
  if (!none) throw RuleConfigurationError("The rule takes no options", id);
}

void Rule::run(Context&) {}

bool Rule::autoFix(Context&) { return false; }

void Rule::addIssue(Context& context, const std::string& message, const openapi::Node* node) const {
  context.addIssue(this, message, node);
}

void Rule::addIssue(Context& context, const std::string& message, const jv::JV* value) const {
  context.addIssue(this, message, value);
}

void Rule::addUnfixableIssue(Context& context, const std::string& message, const openapi::Node* node) const {
  context.addIssue(this, message, node, false);
}

// One list on the chain is enough: a nearer node cannot switch the rule back on. A null node is
// not disabled.
bool Rule::isDisabled(const openapi::Node* node) const {
  // The parent chain of a model is short and finite; it ends at the document root.
  for (; node != nullptr; node = node->parent()) {
    if (isDisabledHere(node)) return true;
  }
  return false;
}

bool Rule::isDisabledHere(const openapi::Node* node) const {
  // The system's own list hides the common one on the same node.
  const jv::JV* list = node->extension("x-zarvane-lint-disable");
  // Presence decides, not content: with [a] in the first list and [b] in this one, b stays active
  // at this node.
  if (list == nullptr) list = node->extension("x-lint-disable");
  return list != nullptr && isDisabled(list, id);
}

// The list must not be null. A value that is no array, such as a single string, disables nothing,
// and elements that are not strings are passed over.
bool Rule::isDisabled(const jv::JV* disableList, const std::string& ruleId) const {
  if (disableList->type() != jv::JV::Type::Array) return false;
  for (const auto& element : disableList->array()) {
    if (element->type() == jv::JV::Type::String && element->string() == ruleId) return true;
  }
  return false;
}

void Context::addIssue(const Rule* rule, const std::string& message, const openapi::Node* node, bool fixable) {
  // The finding is still recorded, only without a place.
  if (readResult == nullptr || node == nullptr) {
    addIssue(rule, message, Pos::invalid(), std::nullopt, fixable);
  } else {
    addIssue(rule, message, readResult->nodePos(node), readResult->jsonPointer(node), fixable);
  }
}

void Context::addIssue(const Rule* rule, const std::string& message, const jv::JV* value, bool fixable) {
  if (value == nullptr) {
    addIssue(rule, message, Pos::invalid(), std::nullopt, fixable);
  } else {
    addIssue(rule, message, value->pos, value->pointer(), fixable);
  }
}

void Context::addIssue(const Rule* rule, const std::string& message, const Pos& pos,
                       std::optional<std::string> jsonPointer, bool fixable) {
  Issue issue;
  issue.setRuleId(rule->id);
  issue.setSeverity(rule->severity);
  issue.setFile(file);
  issue.setMessage(message);
  placeAt(issue, pos);
  issue.jsonPointer = std::move(jsonPointer);
  // Both must agree: addUnfixableIssue passes false for a single finding, and a rule without a fix
  // overrides a true.
  issue.setAutoFixable(fixable && rule->autoFixable());
  result.addIssue(std::move(issue));
}

// Needs readResult and its api to be set, whereas addIssue also accepts a null readResult.
const openapi::OpenAPI& Context::model() const { return *readResult->api; }

openapi::OpenAPI& Context::model() { return *readResult->api; }

const jv::JV* Context::fixableSource(const openapi::Node* node) const {
  const jv::JV* value = readResult->valueOf(node);
  // Climbs to the top of the value's tree: only a value whose top is the linted document's root
  // belongs to the text a fix can change.
  const jv::JV* root = value;
  while (root != nullptr && root->parent() != nullptr) root = root->parent();
  return root != nullptr && readResult->doc && root == readResult->doc->root() ? value : nullptr;
}

const jv::JV* Context::fixableObject(const openapi::Node* node) const {
  const jv::JV* source = fixableSource(node);
  return source != nullptr && source->type() == jv::JV::Type::Object ? source : nullptr;
}

bool Context::fixCanBeWritten(const std::function<void(jv::SourceEdits&)>& edit) const {
  const FileText* text = readResult->sourceText.get();
  // Only a merge key keeps a fix from its text: JSON, or a text without one, needs no trial.
  if (text == nullptr || jv::documentFormat(file, text->text()) != FileFormat::YAML || !mayHoldMergeKey(text->text())) {
    return true;
  }
  // The trial goes into edits of its own, so the callback must write to its argument; the
  // context's pending edits stay as they are.
  jv::SourceEdits edits;
  edit(edits);
  return !openapi::patchRefusal(*readResult, edits, file);
}

Ruleset::Ruleset(std::string id) : id(std::move(id)) {}

// Defined here because destroying the options needs the complete jv::JV, which the header only
// declares.
Ruleset::~Ruleset() = default;

void Ruleset::addRule(const std::string& ruleId, Severity severity) { addRule(ruleId, severity, nullptr); }

void Ruleset::addRule(const std::string& ruleId, Severity severity, std::unique_ptr<jv::JV> options) {
  // Replaces severity and options together, so adding a rule again without options drops the
  // earlier ones.
  rules.insert_or_assign(ruleId, std::make_pair(severity, std::move(options)));
}

}  // namespace zarvane::openapi_lint
