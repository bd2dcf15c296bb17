/*
 * Puts a change into words and works out which operation, path, webhook or component it belongs
 * to. That place is not read from the change alone: the tracker remembers the last keys the walk
 * passed and derives it from them. changeMessage first lets the tracker see the change, then asks
 * it for the callback words and the group. One tracker therefore has to follow a report from its
 * first change on, in walk order, since a skipped change can leave an old path or method behind.
 */
#include "openapi_diff/src/formatters/change_words.h"

#include <fmt/format.h>

#include "foundation/src/strings.h"
#include "openapi/src/node.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"

namespace zarvane::openapi_diff {

std::string keepText(std::string_view text) { return std::string(text); }

std::string_view shownKey(std::string_view key) { return key.empty() ? R"("")" : key; }

void OperationTracker::see(const Change& change) {
  // Must come first: the early return below asks callbacks_ about this very change.
  callbacks_.see(change);
  // Inside a callback the walk is still in the operation holding it.
  if (callbacks_.inCallback()) return;
  if (isExtensionType(change.type)) {
    // An extension is filed under the document's first key: its holder tells where it is.
    // The node's other changes came before it, those inside its operations among them.
    const bool ofDocument = isDocumentMember(change.node);
    if (ofDocument) {
      url_.clear();
      entryOutsidePaths_.clear();
    }
    // A path item's extension drops the method but keeps url_, so after changes in "GET /pets" it
    // is grouped under "/pets".
    if (ofDocument || (change.node != nullptr && change.node->nodeType() == openapi::NodeType::PathItem)) {
      method_.clear();
    }
    return;
  }
  // Relies on the declaration order of ConfigKey: whatever is declared up to OpenapiExternalDocs
  // counts as a key of the document itself and ends the current path.
  if (change.configKey <= ConfigKey::OpenapiExternalDocs) {
    url_.clear();
    method_.clear();
    const bool webhook = change.configKey == ConfigKey::OpenapiWebhooks && isKeyType(change.type);
    entryOutsidePaths_ = webhook ? "webhooks " + std::string(shownKey(change.key)) : "";
  } else if (change.configKey == ConfigKey::Paths && isKeyType(change.type)) {
    // entryOutsidePaths_ may keep an old value here, because group() prefers url_ while that is
    // set.
    url_ = change.key;
    method_.clear();
  } else if (endsOperationDetails(change.configKey)) {
    method_ = change.configKey == ConfigKey::PathItemOperations && isKeyType(change.type) ? change.key : "";
  } else if (change.configKey >= ConfigKey::ComponentsSchemas && change.configKey <= ConfigKey::ComponentsPathItems &&
             isKeyType(change.type)) {
    // The walk has left the paths when it reaches the components.
    url_.clear();
    method_.clear();
    entryOutsidePaths_ =
        "components " + configKeyToPropertyName(change.configKey) + " " + std::string(shownKey(change.key));
  }
}

std::string OperationTracker::group() const {
  // A webhook's or a component's operations have no path: the entry names them.
  const std::string& entry = url_.empty() ? entryOutsidePaths_ : url_;
  // With url_ "/pets" and method_ "get" this gives "GET /pets"; a method without an entry gives an
  // empty group.
  return method_.empty() || entry.empty() ? entry : asciiToUpper(method_) + " " + entry;
}

std::string OperationTracker::callbackWords(TextEscape escape) const {
  std::string words;
  // Counts down without letting the unsigned level wrap inside the body: a depth of 2 visits 1,
  // then 0, the outermost.
  for (std::size_t level = callbacks_.depth(); level-- > 0;) {
    const CallbackTrail::Named callback = callbacks_.named(level);
    words += " in callback";
    if (!callback.name.empty()) words += " " + escape(callback.name);
    if (!callback.method.empty()) words += " " + asciiToUpper(callback.method);
    if (!callback.expression.empty()) words += " " + escape(callback.expression);
  }
  return words;
}

std::string_view versionName(bool inSource) { return inSource ? "OLD" : "NEW"; }

std::string changeText(const Change& change, TextEscape escape) {
  std::string text = changeTypeToString(change.type);
  if (!isExtensionType(change.type)) text += " " + configKeyToPropertyName(change.configKey);
  if (namesKey(change.type)) text += " " + escape(shownKey(change.key));
  if (change.index != noIndex) text += " " + std::to_string(change.index);
  if (change.namesOther) {
    // The paired node is in the opposite version, hence the negation: a change placed in the
    // destination says "against OLD".
    text += fmt::format(" against {} {}:{}", versionName(!change.inSource), change.otherPosition.line,
                        change.otherPosition.column);
  }
  return text;
}

std::string configKeyName(const Change& change) {
  return isExtensionType(change.type) ? std::string(extensionsMember) : configKeyToPropertyName(change.configKey);
}

std::string changeMessage(const Change& change, OperationTracker& tracker) {
  tracker.see(change);
  std::string message = changeText(change, keepText) + tracker.callbackWords(keepText);
  if (const std::string where = tracker.group(); !where.empty()) message += " in " + where;
  return message;
}

}  // namespace zarvane::openapi_diff
