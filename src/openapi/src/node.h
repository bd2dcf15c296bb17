#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/node_event.h"
#include "openapi/src/node_pool.h"
#include "openapi/src/node_type.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

class Reference;
struct ReferenceTexts;

// The specification extensions of a node ("x-" members), in byte order of their names.
using Extensions = std::vector<std::pair<std::string, std::unique_ptr<jv::JV>>>;
// The references whose target is a node, in no meaningful order. Most targets have one
// reference, held in place; more live in an array of their own.
class References {
 public:
  References() = default;
  References(const References&) = delete;
  References& operator=(const References&) = delete;
  ~References();

  Reference* const* begin() const { return capacity_ > 1 ? many_ : &one_; }
  Reference* const* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Reference* operator[](std::size_t index) const { return begin()[index]; }

  void push_back(Reference* reference);
  // Moves the last reference to the index, which it leaves.
  void removeAt(std::size_t index);
  void clear() { size_ = 0; }

 private:
  Reference** data() { return capacity_ > 1 ? many_ : &one_; }
  // The array of more than one reference is model memory, as is the node that holds it.
  void freeMany();

  union {
    Reference* one_ = nullptr;
    Reference** many_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 1;
};

// A counter bumped by every change that can alter what a schema graph answers (a schema
// changed or destroyed, a reference made, repointed or left without target), so that
// answers worked out from the graph know when they are stale.
std::uint64_t modelGeneration();
void noteModelChange();
// A counter bumped by every change that can alter which parameter an entry of an operation's
// or a path item's parameters stands for (a parameter renamed, a reference among them
// repointed or left without target), so that the lists' indexes know when they are stale.
std::uint64_t parameterEntriesGeneration();
void noteParameterEntryChange();

// Raised by model users (not by the model itself) for a node they cannot work with.
class NodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base of every node of an OpenAPI model. A node owns its children; its parent link,
// and the links between references and their targets, are non-owning.
class Node : public ModelMemory {
 public:
  Node(Node* parent, NodeType type);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  Node* parent() { return parentOf(link_); }
  const Node* parent() const { return parentOf(link_); }
  NodeType nodeType() const { return type_; }
  // The topmost ancestor (the document root for every node of a document).
  Node* root();
  const Node* root() const;

  const Extensions& extensions() const;
  const jv::JV* extension(std::string_view name) const;
  jv::JV* extension(std::string_view name);
  bool hasExtension(std::string_view name) const;
  // The value under the name, a new null value when the name is absent.
  jv::JV* addExtension(std::string_view name);
  // Stores a deep copy; the caller keeps its value.
  void setExtension(std::string_view name, const jv::JV* value);
  // Stores the value itself, so that a reader need not copy it twice.
  jv::JV* setExtension(std::string_view name, std::unique_ptr<jv::JV> value);
  void removeExtension(std::string_view name);
  void clearExtensions();

  const References& references() const;
  // The "summary" and "description" written beside the "$ref" that the node stands for: a
  // reference's own, or, for an object read in place of a reference (one that leads elsewhere
  // than to a component), those beside that reference. None when not written.
  const std::optional<std::string>& referenceSummary() const;
  const std::optional<std::string>& referenceDescription() const;
  void setReferenceSummary(std::string text);
  void setReferenceDescription(std::string text);
  // A new reference to this node, owned by the caller, who puts it under parent.
  virtual std::unique_ptr<Reference> addReference(Node* parent);
  // Forgets the references without telling them; the caller repoints or destroys them.
  void clearReferences();

  // The node that stands here: the node itself, or a reference's target (null once gone).
  virtual const Node* resolveNode() const { return this; }
  virtual Node* resolveNode() { return this; }
  template <typename T>
  T* resolveNodeAs() {
    return dynamic_cast<T*>(resolveNode());
  }
  template <typename T>
  const T* resolveNodeAs() const {
    return dynamic_cast<const T*>(resolveNode());
  }

