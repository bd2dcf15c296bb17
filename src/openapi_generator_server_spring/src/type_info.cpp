#include "openapi_generator_server_spring/src/type_info.h"

#include "openapi_generator_server_spring/src/java_type.h"

namespace zarvane::openapi_generator::server_spring {

void TypeInfoMap::add(const openapi::Node* node, TypeInfo info) {
  types_.insert_or_assign(node, std::move(info));
  resolveWaitersOf(node);
}

void TypeInfoMap::addArray(const openapi::Node* array, const openapi::Node* items, TypeInfo info) {
  Item item{array, std::move(info)};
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
  info.elementTypeName = items.listDepth > 0 ? items.elementTypeName : items.typeName;
  info.listDepth = items.listDepth + 1;
  info.imports.push_back("java.util.List");
  info.unchecked.insert(info.unchecked.end(), items.unchecked.begin(), items.unchecked.end());
  // A constraint of the elements is written on their type alone, which no list carries.
  if (!items.checks.empty()) info.unchecked.push_back({item.array, uncheckedItemsWarning(items.checks)});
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

}  // namespace zarvane::openapi_generator::server_spring
