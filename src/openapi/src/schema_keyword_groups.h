#pragma once

#include <cstdint>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// The groups in which the schema reader asks an object for its keywords.
enum class SchemaKeywordGroup : std::uint32_t {
  Identity = 1U << 0,
  EnumAndConst = 1U << 1,
  Annotations = 1U << 2,
  Definitions = 1U << 3,
  Numeric = 1U << 4,
  String = 1U << 5,
  Array = 1U << 6,
  Object = 1U << 7,
  Composite = 1U << 8,
  Conditional = 1U << 9,
  Examples = 1U << 10,
  Children = 1U << 11,
  // Keywords most schemas lack, each its own group.
  Reference = 1U << 12,
  Type = 1U << 13,
  Title = 1U << 14,
  Description = 1U << 15,
  Nullable = 1U << 16,
  Format = 1U << 17,
};

// Which keyword groups a schema object holds, found in one pass over its members: most
// schemas hold a few of the many keywords, and asking for each one is most of the cost of
// reading them. A member that no group and no other step of the reader names (an unknown
// keyword) counts as every group, so that the reader then asks for everything.
class SchemaKeywordGroups {
 public:
  explicit SchemaKeywordGroups(const jv::JV& object);

  bool has(SchemaKeywordGroup group) const { return (groups_ & static_cast<std::uint32_t>(group)) != 0; }

 private:
  std::uint32_t groups_ = 0;
};

}  // namespace zarvane::openapi
