#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv_generator/src/container_parts.h"

namespace zarvane::openapi {
class JointSchemas;
struct MergedSchema;
}  // namespace zarvane::openapi

namespace zarvane::jv_generator {

class SampleCheck;
class SampleChecks;

// Judges property names by the object's "propertyNames" schemas; every name fits when it
// has none.
class PropertyNameCheck {
 public:
  explicit PropertyNameCheck(const openapi::MergedSchema& schema);
  ~PropertyNameCheck();
  PropertyNameCheck(const PropertyNameCheck&) = delete;
  PropertyNameCheck& operator=(const PropertyNameCheck&) = delete;

  bool acceptsEveryName() const { return schemas_.empty(); }
  bool accepts(std::string_view name) const;
  // Up to `count` names drawn from the first schema that all of them accept.
  std::vector<std::string> drawn(std::uint64_t count) const;

 private:
  std::vector<const openapi::Schema*> schemas_;
  std::vector<const SampleCheck*> checks_;
  std::unique_ptr<SampleChecks> compiled_;
};

// Properties the object schema does not describe, `count` of them, for an object that
// must have more members than its "properties" name: first names its patternProperties
// patterns accept (built by the test-string engine),
// then names drawn from its "propertyNames" schema, then names "property1", "property2",
// ..., each name with the schemas of every pattern that accepts it, else, unless
// "additionalProperties" is false, its schema. Every name fits `names`. SchemaError when
// the schema allows fewer.
NamedSchemas extraProperties(const openapi::MergedSchema& schema, std::uint64_t count, const PropertyNameCheck& names,
                             openapi::JointSchemas& joints);
// The same names, as many as the schema allows up to `count`.
NamedSchemas undescribedProperties(const openapi::MergedSchema& schema, std::uint64_t count,
                                   const PropertyNameCheck& names, openapi::JointSchemas& joints);

}  // namespace zarvane::jv_generator
