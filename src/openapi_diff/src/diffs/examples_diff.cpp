/*
 * Compares the examples a node holds, which its mode makes either one embedded value or a map of
 * named ones. Each form reads as absent while the holder is in another mode, so a switch between
 * them is seen as a value against null under one key and entries against an empty map under the
 * other.
 */
#include "openapi_diff/src/diffs/examples_diff.h"

#include <algorithm>
#include <string>

#include "openapi/src/example.h"
#include "openapi/src/examples.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/example_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::ExampleMode;
using openapi::Examples;

// The named examples of a holder seen as a map; the holder only shows them while it
// holds named examples.
class NamedExamples {
 public:
  // Empty for a holder without named examples, or none.
  explicit NamedExamples(const Examples* holder) {
    // Returning here leaves both iterators null and equal, so the range is empty and find gives
    // end().
    if (holder == nullptr || holder->exampleMode() != ExampleMode::External) return;
    begin_ = holder->externalExampleNodesBegin();
    end_ = holder->externalExampleNodesEnd();
  }

  openapi::NodeMap::const_iterator begin() const { return begin_; }
  openapi::NodeMap::const_iterator end() const { return end_; }
  bool empty() const { return begin_ == end_; }
  openapi::NodeMap::const_iterator find(const std::string& name) const {
    // The binary search needs the entries sorted by name. With entries a and c, a search for b
    // lands on c, whose name differs, so the result is end().
    const auto place = std::lower_bound(begin_, end_, name,
                                        [](const auto& entry, const std::string& key) { return entry.first < key; });
    return place != end_ && place->first == name ? place : end_;
  }

 private:
  openapi::NodeMap::const_iterator begin_ = nullptr;
  openapi::NodeMap::const_iterator end_ = nullptr;
};

const jv::JV* embedded(const Examples* holder) {
  return holder != nullptr && holder->exampleMode() == ExampleMode::Embedded ? holder->embeddedExample() : nullptr;
}

}  // namespace

void ExamplesDiff::compare(const openapi::Node* sourceOwner, const Examples* source,
                           const openapi::Node* destinationOwner, const Examples* destination, Context& context) {
  // A removed owner has no destination node, so the change is then told on the source's.
  context.maybeEmitPropertyModify(exampleKey_, destination != nullptr ? destinationOwner : sourceOwner,
                                  embedded(source), embedded(destination));
  const NamedExamples before(source);
  const NamedExamples after(destination);
  if (before.empty() && after.empty()) return;
  // The maps are the holders', each read through its owner.
  const auto named = [&](const openapi::Node& owner) -> const NamedExamples& {
    // partOf takes the address of what this returns, so it must be a reference to before or after,
    // which live until compare ends.
    return &owner == destinationOwner ? after : before;
  };
  compareChildMaps<ExampleDiff, openapi::Example>(this, context, examplesKey_, sourceOwner, destinationOwner, named);
}

}  // namespace zarvane::openapi_diff
