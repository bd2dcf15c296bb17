#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "openapi/src/node_pool.h"

namespace zarvane::openapi {

// The block every absent one reads as. At namespace scope rather than inside viewBlock, so
// that reading a block checks no guard of a function's static and inlines.
template <typename Block>
inline const Block absentBlock{};

// Fields that most nodes of a kind lack live in a block made on first use, so that the
// many nodes of a large document stay small. viewBlock reads a block that may be absent
// (as a default one); makeBlock gives the block, made if need be.
template <typename Block>
const Block& viewBlock(const std::unique_ptr<Block>& block) {
  return block ? *block : absentBlock<Block>;
}

template <typename Block>
Block& makeBlock(std::unique_ptr<Block>& block) {
  if (!block) {
    block = std::make_unique<Block>();
  }
  return *block;
}

// The number of bits set in each byte: a build for any x86-64 counts bits by a call.
inline constexpr auto bitsInByte = [] {
  std::array<std::uint8_t, 256> counts{};
  for (std::size_t byte = 1; byte < counts.size(); ++byte) {
    counts[byte] = static_cast<std::uint8_t>(counts[byte / 2] + (byte & 1));
  }
  return counts;
}();

// Blocks of the kinds listed, each absent or owned, held in one array of a word telling
// which kinds are present followed by those blocks in the order listed: a node with one
// block of many possible kinds pays a word of its own and two in the array, not a word for
// every kind.
template <typename... Blocks>
class BlockSet {
  static_assert(sizeof...(Blocks) <= 16, "the kinds present are counted by two bytes");

 public:
  BlockSet() = default;
  BlockSet(const BlockSet&) = delete;
  BlockSet& operator=(const BlockSet&) = delete;
  ~BlockSet() {
    (destroy<Blocks>(), ...);
    freeWords(words_, count(mask()));
  }

  // The block of the kind, or null.
  template <typename Block>
  const Block* find() const {
    const std::uint64_t present = mask();
    if ((present & bitOf<Block>()) == 0) {
      return nullptr;
    }
    return static_cast<const Block*>(words_[1 + countBelow<Block>(present)].block);
  }
  template <typename Block>
  Block* find() {
    return const_cast<Block*>(std::as_const(*this).template find<Block>());
  }
  // The block of the kind, made if need be.
  template <typename Block>
  Block& make() {
    if (Block* found = find<Block>()) {
      return *found;
    }
    const std::uint64_t present = mask();
    const std::size_t held = count(present);
    const std::size_t place = 1 + countBelow<Block>(present);
    Block* made = makeInModelMemory<Block>();
    if (held + 2 > capacityFor(held)) {
      Word* grown;
      try {
        grown = static_cast<Word*>(allocatePooled(capacityFor(held + 1) * sizeof(Word)));
      } catch (...) {
        destroyInModelMemory(made);
        throw;
      }
      if (words_) {
        std::copy(words_, words_ + held + 1, grown);
      }
      freeWords(words_, held);
      words_ = grown;
    }
    words_[0].mask = present | bitOf<Block>();
    std::copy_backward(words_ + place, words_ + held + 1, words_ + held + 2);
    words_[place].block = made;
    return *made;
  }

 private:
  union Word {
    std::uint64_t mask;
    void* block;
  };

  template <typename Block>
  static constexpr std::uint64_t bitOf() {
    static_assert((std::is_same_v<Block, Blocks> || ...), "not a kind of the set");
    std::uint64_t bit = 1;
    bool met = false;
    ((met = met || std::is_same_v<Block, Blocks>, bit <<= met ? 0 : 1), ...);
    return bit;
  }
  std::uint64_t mask() const { return words_ ? words_[0].mask : 0; }
  static std::size_t count(std::uint64_t present) { return bitsInByte[present & 0xff] + bitsInByte[present >> 8]; }
  // The words the array of count blocks has room for: as many as the memory allocator's
  // smallest blocks hold anyway (an odd number), so that adding a kind mostly moves nothing.
  static std::size_t capacityFor(std::size_t count) { return count == 0 ? 0 : (count + 1) | 1; }
  // The number of kinds present before Block's.
  template <typename Block>
  static std::size_t countBelow(std::uint64_t present) {
    const std::uint64_t below = present & (bitOf<Block>() - 1);
    return bitsInByte[below & 0xff] + bitsInByte[below >> 8];
  }
  template <typename Block>
  void destroy() {
    if (Block* block = find<Block>()) {
      destroyInModelMemory(block);
    }
  }
  static void freeWords(Word* words, std::size_t count) {
    if (words) {
      freePooled(words, capacityFor(count) * sizeof(Word));
    }
  }

  // The words and the blocks are model memory, as are the nodes that hold them.
  Word* words_ = nullptr;
};

// An optional text that most nodes of a kind lack: a word where absent. It reads and is
// assigned as the std::optional<std::string> it stands for, so that accessors stay as they
// are written for one.
class RareText {
 public:
  operator const std::optional<std::string>&() const { return viewBlock(text_).text; }
  RareText& operator=(std::string text) {
    makeBlock(text_).text = std::move(text);
    return *this;
  }
  void reset() { text_.reset(); }

 private:
  // In model memory, as the nodes holding it are.
  struct Held : ModelMemory {
    std::optional<std::string> text;
  };

  std::unique_ptr<Held> text_;
};

}  // namespace zarvane::openapi
