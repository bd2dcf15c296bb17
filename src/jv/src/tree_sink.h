#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/value_sink.h"

namespace zarvane::jv {

class JVDoc;

// Builds the value of the events as the root of a document. Each object records the order
// its members came in, so the document is printed in that order.
class TreeSink final : public ValueSink {
 public:
  explicit TreeSink(JVDoc& doc) : doc_(doc) {}

  void objectStart() override;
  void objectEnd() override;
  void arrayStart() override;
  void arrayEnd() override;
  void key(std::string_view key) override { key_.assign(key); }
  void null() override;
  void boolean(bool value) override;
  void number(const ::number::Number& value) override;
  void string(std::string_view text) override;
  void copy(const JV& node) override;

 private:
  // Places node as the root, the next element or the member under the last key.
  JV* place(std::unique_ptr<JV> node);

  JVDoc& doc_;
  std::vector<JV*> open_;
  std::string key_;
};

}  // namespace zarvane::jv
