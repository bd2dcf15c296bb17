#include "openapi_generator_server_spring/src/type_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace zarvane::openapi_generator::server_spring {

void TypeInfoMap::add(const openapi::Node* node, TypeInfo info) {
  types_.insert_or_assign(node, std::move(info));
  resolveWaitersOf(node);
}

void TypeInfoMap::addArray(const openapi::Node* array, const openapi::Node* items, std::string name, TypeInfo info) {
  Item item{array, std::move(name), std::move(info)};
  if (const TypeInfo* itemsInfo = find(items)) {
    recordArray(item, *itemsInfo);
    resolveWaitersOf(array);
  } else {
    waiting_.emplace(items, std::move(item));
  }
}

const TypeInfo* TypeInfoMap::find(const openapi::Node* node) const {
  const auto found = types_.find(node);
  return found != types_.end() ? &found->second : nullptr;
}

void TypeInfoMap::recordArray(const Item& item, const TypeInfo& items) {
  TypeInfo info = item.info;
  info.typeName = "java.util.List";
  info.elementTypeName = items.typeName;
  info.imports.push_back("java.util.List");
  types_.insert_or_assign(item.array, std::move(info));
}

void TypeInfoMap::resolveWaitersOf(const openapi::Node* node) {
  std::vector<const openapi::Node*> typed{node};
  while (!typed.empty()) {
    const openapi::Node* items = typed.back();
    typed.pop_back();
    const auto [first, last] = waiting_.equal_range(items);
    if (first == last) continue;
    // Elements of an unordered_map keep their address when others are inserted.
    const TypeInfo& itemsInfo = types_.at(items);
    for (auto it = first; it != last; ++it) {
      recordArray(it->second, itemsInfo);
      typed.push_back(it->second.array);
    }
    waiting_.erase(first, last);
  }
}

std::vector<std::string> TypeInfoMap::unresolvedNames() const {
  std::vector<std::string> names;
  for (const auto& [items, item] : waiting_) names.push_back(item.name);
  // The waiting arrays are kept by address, which differs from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

void TypeInfoMap::checkUnresolved() const {
  if (waiting_.empty()) return;
  std::string text = fmt::format("Some of array schemas were not resolved ({}).\n", waiting_.size());
  for (const std::string& name : unresolvedNames()) text += fmt::format("  - {}\n", name);
  std::fputs(text.c_str(), stdout);
}

}  // namespace zarvane::openapi_generator::server_spring
