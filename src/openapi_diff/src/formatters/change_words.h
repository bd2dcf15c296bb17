#pragma once

#include <string>
#include <string_view>

#include "openapi_diff/src/callback_trail.h"
#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

// Turns a text taken from a document into one that cannot change the structure of the
// output it is inserted into.
using TextEscape = std::string (*)(std::string_view);

// For an output that takes a document's text as it is, or an engine that escapes what it
// inserts itself.
std::string keepText(std::string_view text);

// The operation, component or webhook a change of a detailed report was found in, told by
// the walk's order: a paths entry's change comes before its operations' changes, an
// operation's change before the changes inside it, and a node's extensions after them.
// A change inside a callback is in the operation holding it, and in that callback.
class OperationTracker {
 public:
  void see(const Change& change);
  // The operation ("GET /pets") or the path alone; outside the paths the component or
  // webhook the walk is in ("components schemas Pet", "webhooks push"), with the operation's
  // method when in one of theirs ("POST webhooks push"); else empty.
  std::string group() const;
  const CallbackTrail& callbacks() const { return callbacks_; }
  // The callbacks the change is in, innermost first, each as
  // " in callback onEvent DELETE {$request.body#/url}"; empty outside every callback.
  std::string callbackWords(TextEscape escape) const;

 private:
  std::string url_;
  std::string method_;
  std::string entryOutsidePaths_;
  CallbackTrail callbacks_;
};

// How the reports name the version a place is in: "OLD" for the source, "NEW" for the
// destination.
std::string_view versionName(bool inSource);

// A map key as the reports name it: the empty one (a property or webhook named "") quoted, so
// that it shows.
std::string_view shownKey(std::string_view key);

// The kind of change and the property in their own words, the key as the document has it,
// as "key_removed responses 404". An extension change is classified under no property, so
// it is named by the extension alone. A change that names the node of the other version it
// pairs says where that node begins, as "property_modified format against OLD 17:16".
std::string changeText(const Change& change, TextEscape escape);

// The key a change is classified under, as reports print it: an extension's rule is the
// "extensions" member of its node's section, whatever key the walk files it under.
std::string configKeyName(const Change& change);

// The change of a detailed report in words with where it was found, as
// "key_removed responses 404 in PUT /x" or, in a callback of that operation,
// "key_removed responses 404 in callback done POST {$url} in PUT /x"; tracker follows the
// walk from change to change.
std::string changeMessage(const Change& change, OperationTracker& tracker);

}  // namespace zarvane::openapi_diff
