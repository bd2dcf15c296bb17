/*
 * Walks a document depth first and hands each object, with its pointer, to a callback. One pointer
 * string serves the whole walk, so a callback that needs the text afterwards must copy it.
 */
#include "openapi_format/src/object_walk.h"

#include "jv/src/jv.h"
#include "jv/src/jv_pointer.h"

namespace zarvane::openapi_format {

namespace {

class ObjectWalk {
 public:
  explicit ObjectWalk(const std::function<void(const jv::JV&, const std::string&)>& visit) : visit_(visit) {}

  void walk(const jv::JV& node, std::size_t depth) {
    if (depth > jv::maxNestingDepth) return;
    const std::size_t length = pointer_.size();
    if (node.type() == jv::JV::Type::Object) {
      visit_(node, pointer_);
      for (const auto& [key, member] : node.object()) {
        if (!isContainer(*member)) continue;
        jv::appendPointerToken(pointer_, key);
        walk(*member, depth + 1);
        // Cuts the text back to this node's pointer, so that after "/info" the next member gives
        // "/paths" and not "/info/paths".
        pointer_.resize(length);
      }
    } else if (node.type() == jv::JV::Type::Array) {
      std::size_t index = 0;
      for (const auto& element : node.array()) {
        if (isContainer(*element)) {
          pointer_ += '/';
          pointer_ += std::to_string(index);
          walk(*element, depth + 1);
          pointer_.resize(length);
        }
        // Scalars count too: when "/tags" holds [1, {}], the object is "/tags/1".
        ++index;
      }
    }
  }

 private:
  static bool isContainer(const jv::JV& node) {
    return node.type() == jv::JV::Type::Object || node.type() == jv::JV::Type::Array;
  }

  const std::function<void(const jv::JV&, const std::string&)>& visit_;
  std::string pointer_;
};

}  // namespace

void forEachObject(const jv::JV& root, const std::function<void(const jv::JV&, const std::string&)>& visit) {
  ObjectWalk(visit).walk(root, 0);
}

}  // namespace zarvane::openapi_format
