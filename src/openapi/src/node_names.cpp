#include "openapi/src/node_names.h"

#include <cstdint>
#include <utility>

namespace zarvane::openapi {

namespace {

constexpr std::size_t firstCapacity = 16;

std::size_t hashOf(const Node* node) {
  // Nodes are aligned, so the low bits say little; a multiply spreads the rest.
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

std::size_t NodeNames::placeOf(const Node* node) const {
  const std::size_t mask = entries_.size() - 1;
  std::size_t place = (hashOf(node) >> 20) & mask;
  while (entries_[place].node != nullptr && entries_[place].node != node) place = (place + 1) & mask;
  return place;
}

void NodeNames::set(const Node* node, std::string_view name) {
  if ((size_ + 1) * 2 > entries_.size()) grow();
  Entry& entry = entries_[placeOf(node)];
  if (entry.node == nullptr) ++size_;
  entry.node = node;
  entry.name.assign(name);
}

void NodeNames::erase(const Node* node) {
  if (entries_.empty()) return;
  std::size_t hole = placeOf(node);
  if (entries_[hole].node == nullptr) return;
  entries_[hole] = Entry();
  --size_;
  // Moves back each later entry of the run that the hole now separates from its place.
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t next = (hole + 1) & mask; entries_[next].node != nullptr; next = (next + 1) & mask) {
    const std::size_t home = (hashOf(entries_[next].node) >> 20) & mask;
    // Whether home lies cyclically in (hole, next]: then the entry stays.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    entries_[hole] = std::move(entries_[next]);
    entries_[next] = Entry();
    hole = next;
  }
}

const std::string* NodeNames::find(const Node* node) const {
  if (entries_.empty()) return nullptr;
  const Entry& entry = entries_[placeOf(node)];
  return entry.node == nullptr ? nullptr : &entry.name;
}

void NodeNames::clear() {
  entries_.clear();
  size_ = 0;
}

void NodeNames::grow() {
  std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(entries_.empty() ? firstCapacity : entries_.size() * 2));
  for (Entry& entry : old) {
    if (entry.node != nullptr) entries_[placeOf(entry.node)] = std::move(entry);
  }
}

}  // namespace zarvane::openapi
