#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zarvane::openapi {
class Node;
}

namespace zarvane::openapi_generator::server_spring {

// The Java type a schema became and the validation it carries.
struct TypeInfo {
  // "String", "Boolean", "Integer", "Long", "Float", "Double", "Object", "java.util.List" or a record's
  // qualified name.
  std::string typeName;
  // For "java.util.List", the type name of the innermost elements: a list of lists of
  // records names the record.
  std::string elementTypeName;
  // The constraints apart from @NotNull, each with a leading space.
  std::string annotation;
  std::vector<std::string> imports;
  // Whether the schema admits null; a required value that does not gets @NotNull.
  bool nullable = false;
  // How many lists wrap the elements: 0 for a type that is no list, 2 for List<List<T>>.
  unsigned listDepth = 0;
  // What the schemas of the value ask that the type does not check, told where a value of the
  // type is bound: each warning at its schema (for a list, also those of its elements); none
  // when the type checks it all.
  struct Unchecked {
    const openapi::Node* schema;
    std::string warning;
  };
  std::vector<Unchecked> unchecked = {};
  // What the annotation checks, in the words of the warnings ("maxLength 8"): a list of such
  // values checks none of it.
  std::vector<std::string> checks = {};
};

// The types of the schemas met so far, by schema node. An array waits until its items are
// typed, which may happen later in the walk (its items are visited after it).
class TypeInfoMap {
 public:
  void add(const openapi::Node* node, TypeInfo info);
  // Records the array at once when its items are typed, else files it as waiting.
  void addArray(const openapi::Node* array, const openapi::Node* items, TypeInfo info);
  const TypeInfo* find(const openapi::Node* node) const;
  bool contains(const openapi::Node* node) const { return types_.contains(node); }

 private:
  struct Item {
    const openapi::Node* array;
    TypeInfo info;
  };
  void recordArray(const Item& item, const TypeInfo& items);
  // Records the arrays waiting for node, then those waiting for them, so that an array of
  // arrays resolves too. Only the waiters of what was just typed are looked at.
  void resolveWaitersOf(const openapi::Node* node);

  std::unordered_map<const openapi::Node*, TypeInfo> types_;
  std::unordered_multimap<const openapi::Node*, Item> waiting_;
};

}  // namespace zarvane::openapi_generator::server_spring
