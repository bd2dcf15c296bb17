/*
 * Keeps the Java type of each schema node and works out collection types from their elements. A
 * collection whose elements are not typed yet is filed under the elements' node, and typing that
 * node records it and then whatever waited for it in turn. Both entry points, add and
 * addContainer, therefore end by resolving waiters once a type is recorded.
 */
#include "openapi_generator_server_spring/src/type_info.h"

#include <algorithm>

#include "openapi_generator_server_spring/src/java_type.h"

namespace zarvane::openapi_generator::server_spring {

// Wrapping a List<String> in a Map gives typeName "java.util.Map", elementTypeName "String" and
// containers {Map, List}. The annotation, imports and nullability stay those of info; of the
// elements' validation only the unchecked warnings are carried over.
TypeInfo containerOf(Container kind, const TypeInfo& elements, TypeInfo info) {
  info.typeName = kind == Container::List ? "java.util.List" : "java.util.Map";
  info.elementTypeName = elements.leafTypeName();
  info.containers.assign(1, kind);
  info.containers.insert(info.containers.end(), elements.containers.begin(), elements.containers.end());
  info.unchecked.insert(info.unchecked.end(), elements.unchecked.begin(), elements.unchecked.end());
  return info;
}

// The containers are dropped too, so a list of such values is a list of Object even where the
// elements were lists. Keeping the checks lets recordContainer warn about them.
TypeInfo anyValuesOf(const TypeInfo& elements) {
  TypeInfo any{"Object", {}, {}, {}, true};
  any.unchecked = elements.unchecked;
  any.checks = elements.checks;
  return any;
}

// Typing a node again replaces its entry, but collections already recorded from the old one keep
// what they took.
void TypeInfoMap::add(const openapi::Node* node, TypeInfo info) {
  types_.insert_or_assign(node, std::move(info));
  resolveWaitersOf(node);
}

void TypeInfoMap::addContainer(Container kind, const openapi::Node* container, const openapi::Node* elements,
                               TypeInfo info, bool anyElements) {
  Item item{kind, container, std::move(info), anyElements};
  if (const TypeInfo* elementsInfo = find(elements)) {
    recordContainer(item, *elementsInfo);
    resolveWaitersOf(container);
  } else {
    // Until the elements are typed, find gives null for this container, unless it had an entry
    // before.
    waiting_.emplace(elements, std::move(item));
  }
}

const TypeInfo* TypeInfoMap::find(const openapi::Node* node) const {
  const auto found = types_.find(node);
  return found != types_.end() ? &found->second : nullptr;
}

// Scans all waiters, since they are keyed by elements and not by container.
const openapi::Node* TypeInfoMap::awaitedElements(const openapi::Node* container) const {
  const auto waits = std::find_if(waiting_.begin(), waiting_.end(),
                                  [container](const auto& waiter) { return waiter.second.container == container; });
  return waits != waiting_.end() ? waits->first : nullptr;
}

void TypeInfoMap::recordContainer(const Item& item, const TypeInfo& typed) {
  const TypeInfo elements = item.anyElements ? anyValuesOf(typed) : typed;
  TypeInfo info = containerOf(item.kind, elements, item.info);
  // A constraint of the elements is written on their type alone, which no collection carries.
  if (!elements.checks.empty()) {
    // For a list of strings with maxLength 8 this adds one warning at the list's schema. A list
    // around that list inherits the warning through unchecked and does not raise it again, because
    // checks holds only a collection's own constraints.
    info.unchecked.push_back(
        {item.container, item.kind == Container::List ? uncheckedElementsWarning("a List", "items", elements.checks)
                                                      : uncheckedElementsWarning("a Map", "values", elements.checks)});
  }
  types_.insert_or_assign(item.container, std::move(info));
}

// With A an array of B and B an array of C, typing C records B, which is pushed and then lets A be
// recorded.
void TypeInfoMap::resolveWaitersOf(const openapi::Node* node) {
  std::vector<const openapi::Node*> typed{node};
  while (!typed.empty()) {
    const openapi::Node* elements = typed.back();
    typed.pop_back();
    const auto [first, last] = waiting_.equal_range(elements);
    if (first == last) continue;
    // Elements of an unordered_map keep their address when others are inserted.
    const TypeInfo& elementsInfo = types_.at(elements);
    for (auto it = first; it != last; ++it) {
      recordContainer(it->second, elementsInfo);
      typed.push_back(it->second.container);
    }
    // Erased only after the loop, which still reads the items; recordContainer writes to types_
    // alone, so the range stays valid meanwhile.
    waiting_.erase(first, last);
  }
}

}  // namespace zarvane::openapi_generator::server_spring
