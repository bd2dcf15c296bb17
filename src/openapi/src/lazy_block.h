#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zarvane::openapi {

// Fields that most nodes of a kind lack live in a block made on first use, so that the
// many nodes of a large document stay small. viewBlock reads a block that may be absent
// (as a default one); makeBlock gives the block, made if need be.
// The block every absent one reads as. At namespace scope rather than inside viewBlock, so
// that reading a block checks no guard of a function's static and inlines.
template <typename Block>
inline const Block absentBlock{};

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

// An optional text that most nodes of a kind lack: a word where absent. It reads and is
// assigned as the std::optional<std::string> it stands for, so that accessors stay as they
// are written for one.
class RareText {
 public:
  operator const std::optional<std::string>&() const { return viewBlock(text_); }
  RareText& operator=(std::string text) {
    makeBlock(text_) = std::move(text);
    return *this;
  }
  void reset() { text_.reset(); }

 private:
  std::unique_ptr<std::optional<std::string>> text_;
};

}  // namespace zarvane::openapi
