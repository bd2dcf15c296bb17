#include "openapi/src/parameter_list.h"

#include <array>
#include <cstdint>

#include "openapi/src/name_index.h"

namespace zarvane::openapi {

namespace {

// Below this length a scan costs less than keeping an index.
constexpr std::size_t indexedLength = 16;

}  // namespace

// The entries by their parameters' names, one index for each location, each name's first
// entry only. The names are viewed in the parameters, which is sound while the generation is
// current: a rename or a repointed reference moves it on before a name changes or goes.
struct ParameterList::Index {
  std::uint64_t generation = parameterEntriesGeneration();
  std::array<NameIndex<const Node>, 4> byLocation;

  void add(const Node* entry) {
    if (const auto* parameter = resolveAs<Parameter>(entry)) {
      auto& names = byLocation[static_cast<std::size_t>(parameter->location())];
      if (!names.find(parameter->name())) {
        names.add(parameter->name(), entry);
      }
    }
  }
};

ParameterList::ParameterList() = default;

ParameterList::~ParameterList() = default;

const Node* ParameterList::findEntry(std::string_view name, Parameter::Location location) const {
  if (const Index* index = currentIndex()) {
    return index->byLocation[static_cast<std::size_t>(location)].find(name);
  }
  for (const auto& entry : entries_) {
    const auto* parameter = resolveAs<Parameter>(entry.get());
    if (parameter && parameter->name() == name && parameter->location() == location) {
      return entry.get();
    }
  }
  return nullptr;
}

Parameter* ParameterList::find(std::string_view name, Parameter::Location location) const {
  const Node* entry = findEntry(name, location);
  // Every entry found stands for a parameter: no run-time type search.
  return entry ? static_cast<Parameter*>(const_cast<Node*>(entry)->resolveNode()) : nullptr;
}

void ParameterList::appendEntry(std::unique_ptr<Node> entry) {
  entries_.push_back(std::move(entry));
  if (index_ && index_->generation == parameterEntriesGeneration()) {
    index_->add(entries_.back().get());
  } else {
    index_.reset();
  }
}

void ParameterList::removeAt(std::size_t index) {
  eraseAt(entries_, index);
  // A later entry of the same name may become the first: the index is made again when needed.
  index_.reset();
}

void ParameterList::clear() {
  entries_.clear();
  index_.reset();
}

ParameterList::Index* ParameterList::currentIndex() const {
  if (entries_.size() < indexedLength) {
    index_.reset();
    return nullptr;
  }
  if (index_ && index_->generation == parameterEntriesGeneration()) {
    return index_.get();
  }
  index_ = std::make_unique<Index>();
  for (const auto& entry : entries_) {
    index_->add(entry.get());
  }
  return index_.get();
}

}  // namespace zarvane::openapi