  virtual void handleEvent(NodeEvent& event);
  // Delivers the event to this node and every ancestor, the root last.
  void dispatchEvent(NodeEvent& event);

  // Whether the node, or a node below it, changed since its document was read: a node that
  // did not is written back as the author wrote it. A node made after reading counts as
  // changed.
  bool changedSinceRead() const { return changed_ != 0; }
  // Marks the node and its ancestors changed. Every operation that changes a node calls it
  // (asking for a mutable part counts as a change); while a reader builds a model, nothing
  // is marked.
  void touch() {
    if (changed_ == 0 && readersBuilding_ == 0) markChanged();
  }

  // While one lives, the nodes made and changed are those of a document being read.
  class ReadingScope {
   public:
    ReadingScope() { ++readersBuilding_; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
    ~ReadingScope() { --readersBuilding_; }
  };

 private:
  friend class Reference;
  // The start of the extra block: the parent link, which the block takes over.
  struct ExtrasHead {
    Node* parent;
  };
  struct Extras;

  // Marks a link to the extra block rather than to the parent.
  static constexpr std::uintptr_t extrasMark = 1;
  static Node* parentOf(std::uintptr_t link) {
    return (link & extrasMark) != 0 ? reinterpret_cast<const ExtrasHead*>(link - extrasMark)->parent
                                    : reinterpret_cast<Node*>(link);
  }

  // Most nodes have neither extensions nor references, so both live in a block made on first
  // use (the extensions in one of their own within it): a node of a large document costs a
  // few words.
  Extras& extras();
  // The extra block, or null while there is none.
  Extras* extrasBlock() const;
  // A block of the extra block, or null.
  template <typename Block>
  Block* findExtra() const;
  // The extensions' block, or null.
  Extensions* extensionsBlock() const;
  void enterReference(Reference* reference);
  void leaveReference(Reference* reference);
  // The texts beside the node's reference, kept with its extensions; null for none.
  const ReferenceTexts* referenceTexts() const;
  ReferenceTexts& makeReferenceTexts();

  friend struct NodeCreationHash;

  void markChanged();

  // The readers building models now; one process reads on one thread.
  static inline int readersBuilding_ = 0;

  // A reference's place among its target's references, unknown past what 23 bits hold.
  static constexpr std::uint32_t unknownSlot = (std::uint32_t{1} << 23) - 1;

  // The parent, or, once the node has an extra block, that block, which then holds the
  // parent: the few nodes with extensions or references pay the word that all others save.
  std::uintptr_t link_;
  NodeType type_;
  // For a reference, its place among its target's references, so that leaving them mostly
  // costs no search; in what would be padding, as is the next field.
  std::uint32_t referenceSlot_ : 23 = 0;
  // Whether the extra block ever held extensions: a node that has references but never had
  // extensions (a shared component) is asked for them without a visit to its block.
  std::uint32_t extensionsMade_ : 1 = 0;
  // Set by touch; a changed node's ancestors are all marked, so marking stops at the first
  // marked one.
  std::uint32_t changed_ : 1 = 0;
  // The count of nodes made before this one (wrapping): a hash that follows the order in
  // which nodes are made.
  std::uint32_t creation_;
};

// Hashes a live node by when it was made. A reader maps nodes as it makes them, so that
// consecutive entries of a map sized for them land in consecutive, mostly empty buckets:
// filling it walks memory in order instead of meeting a cache miss per node, as a hash of
// the scattered addresses does. Not noexcept, so that standard hash tables keep each
// entry's hash and never hash a key again, whatever became of its node.
struct NodeCreationHash {
  std::size_t operator()(const Node* node) const { return node->creation_; }
};

// A slot's node resolved and taken as a T; null for an empty slot, a reference without
// target or a node of another class.
template <typename T>
T* resolveAs(Node* node) {
  return node ? node->resolveNodeAs<T>() : nullptr;
}

template <typename T>
const T* resolveAs(const Node* node) {
  return node ? node->resolveNodeAs<const T>() : nullptr;
}

}  // namespace zarvane::openapi
