#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "openapi/src/node_visitor.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::server_spring {

struct PluginImpl;
struct TypeInfo;

// Types the schemas met under the parameters and JSON bodies of a group's operations:
// object schemas become records (a part and a file each), the others Java types, all with
// their validation annotations, kept in the context's type table. The walk must hand each
// node over once, as NodeVisitor does.
class SchemaVisitorHandler : public openapi::NodeVisitHandler {
 public:
  SchemaVisitorHandler(PluginImpl& impl, std::vector<std::unique_ptr<openapi_generator::Part>>& parts,
                       std::string group)
      : impl(impl), parts(parts), group(std::move(group)) {}

  void handle(const openapi::Operation* operation) override;
  void handle(const openapi::Parameter* parameter) override;
  void handle(const openapi::RequestBody* body) override;
  void handle(const openapi::Response* response) override;
  void handle(const openapi::MediaType* mediaType) override;
  void handle(const openapi::Schema* schema) override;
  // Not into a media type or header whose schemas are not typed (a form or XML body, a
  // response header): the walk hands each schema over once, so one met there first would
  // never be typed, also for the operations whose JSON bodies use it.
  bool walksInto(const openapi::Node* node) override;

  // The Java type a schema's values are held in, as far as the constraints it can carry go.
  enum class Holder { Text, List, Map, Other };

  // Gives info the constraints of the schema apart from @NotNull that its holder can carry,
  // each with a leading space, with their imports and what they check; those it cannot carry
  // are added to unchecked ("minProperties 1"). record is the schema of the record the value
  // is held in, null when it is held in none.
  void addValidationAnnotations(const openapi::Schema* schema, Holder holder, const openapi::Schema* record,
                                std::vector<std::string>& unchecked, TypeInfo& info);

 private:
  // Clears what the operation's child being entered replaces.
  void enter(const openapi::Parameter* newParameter, const openapi::RequestBody* newBody,
             const openapi::Response* newResponse);
  // The record's qualified name as placed (a taken name gets a number), or none with a
  // Fatal issue when no Java class can have it.
  std::optional<std::string> addRecord(const openapi::Schema* schema, const std::string& name);
  // A schema written as a "$ref" with keywords beside it (and no type of its own), or as an
  // allOf of one "$ref" with notes alone beside it, is a value of its target's Java type, with
  // the annotations of the keywords of both: records info with that type and gives true, once
  // the target is typed; false where it is no such schema.
  bool takeReferenceType(const openapi::Schema* schema, TypeInfo& info);
  // Types the schema at once, and, for a collection, the elements it waits for (the items of
  // its items...), which the walk reaches only after the schema that refers to it.
  void typeAtOnce(const openapi::Schema* schema);
  // Gives info the annotations its holder carries and the warning of what it leaves unchecked.
  void annotate(const openapi::Schema* schema, Holder holder, std::vector<std::string>& unchecked, TypeInfo& info);

  PluginImpl& impl;
  std::vector<std::unique_ptr<openapi_generator::Part>>& parts;
  std::string group;
  const openapi::Operation* operation = nullptr;
  const openapi::Parameter* parameter = nullptr;
  const openapi::RequestBody* requestBody = nullptr;
  const openapi::Response* response = nullptr;
  const openapi::MediaType* mediaType = nullptr;
  std::string baseName;
  unsigned counter = 0;
  // The schemas whose target takeReferenceType is typing, so that a chain back to one ends.
  std::unordered_set<const openapi::Schema*> referencesBeingTyped;
};

}  // namespace zarvane::openapi_generator::server_spring
