#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"

namespace zarvane::jv {

class JVPointer;

// Owns one tree of values and, per object, the order in which a reader met its keys
// (writers print objects in that order). Nodes are found by JSON Pointer text through a
// walk from the root, so the document keeps no index that could go stale or cost memory.
class JVDoc {
 public:
  JVDoc() = default;
  JVDoc(JVDoc&&) noexcept = default;
  JVDoc& operator=(JVDoc&&) noexcept = default;
  JVDoc(const JVDoc&) = delete;
  JVDoc& operator=(const JVDoc&) = delete;
  ~JVDoc() = default;

  JV* root() { return root_.get(); }
  const JV* root() const { return root_.get(); }

  // Takes node as the root; the previous root and the key orders recorded on it go.
  JV* setRoot(std::unique_ptr<JV> node);
  // A new root of the kind: null, false, the integer 0, "", [] or {}.
  JV* setRoot(JV::Type type);

  // The keys of an object in the order they were recorded, empty when none is recorded or
  // the node is no object; valid while the object is unchanged. A reader's record is its
  // objects' source order (a repeated key once, at its first place).
  KeyOrder propOrder(const JV& node) const;
  // Append to the record of an object (std::bad_variant_access for another kind). Keys
  // may be a view of another object's record: nothing else is read from them.
  void addProp(const JV& node, std::string key);
  void addProps(const JV& node, const KeyOrder& keys);
  void addProps(const JV& node, const std::vector<std::string>& keys);
  // Makes the order in which the object's members were added its record, replacing any
  // other, as the JSON reader records a source order: without a copy of any key.
  void recordMemberOrder(const JV& node);
  // Forgets the record of one object, or of every object in the tree.
  void clearPropOrder(const JV& node);
  void clearPropOrder();

  // The node whose pointer text is exactly text (array indexes in plain decimal), or null.
  const JV* findNode(std::string_view text) const;
  JV* findNode(std::string_view text);
  // The node the pointer leads to from the root, or null.
  const JV* findNode(const JVPointer& pointer) const;

  // Sets the position only when the node has none yet.
  static void addPos(JV& node, std::int32_t line, std::int32_t column);

 private:
  // The object's record made explicit, ready to be appended to.
  static JVObject& recordOf(const JV& node);

  std::unique_ptr<JV> root_;
};

}  // namespace zarvane::jv
