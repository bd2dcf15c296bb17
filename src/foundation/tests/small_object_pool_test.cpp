// The memory of small objects: slots never overlap, a freed slot serves the next object of its
// size, and the blocks go back once nothing lives in the pool.
#include "foundation/src/small_object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zarvane {
namespace {

struct Slot {
  void* memory;
  std::size_t size;
};

TEST(SmallObjectPool, SlotsOfMixedSizesNeitherOverlapNorLoseAlignment) {
  SmallObjectPool pool;
  std::vector<Slot> slots;
  // Enough slots to fill several blocks, the sizes cycling so that blocks end at odd places.
  const std::size_t sizes[] = {0, 1, 8, 40, 41, 88, 168, 336, 511, 512, 513, 4000};
  for (std::size_t round = 0; round < 2000; ++round) {
    for (std::size_t size : sizes) {
      slots.push_back({pool.allocate(size), size});
      std::memset(slots.back().memory, static_cast<int>(slots.size() % 251), size);
    }
  }
  EXPECT_GT(pool.blockCount(), 1u);
  for (std::size_t index = 0; index < slots.size(); ++index) {
    const auto* bytes = static_cast<const unsigned char*>(slots[index].memory);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(void*), 0u) << index;
    for (std::size_t at = 0; at < slots[index].size; ++at) {
      ASSERT_EQ(bytes[at], (index + 1) % 251) << "slot " << index << " byte " << at;
    }
  }
  for (const Slot& slot : slots) {
    pool.deallocate(slot.memory, slot.size);
  }
  EXPECT_EQ(pool.blockCount(), 0u);
}

TEST(SmallObjectPool, FreedSlotServesTheNextObjectOfItsSizeOnly) {
  SmallObjectPool pool;
  void* keeper = pool.allocate(32);
  void* freed = pool.allocate(88);
  pool.deallocate(freed, 88);
  // Another size class carves fresh memory; the same class (sizes rounding alike) reuses.
  void* other = pool.allocate(96);
  EXPECT_NE(other, freed);
  void* again = pool.allocate(85);
  EXPECT_EQ(again, freed);
  // Even empty slots are distinct, as each must hold a free link once freed.
  void* empty = pool.allocate(0);
  void* alsoEmpty = pool.allocate(0);
  EXPECT_NE(empty, alsoEmpty);
  for (auto [slot, size] : {std::pair{keeper, 32}, {other, 96}, {again, 85}, {empty, 0}, {alsoEmpty, 0}}) {
    pool.deallocate(slot, static_cast<std::size_t>(size));
  }
}

TEST(SmallObjectPool, BlocksGoBackOnlyOnceNothingLives) {
  SmallObjectPool pool;
  void* first = pool.allocate(40);
  void* second = pool.allocate(40);
  EXPECT_EQ(pool.blockCount(), 1u);
  pool.deallocate(first, 40);
  EXPECT_EQ(pool.blockCount(), 1u);
  pool.deallocate(second, 40);
  EXPECT_EQ(pool.blockCount(), 0u);
  // The pool starts over: nothing freed before is handed out from a block given back.
  void* fresh = pool.allocate(40);
  std::memset(fresh, 1, 40);
  EXPECT_EQ(pool.blockCount(), 1u);
  pool.deallocate(fresh, 40);
  // Sizes beyond the pooled ones neither take nor keep a block.
  void* large = pool.allocate(SmallObjectPool::largestPooled + 1);
  EXPECT_EQ(pool.blockCount(), 0u);
  pool.deallocate(large, SmallObjectPool::largestPooled + 1);
}

}  // namespace
}  // namespace zarvane
