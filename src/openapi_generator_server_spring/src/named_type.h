#pragma once

#include <optional>
#include <set>
#include <string>

#include "openapi_generator_server_spring/src/part.h"
#include "openapi_generator_server_spring/src/type_info.h"

namespace zarvane::openapi {
class Schema;
}

namespace zarvane::openapi_generator::server_spring {

// A Java record for an object schema: one component per property, with its Jackson and
// validation annotations, and a no-argument constructor filled with sample values.
class NamedType : public Part {
 public:
  NamedType(Context* context, code_morph::java::SourceFile* file, const openapi::Schema* schema,
            const std::string& qualifiedName);
  void collectData() override;

 private:
  // The Java name of the property, or none (with a Fatal issue) when it cannot have one.
  std::optional<std::string> sourceName(const std::string& property, const openapi::Schema* propertySchema);
  // One component; its Java name is kept in javaNames, made distinct from those before it.
  nlohmann::json field(const std::string& property, const openapi::Schema* propertySchema,
                       std::set<std::string>& javaNames);
  // The component holding the members the schema admits beside those it declares, of the
  // members' schema, its Java name made distinct from those in javaNames.
  nlohmann::json additionalMembersData(const openapi::Schema& members, std::set<std::string>& javaNames);
  // Names, once, the members that the schema's oneOf and anyOf alternatives declare and the
  // record has no component for.
  void warnOfDroppedAlternativeMembers();

  const openapi::Schema* schema;
  std::string qualifiedName;
  std::string packageName;
  std::string className;
};

// The sample value the no-argument constructor of record passes for a component of the
// type: a literal, an empty list, a new record, or null where constructing the record
// would construct record again.
std::string sampleValue(const Context& context, const std::string& record, const TypeInfo& type);

}  // namespace zarvane::openapi_generator::server_spring
