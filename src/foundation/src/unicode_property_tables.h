#pragma once
#include <cstdint>
#include <span>

#include "foundation/src/unicode_properties.h"

// The tables behind findUnicodeProperty, generated at build time from the Unicode
// Character Database (tools/unicode_property_tables.py).
namespace zarvane::unicode {

// One name of a property value and where its ranges stand in propertyRanges.
struct PropertyEntry {
  const char* name;
  std::uint32_t offset;
  std::uint32_t count;
};

extern const CodePointRange propertyRanges[];

// Each sorted by name: the names that stand alone in \p{...} (general categories, Any,
// ASCII, Assigned), the general categories, the scripts and the script extensions.
std::span<const PropertyEntry> loneProperties();
std::span<const PropertyEntry> generalCategories();
std::span<const PropertyEntry> scripts();
std::span<const PropertyEntry> scriptExtensions();
// The canonical combining classes by name (only "Virama").
std::span<const PropertyEntry> combiningClasses();
// The bidirectional classes by short name ("L", "R", "AL", "EN", "NSM", ...).
std::span<const PropertyEntry> bidiClasses();
// "Changes_When_NFKC_Casefolded" and "NFC_QC=N".
std::span<const PropertyEntry> normalizationProperties();

}  // namespace zarvane::unicode
