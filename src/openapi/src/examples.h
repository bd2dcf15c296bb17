#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Example;
class Reference;

enum class ExampleMode : std::uint32_t { None = 0, Embedded = 1, External = 2 };

// The examples of a parameter, header or media type: one embedded "example" value, or the
// named "examples". Not a node: what it makes has the holder's owner as parent.
class Examples {
 public:
  using ExampleIterator = ResolvedEntryIterator<const Example>;

  explicit Examples(Node* owner);
  Examples(const Examples&) = delete;
  Examples& operator=(const Examples&) = delete;
  ~Examples();

  ExampleMode exampleMode() const { return static_cast<ExampleMode>(value_.index()); }

  // "Embedded example does not exist" unless one is held.
  jv::JV* embeddedExample();
  const jv::JV* embeddedExample() const;
  // Replaces whatever is held by a null value to fill, or by a deep copy of value.
  jv::JV* setEmbeddedExample();
  jv::JV* setEmbeddedExample(const jv::JV* value);

  std::size_t externalExampleCount() const;
  // These raise "External examples do not exist" unless named examples are held.
  Example* externalExample(std::string_view name);
  const Example* externalExample(std::string_view name) const;
  Node* externalExampleNode(std::string_view name);
  const Node* externalExampleNode(std::string_view name) const;
  ExampleIterator externalExamplesBegin() const;
  ExampleIterator externalExamplesEnd() const;
  NodeMap::const_iterator externalExampleNodesBegin() const;
  NodeMap::const_iterator externalExampleNodesEnd() const;

  // Refused with "Embedded example already exists" or "Example {} already exists".
  Example* addExternalExample(std::string_view name);
  Reference* addExternalExampleRef(std::string_view name, Example* target);
  Reference* addExternalExampleRef(std::string_view name, Reference* target);
  // Back to no examples once the last named one goes.
  void removeExternalExample(std::string_view name);
  void clearExamples();

 private:
  const NodeMap& named() const;
  // Switches to named examples when nothing is held and checks the name.
  NodeMap& namedForAdding(std::string_view name);
  Reference* addReferenceEntry(std::string_view name, Node* target);

  Node* owner_;
  // Named examples held in place: the map is a word, and a block of its own cost an allocation.
  std::variant<std::monostate, std::unique_ptr<jv::JV>, NodeMap> value_;
};

}  // namespace zarvane::openapi
