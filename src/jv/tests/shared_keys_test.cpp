/*
 * Checks that sharedKey hands out one stored string per text, comparing addresses as well as
 * contents, first in two passes on one thread and then from four threads at once.
 */
#include "jv/src/shared_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zarvane::jv {
namespace {

// Enough distinct keys that the store's table grows several times while they are added.
std::vector<std::string> manyKeys() {
  // The length 3 keeps the NUL and the letter after it; without it both texts would end at "a" and
  // be the same key.
  std::vector<std::string> keys{"", std::string("a\0b", 3), std::string("a\0c", 3)};
  for (int index = 0; index < 5000; ++index) keys.push_back("key" + std::to_string(index));
  return keys;
}

TEST(SharedKeys, EachTextHasOneStoredCopyThatStaysWhereItIs) {
  const std::vector<std::string> keys = manyKeys();
  std::vector<const std::string*> first;
  for (const std::string& key : keys) first.push_back(&sharedKey(key));
  for (std::size_t index = 0; index < keys.size(); ++index) {
    EXPECT_EQ(*first[index], keys[index]);
    EXPECT_EQ(&sharedKey(keys[index]), first[index]) << "key " << index;
  }
  // Texts that differ only after a NUL byte are different keys.
  EXPECT_NE(first[1], first[2]);
}

TEST(SharedKeys, ThreadsAskingAtOnceGetTheSameCopy) {
  const std::vector<std::string> keys = manyKeys();
  // Sized before the threads start, so the references they hold stay valid, and each thread
  // appends to a list of its own.
  std::vector<std::vector<const std::string*>> found(4);
  std::vector<std::thread> threads;
  for (auto& list : found) {
    threads.emplace_back([&keys, &list] {
      for (const std::string& key : keys) list.push_back(&sharedKey("thread " + key));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t index = 0; index < keys.size(); ++index) {
    EXPECT_EQ(*found[0][index], "thread " + keys[index]);
    for (const auto& list : found) EXPECT_EQ(list[index], found[0][index]);
  }
}

}  // namespace
}  // namespace zarvane::jv
