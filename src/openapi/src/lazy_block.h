#pragma once

#include <memory>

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

}  // namespace zarvane::openapi
