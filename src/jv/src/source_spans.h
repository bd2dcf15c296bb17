#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"

namespace zarvane::jv {

// Where values of a document's source text stand, as byte offsets: what a rewrite needs to
// change the text of some values and copy every other byte as the author wrote it. Made by
// reading the text once more, only when a rewrite needs it, and only for the collections
// the rewrite goes into: a place for each value of a large document would cost more than
// the rest of the rewrite.
class SourceSpans {
 public:
  enum class Kind : std::uint8_t { Scalar, Array, Object, Alias };

  // One value: its text from begin to end (a YAML value's anchor and tag included; a
  // block collection ends with its last entry's text), and its entries: all of them for
  // a wanted collection; of another, the first one where its text begins with it (a YAML
  // block collection's), so that the comments above it can be told.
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

  // The collections whose entries are wanted: the root and, below a wanted collection, the
  // entries named by their index in source order. Each is known by a number, the root's 0.
  class Wanted {
   public:
    static constexpr std::uint32_t root = 0;

    // Wants the entry at index of the wanted collection parent (a member of an object under
    // key, by which it is found past a merge key); its number.
    std::uint32_t add(std::uint32_t parent, std::uint32_t index, std::optional<std::string_view> key = std::nullopt);
    // The number of the entry at index of the wanted collection parent, if wanted.
    std::optional<std::uint32_t> find(std::uint32_t parent, std::uint32_t index) const;
    // The number of the member under key of the wanted object parent, if wanted.
    std::optional<std::uint32_t> findMember(std::uint32_t parent, std::string_view key) const;
    // The count of entries of the wanted collection number, where told: the text of its last
    // entry ends where its own does, so a reader need not pass over it to find the end.
    void setEntryCount(std::uint32_t number, std::uint32_t count) { counts_[number] = count; }
    std::optional<std::uint32_t> entryCount(std::uint32_t number) const;

   private:
    static std::uint64_t keyOf(std::uint32_t parent, std::uint32_t index) {
      return (std::uint64_t{parent} << 32) | index;
    }

    std::unordered_map<std::uint64_t, std::uint32_t> numbers_;
    std::map<std::pair<std::uint32_t, std::string>, std::uint32_t> members_;
    std::unordered_map<std::uint32_t, std::uint32_t> counts_;
  };

  // A YAML mapping that holds a merge key ("<<") does not hold its entries as its members
  // one for one: the merge key's entry brings members, and an entry after it whose key the
  // merge brought takes that member's place. The merge key's entry, and the keys of the
  // entries after it as read (none for an alias, whose text the spans do not follow).
  struct Merging {
    std::uint32_t mergeEntry = 0;
    std::vector<std::optional<std::string>> keysAfter;
  };

  // An anchor or an alias of a YAML text: an alias's text is its token, an anchor's the
  // anchored value's with the anchor (and tag) before it.
  struct Mark {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::string name;
    bool alias = false;
  };

  // The spans of the root and of the wanted collections' entries, in a JSON text or in a
  // YAML text holding one document; a text the readers refuse raises std::runtime_error.
  static SourceSpans of(std::string_view text, FileFormat format, const Wanted& wanted);

  const Value& root() const { return values_.front(); }
  const Value& value(std::uint32_t index) const { return values_[index]; }
  std::span<const Entry> entries(const Value& value) const {
    return std::span<const Entry>(entries_).subspan(value.firstEntry, value.entryCount);
  }
  // Every anchor and alias of the text, in text order; none in JSON.
  std::span<const Mark> marks() const { return marks_; }
  // The merge of the wanted mapping at that index of the values, or null where it has none.
  const Merging* merging(std::uint32_t index) const {
    const auto found = mergings_.find(index);
    return found == mergings_.end() ? nullptr : &found->second;
  }

 private:
  friend class JsonSpanScanner;
  friend class YamlSpanBuilder;

  std::vector<Value> values_;
  std::vector<Entry> entries_;
  std::vector<Mark> marks_;
  std::unordered_map<std::uint32_t, Merging> mergings_;
};

}  // namespace zarvane::jv
