#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

// The callbacks a change of the walk is in, told by the changes' order and nodes: a
// callback's entry (its name, under an operation's callbacks or the components) comes
// before the changes inside it, an expression's entry before its path item's, a method's
// entry before its operation's; a change of the operation holding a callback, or of a node
// outside every callback (a path, the document), leaves it. A component's node outside a
// callback says nothing more, since a callback reaches it through a reference. Webhooks and
// components are walked alike, so their callbacks are followed the same way.
class CallbackTrail {
 public:
  // A callback as a report names it; a part is empty where the walk has not told it, or
  // where the change is not in it (the expression and method for a change of the callback
  // itself, the method for one of its path items).
  struct Named {
    std::string_view name;
    std::string_view expression;
    std::string_view method;
  };

  void see(const Change& change);
  bool inCallback() const { return !trail_.empty(); }
  // How many callbacks the change seen last is in, one in the other.
  std::size_t depth() const { return trail_.size(); }
  // The callback of that level, 0 the outermost.
  Named named(std::size_t level) const;

 private:
  struct Callback {
    const openapi::Node* node;
    // The operation whose callbacks entry named it; none for a component.
    const openapi::Node* holder;
    std::string name;
    std::string expression;
    std::string method;
  };
  // What of the innermost callback the change seen last is a change of.
  enum class Part : std::uint8_t { Callback, PathItem, Operation };

  // Follows the trail to the node from the nodes holding it.
  void reach(const openapi::Node* node);
  // The callback the node is in: the trail is cut back to it, or it is entered.
  void enter(const openapi::Node* callback);
  // Whether the operation holds a callback of the trail, which is then cut back to before it.
  bool leaveCallbacksOf(const openapi::Node* operation);

  std::vector<Callback> trail_;
  Part part_ = Part::Operation;
  // The name and holder the next callback entered takes: of the latest callbacks entry.
  std::string nextName_;
  const openapi::Node* nextHolder_ = nullptr;
};

}  // namespace zarvane::openapi_diff
