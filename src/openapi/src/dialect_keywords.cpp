/*
 * Answers which keywords a schema dialect lacks, and whether it applies those beside "$ref". The
 * compiler turns the table of draft ranges into one bit mask for each draft, so a query only maps
 * the dialect to its draft and reads the mask. Both answers rest on the enum keeping the drafts in
 * order.
 */
#include "openapi/src/dialect_keywords.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "openapi/src/schema_format.h"
#include "openapi/src/schema_keyword_groups.h"

namespace zarvane::openapi {
namespace {

// The drafts in the order they were published; draft 5 kept draft 4's vocabulary.
enum Draft : std::size_t { Draft4, Draft6, Draft7, Draft2019_09, Draft2020_12, DraftCount };

// The drafts from first to last that have a keyword.
struct KeywordDrafts {
  std::string_view keyword;
  Draft first;
  Draft last = Draft2020_12;
};

// A keyword that is not listed gets no bit, and so counts as known to every draft.
constexpr KeywordDrafts keywordDrafts[] = {
    {"const", Draft6},
    {"contains", Draft6},
    {"propertyNames", Draft6},
    {"if", Draft7},
    {"then", Draft7},
    {"else", Draft7},
    {"dependentRequired", Draft2019_09},
    {"dependentSchemas", Draft2019_09},
    {"maxContains", Draft2019_09},
    {"minContains", Draft2019_09},
    {"unevaluatedItems", Draft2019_09},
    {"unevaluatedProperties", Draft2019_09},
    {"prefixItems", Draft2020_12},
    {"additionalItems", Draft4, Draft2019_09},
};

// Runs only while compiling. A keyword absent from schemaKeywords would take the loop past the
// array's end, which stops the build.
constexpr std::size_t placeOf(std::string_view keyword) {
  std::size_t place = 0;
  while (schemaKeywords[place].text != keyword) ++place;
  return place;
}

// "if" starts at Draft7, so its bit is set for Draft4 and Draft6; "additionalItems" ends at
// Draft2019_09, so its bit is set for Draft2020_12 alone.
constexpr auto outsideByDraft = [] {
  std::array<std::uint64_t, DraftCount> outside{};
  for (std::size_t draft = 0; draft < DraftCount; ++draft) {
    for (const KeywordDrafts& entry : keywordDrafts) {
      if (draft < entry.first || draft > entry.last) outside[draft] |= std::uint64_t{1} << placeOf(entry.keyword);
    }
  }
  return outside;
}();

// Dialects are told apart by address, so one that is none of the named objects is taken as
// 2020-12.
Draft draftOf(const SchemaDialect& dialect) {
  if (&dialect == &SchemaDialect::Draft4 || &dialect == &SchemaDialect::Draft5) return Draft4;
  if (&dialect == &SchemaDialect::Draft6) return Draft6;
  if (&dialect == &SchemaDialect::Draft7) return Draft7;
  if (&dialect == &SchemaDialect::Draft2019_09) return Draft2019_09;
  return Draft2020_12;
}

}  // namespace

std::uint64_t keywordsOutside(const SchemaDialect& dialect) { return outsideByDraft[draftOf(dialect)]; }

bool appliesKeywordsBesideReference(const SchemaDialect& dialect) { return draftOf(dialect) >= Draft2019_09; }

}  // namespace zarvane::openapi
