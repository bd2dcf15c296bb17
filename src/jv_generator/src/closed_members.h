#pragma once
#include <string_view>
#include <vector>

namespace zarvane::openapi {
class Schema;
struct MergedSchema;
}  // namespace zarvane::openapi

namespace zarvane::jv_generator {

// The members of an object schema's allOf that close it ("additionalProperties": false).
// Such a member forbids every name that its own "properties" and "patternProperties" do not
// name, however many other members describe it: a value of the whole has no property so
// named.
class ClosedMembers {
 public:
  explicit ClosedMembers(const openapi::MergedSchema& schema);
  ~ClosedMembers();
  ClosedMembers(const ClosedMembers&) = delete;
  ClosedMembers& operator=(const ClosedMembers&) = delete;

  // The false "additionalProperties" of the first member that forbids the name; null when
  // none does. A pattern the matcher cannot read or judge may name it, so forbids nothing.
  // Most objects have no such member: they are told apart without a call.
  const openapi::Schema* forbidding(std::string_view name) const { return none_ ? nullptr : firstForbidding(name); }

 private:
  const openapi::Schema* firstForbidding(std::string_view name) const;

  struct Closed;
  std::vector<Closed> closed_;
  bool none_ = true;
};

}  // namespace zarvane::jv_generator
