// Mappings from nodes to source values, held by the order in which nodes are made.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/node.h"
#include "openapi/src/node_mappings.h"

namespace zarvane::openapi {
namespace {

class NodeMappingsTest : public ::testing::Test {
 protected:
  // Makes count nodes in a row.
  std::vector<std::unique_ptr<Node>> make(std::size_t count) {
    std::vector<std::unique_ptr<Node>> made;
    for (std::size_t index = 0; index < count; ++index) {
      made.push_back(std::make_unique<Node>(nullptr, NodeType::Info));
    }
    return made;
  }

  // Every entry as met by iteration, which must meet each one once.
  std::map<const Node*, const jv::JV*> entries() const {
    std::map<const Node*, const jv::JV*> met;
    for (const auto& [node, value] : mappings) {
      EXPECT_TRUE(met.emplace(node, value).second);
    }
    EXPECT_EQ(met.size(), mappings.size());
    return met;
  }

  NodeMappings mappings;
  jv::JV first;
  jv::JV second;
};

TEST_F(NodeMappingsTest, FindsReplacesAndSkipsUnmappedNodes) {
  auto nodes = make(4);
  mappings.set(nodes[1].get(), &first);
  mappings.set(nodes[3].get(), &first);
  mappings.set(nodes[3].get(), &second);
  EXPECT_EQ(mappings.size(), 2U);
  EXPECT_EQ(mappings.at(nodes[1].get()), &first);
  EXPECT_EQ(mappings.find(nodes[3].get())->second, &second);
  EXPECT_EQ(mappings.find(nodes[2].get()), mappings.end());
  EXPECT_THROW(mappings.at(nodes[0].get()), std::out_of_range);
  EXPECT_EQ(entries(), (std::map<const Node*, const jv::JV*>{{nodes[1].get(), &first}, {nodes[3].get(), &second}}));
}

TEST_F(NodeMappingsTest, SlotsLeftEmptyBeforeTheLastSetAreFilledLater) {
  // Entries set out of the order their nodes were made: each gap counts once when filled.
  auto nodes = make(5);
  for (const std::size_t index : {0, 4, 2, 1, 2, 4, 3}) {
    mappings.set(nodes[index].get(), index % 2 == 0 ? &first : &second);
  }
  EXPECT_EQ(mappings.size(), 5U);
  std::map<const Node*, const jv::JV*> expected;
  for (std::size_t index = 0; index < nodes.size(); ++index) {
    expected.emplace(nodes[index].get(), index % 2 == 0 ? &first : &second);
  }
  EXPECT_EQ(entries(), expected);
}

TEST_F(NodeMappingsTest, NodesMadeFarApartAreAllKept) {
  // Made before the first entry's node, and long after it: both lie outside the run.
  auto before = make(1);
  auto run = make(5000);
  mappings.set(run.front().get(), &first);
  mappings.set(run.back().get(), &second);
  mappings.set(before.front().get(), &second);
  EXPECT_EQ(mappings.size(), 3U);
  EXPECT_EQ(mappings.at(run.back().get()), &second);
  EXPECT_EQ(mappings.at(before.front().get()), &second);
  // The run filled in up to the far node, which then moves into it without counting twice.
  for (std::size_t index = 1; index + 1 < run.size(); ++index) {
    mappings.set(run[index].get(), &first);
  }
  mappings.set(run.back().get(), &first);
  EXPECT_EQ(mappings.size(), run.size() + 1);
  EXPECT_EQ(mappings.at(run.back().get()), &first);
  EXPECT_EQ(entries().size(), run.size() + 1);

  mappings.eraseIf([&](const auto& entry) { return entry.first != run[7].get(); });
  EXPECT_EQ(entries(), (std::map<const Node*, const jv::JV*>{{run[7].get(), &first}}));
}

TEST_F(NodeMappingsTest, AddressesFarFromTheFirstEntrysAreKeptAsGiven) {
  // The mappings never look at a value, so addresses a slot cannot hold may stand for values:
  // one a terabyte away and one between words.
  const auto at = [&](std::uintptr_t offset) {
    return reinterpret_cast<const jv::JV*>(reinterpret_cast<std::uintptr_t>(&first) + offset);
  };
  const jv::JV* far = at(std::uintptr_t{1} << 40);
  const jv::JV* between = at(4);
  auto nodes = make(3);
  Node onStack(nullptr, NodeType::Info);
  mappings.set(nodes[0].get(), &first);
  mappings.set(nodes[1].get(), far);
  mappings.set(nodes[2].get(), &second);
  mappings.set(nodes[2].get(), between);
  mappings.set(&onStack, nullptr);
  EXPECT_EQ(mappings.size(), 4U);
  EXPECT_EQ(entries(),
            (std::map<const Node*, const jv::JV*>{
                {nodes[0].get(), &first}, {nodes[1].get(), far}, {nodes[2].get(), between}, {&onStack, nullptr}}));
  // Back to an address near the first: the entry leaves the table without counting twice.
  mappings.set(nodes[1].get(), &second);
  mappings.set(nodes[0].get(), nullptr);
  EXPECT_EQ(mappings.size(), 4U);
  EXPECT_EQ(mappings.at(nodes[1].get()), &second);
  EXPECT_EQ(mappings.at(nodes[0].get()), nullptr);
  mappings.eraseIf([&](const auto& entry) { return entry.second == between || entry.first == &onStack; });
  EXPECT_EQ(entries(), (std::map<const Node*, const jv::JV*>{{nodes[0].get(), nullptr}, {nodes[1].get(), &second}}));
}

TEST_F(NodeMappingsTest, AnEntryNeverAnswersForALaterNode) {
  auto nodes = make(2);
  mappings.set(nodes[0].get(), &first);
  const Node* gone = nodes[1].get();
  mappings.set(gone, &second);
  nodes[1].reset();
  // A node made now may take the freed address, but it is another node.
  auto later = make(1);
  EXPECT_EQ(mappings.find(later.front().get()), mappings.end());
  EXPECT_EQ(mappings.size(), 2U);
  mappings.clear();
  EXPECT_TRUE(mappings.empty());
  EXPECT_EQ(mappings.begin(), mappings.end());
}

}  // namespace
}  // namespace zarvane::openapi
