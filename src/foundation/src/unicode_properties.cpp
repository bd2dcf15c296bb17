/*
 * Looks up Unicode properties by name and tests whether a code point has one. A name is found by
 * binary search among the sorted entries of one table. The entry's offset and count then cut a
 * span out of the shared propertyRanges array, and contains searches that span. The spans point
 * into the tables, so no ranges are copied.
 */
#include "foundation/src/unicode_properties.h"

#include <algorithm>

#include "foundation/src/unicode_property_tables.h"

namespace zarvane::unicode {
namespace {

std::optional<std::span<const CodePointRange>> findIn(std::span<const PropertyEntry> entries,
                                                      std::string_view name) {
  // Binary search by byte order, so entries must be sorted that way or a name that is present can
  // be missed.
  auto found = std::lower_bound(entries.begin(), entries.end(), name,
                                [](const PropertyEntry& entry, std::string_view key) { return std::string_view(entry.name) < key; });
  if (found == entries.end() || found->name != name) return std::nullopt;
  return std::span<const CodePointRange>(propertyRanges + found->offset, found->count);
}

}  // namespace

std::optional<std::span<const CodePointRange>> findProperty(std::string_view expression) {
  const std::size_t equals = expression.find('=');
  if (equals == std::string_view::npos) return findIn(loneProperties(), expression);
  // "gc=Lu" splits into "gc" and "Lu"; only the first "=" splits.
  const std::string_view property = expression.substr(0, equals);
  const std::string_view value = expression.substr(equals + 1);
  if (property == "General_Category" || property == "gc") return findIn(generalCategories(), value);
  if (property == "Script" || property == "sc") return findIn(scripts(), value);
  if (property == "Script_Extensions" || property == "scx") return findIn(scriptExtensions(), value);
  return std::nullopt;
}

bool contains(std::span<const CodePointRange> ranges, char32_t codePoint) {
  // Finds the first range that starts after the code point, so only the one before it can hold it.
  // With 41-5A and 61-7A, 5B finds 61-7A, and the range before ends at 5A: not contained.
  auto after = std::upper_bound(ranges.begin(), ranges.end(), codePoint,
                                [](char32_t point, const CodePointRange& range) { return point < range.first; });
  // The test against begin comes first: nothing stands before the first range, nor in an empty
  // span.
  return after != ranges.begin() && codePoint <= std::prev(after)->last;
}

std::string_view bidiClass(char32_t codePoint) {
  for (const PropertyEntry& entry : bidiClasses())
    if (contains(std::span<const CodePointRange>(propertyRanges + entry.offset, entry.count), codePoint))
      return entry.name;
  return "L";
}

bool isVirama(char32_t codePoint) {
  // Looked up once, on the first call. The table must hold the name, because the result is
  // dereferenced untested.
  static const auto viramas = *findIn(combiningClasses(), "Virama");
  return contains(viramas, codePoint);
}

bool changesWhenNfkcCasefolded(char32_t codePoint) {
  static const auto changing = *findIn(normalizationProperties(), "Changes_When_NFKC_Casefolded");
  return contains(changing, codePoint);
}

bool neverInNfc(char32_t codePoint) {
  static const auto excluded = *findIn(normalizationProperties(), "NFC_QC=N");
  return contains(excluded, codePoint);
}

}  // namespace zarvane::unicode
