#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/value_sink.h"

namespace zarvane::jv {

class JV;

// A value as a writer gave it, for a rewrite that changes only what changed: a value the
// writer took whole as read (asRead) is kept as a pointer to it, not copied, so that it is
// known for the very value it was; scalars and the collections built around them are kept.
class WrittenTree final : public ValueSink {
 public:
  enum class Kind : std::uint8_t { AsRead, Scalar, Array, Object };
  struct Node {
    Kind kind = Kind::Scalar;
    // AsRead: the value taken; Scalar: the value held in scalars_.
    const JV* value = nullptr;
    // The source value this one stands for, where the writer said (standsFor): the value
    // itself as read, the one it replaces, or the collection it was made from.
    const JV* from = nullptr;
    std::vector<std::uint32_t> children;
    // An object's keys, beside its children.
    std::vector<std::string> keys;
  };

  WrittenTree();
  ~WrittenTree() override;

  void objectStart() override { open(Kind::Object); }
  void objectEnd() override { open_.pop_back(); }
  void arrayStart() override { open(Kind::Array); }
  void arrayEnd() override { open_.pop_back(); }
  void key(std::string_view key) override { key_.assign(key); }
  void null() override;
  void boolean(bool value) override;
  void number(const ::number::Number& value) override;
  void string(std::string_view text) override;
  void copy(const JV& node) override;
  bool takeAsRead(const JV& node) override;

  // The value last given (a scalar, a copy, or a collection just started) stands for a
  // value of the source: a rewrite places it on that value's text.
  void standsFor(const JV& source) { nodes_.back().from = &source; }

  // The root once the value is complete.
  const Node& root() const { return nodes_.front(); }
  const Node& node(std::uint32_t index) const { return nodes_[index]; }

 private:
  std::uint32_t place(Kind kind, const JV* value);
  void open(Kind kind) { open_.push_back(place(kind, nullptr)); }
  void scalar(std::unique_ptr<JV> value);

  std::vector<Node> nodes_;
  std::vector<std::unique_ptr<JV>> scalars_;
  std::vector<std::uint32_t> open_;
  std::string key_;
};

}  // namespace zarvane::jv
