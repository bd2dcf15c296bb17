#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zarvane::openapi {
class Node;
}

namespace zarvane::openapi_generator::server_spring {

// A Java collection that holds the values of a schema: a list of its items, or a map of the
// members an object admits beside those it declares, by name.
enum class Container : unsigned char { List, Map };

// The Java type a schema became and the validation it carries.
struct TypeInfo {
  // "String", "Boolean", "Integer", "Long", "java.math.BigInteger", "Float", "Double",
  // "Object", "java.util.List", "java.util.Map" or a record's qualified name.
  std::string typeName;
  // For a collection, the type name of the innermost elements: a list of maps of records
  // names the record.
  std::string elementTypeName;
  // The constraints apart from @NotNull, each with a leading space.
  std::string annotation;
  std::vector<std::string> imports;
  // Whether the schema admits null; a required value that does not gets @NotNull.
  bool nullable = false;
  // The collections that wrap the elements, outermost first: none for a type that is no
  // collection, {List, Map} for List<Map<String, T>>.
  std::vector<Container> containers = {};
  // What the schemas of the value ask that the type does not check, told where a value of the
  // type is bound: each warning at its schema (for a list, also those of its elements); none
  // when the type checks it all.
  struct Unchecked {
    const openapi::Node* schema;
    std::string warning;
  };
  std::vector<Unchecked> unchecked = {};
  // What the annotation checks, in the words of the warnings ("maxLength 8"): a collection of
  // such values checks none of it.
  std::vector<std::string> checks = {};

  // The type of the innermost elements of a collection, the type itself otherwise.
  const std::string& leafTypeName() const { return containers.empty() ? typeName : elementTypeName; }
  // Records, alone among the leaf types apart from Java's own classes, have qualified names.
  bool leafIsRecord() const {
    return leafTypeName().find('.') != std::string::npos && !leafTypeName().starts_with("java.");
  }
};

// info made the type of a collection of the kind holding values of the elements' type, which
// also leaves unchecked what the elements' type does not check.
TypeInfo containerOf(Container kind, const TypeInfo& elements, TypeInfo info);
// Object, which holds any value, in place of the elements' type, for elements that may be of
// other schemas too: what that type checks or leaves unchecked goes unchecked.
TypeInfo anyValuesOf(const TypeInfo& elements);

// The types of the schemas met so far, by schema node. An array waits until its items are
// typed, and a map until its values are, which may happen later in the walk (they are
// visited after it).
class TypeInfoMap {
 public:
  void add(const openapi::Node* node, TypeInfo info);
  // Records the collection at once when its elements are typed, else files it as waiting;
  // with anyElements, it holds Object (anyValuesOf the elements' type).
  void addContainer(Container kind, const openapi::Node* container, const openapi::Node* elements, TypeInfo info,
                    bool anyElements = false);
  const TypeInfo* find(const openapi::Node* node) const;
  // The elements a collection waits for, or null for a node that waits for none.
  const openapi::Node* awaitedElements(const openapi::Node* container) const;
  bool contains(const openapi::Node* node) const { return types_.contains(node); }

 private:
  struct Item {
    Container kind;
    const openapi::Node* container;
    TypeInfo info;
    bool anyElements;
  };
  void recordContainer(const Item& item, const TypeInfo& elements);
  // Records the collections waiting for node, then those waiting for them, so that an array
  // of arrays resolves too. Only the waiters of what was just typed are looked at.
  void resolveWaitersOf(const openapi::Node* node);

  std::unordered_map<const openapi::Node*, TypeInfo> types_;
  std::unordered_multimap<const openapi::Node*, Item> waiting_;
};

}  // namespace zarvane::openapi_generator::server_spring
