#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/src/file_format.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi_format {

// The order in which the members of one object are written.
enum class PropertyOrder {
  Original = 0,  // the order the document recorded for the object
  Sorted = 1,    // byte order of the names
  Fixed = 2,     // the names of a list first, in list order, then the others in byte order
};

// The setting of one kind: an order word, or the list of a fixed order.
using OrderEntry = std::variant<PropertyOrder, std::vector<std::string>>;

// How one formatter reads its part of the shared "format" section.
struct SectionSyntax {
  // The member holding the formatter's settings: "openapi", "arazzo" or "asyncapi".
  const char* language;
  bool languageRequired;
  // The preset that "extends" names "recommended"; "original" applies nothing.
  std::function<std::unique_ptr<jv::JVDoc>()> recommendedPreset;
};

// Where the settings of a section go, in the order the section gives them.
struct SectionTarget {
  std::function<void(FileFormat)> setTargetFormat;
  std::function<void(std::uint32_t)> setIndent;
  std::function<void(PropertyOrder)> setDefaultOrder;
  // The entry of the kind named by name; an unknown name may raise.
  std::function<void(const std::string& name, OrderEntry entry)> setEntry;
};

// Applies the presets named by "extends", in order, then the language member's "format",
// "indent" and "property_order". Shape errors, an unknown key of the section or of the
// language member among them, are JVErrors carrying the offending value.
// The indent must lie within 0 to 10, and 2 to 10 when the section asks for YAML, so that
// no writer is handed a width it cannot use.
void applyFormatSection(const jv::JV& section, const SectionSyntax& syntax, const SectionTarget& target);

// Reads an embedded YAML preset; the empty text gives no document.
std::unique_ptr<jv::JVDoc> readPreset(std::string_view text);

}  // namespace zarvane::openapi_format
