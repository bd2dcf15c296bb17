#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"

namespace zarvane::jv {

// Where each value of a document's source text stands, as byte offsets: what a rewrite
// needs to change the text of some values and copy every other byte as the author wrote
// it. Made by reading the text once more, only when a rewrite needs it, so that the
// readers keep no more than a position per value.
class SourceSpans {
 public:
  enum class Kind : std::uint8_t { Scalar, Array, Object, Alias };

  // One value: its text from begin to end (a YAML value's anchor and tag included; a
  // block collection ends with its last entry's text), and its entries.
  struct Value {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint32_t firstEntry = 0;
    std::uint32_t entryCount = 0;
    Kind kind = Kind::Scalar;
    // Written between brackets ("[ ]", "{ }"): always in JSON, a flow collection in YAML.
    bool flow = false;
  };
  // An entry of a collection, in source order: the key's text (an object's) and the value.
  struct Entry {
    std::uint32_t keyBegin = 0;
    std::uint32_t keyEnd = 0;
    std::uint32_t value = 0;
  };

  // The spans of a JSON text or of a YAML text holding one document; a text the readers
  // refuse raises std::runtime_error.
  static SourceSpans of(std::string_view text, FileFormat format);

  const Value& root() const { return values_.front(); }
  const Value& value(std::uint32_t index) const { return values_[index]; }
  std::span<const Entry> entries(const Value& value) const {
    return std::span<const Entry>(entries_).subspan(value.firstEntry, value.entryCount);
  }

 private:
  friend class JsonSpanScanner;
  friend class YamlSpanBuilder;

  std::vector<Value> values_;
  std::vector<Entry> entries_;
};

}  // namespace zarvane::jv
