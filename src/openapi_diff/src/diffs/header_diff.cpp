/*
 * Compares headers, and maps of headers whose names ignore letter case. compareHeaderMaps turns
 * each map into a list sorted by lower-cased name, lets compareMapEntries pair the two lists, and
 * hands the headers to HeaderDiff::process. That compares the plain properties itself and leaves
 * the examples and the schema or content to diffs that have it as their parent.
 */
#include "openapi_diff/src/diffs/header_diff.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/src/strings.h"
#include "openapi/src/header.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/examples_diff.h"
#include "openapi_diff/src/diffs/schema_or_media_type_diff.h"

namespace zarvane::openapi_diff {

using openapi::Header;

namespace {

// A header's name as written, and as HTTP compares it.
struct HeaderName {
  // This alone decides the order, so ETag and etag, both folded to etag, count as the same name.
  std::string folded;
  const std::string* spelled;
  bool operator<(const HeaderName& other) const { return folded < other.folded; }
};

// The map's headers in order of their folded names; one name's spellings keep their byte
// order, so that two of them on each side pair in order.
std::vector<std::pair<HeaderName, const Header*>> byFoldedName(const openapi::NodeMap* headers) {
  std::vector<std::pair<HeaderName, const Header*>> entries;
  if (headers == nullptr) return entries;
  entries.reserve(headers->size());
  for (const auto& [name, slot] : *headers) {
    // The address is that of the map's own key, not of a copy, so the map must outlive these
    // entries and stay unchanged meanwhile.
    entries.push_back({{asciiToLower(name), &name}, openapi::resolveAs<const Header>(slot.get())});
  }
  // An unstable sort could swap ETag and etag, which are equivalent here; this one keeps ETag
  // first, as E sorts before e.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  return entries;
}

}  // namespace

void HeaderDiff::process(const Header* source, const Header* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // A shared component is compared once per pair, wherever it is referenced.
  const PairMemoGuard comparison = context.comparePairOnce(source, destination);
  // Examples and schema are skipped too for a settled pair, but emitSelf has already run.
  if (comparison.settled()) return;
  compareMember(context, ConfigKey::HeaderDescription, source, destination, &Header::description);
  compareMember(context, ConfigKey::HeaderRequired, source, destination, &Header::required);
  compareMember(context, ConfigKey::HeaderDeprecated, source, destination, &Header::deprecated);
  compareMember(context, ConfigKey::HeaderExplode, source, destination, &Header::explode);
  ExamplesDiff(this, ConfigKey::HeaderExample, ConfigKey::HeaderExamples).process(source, destination, context);
  SchemaOrMediaTypeDiff(this, ConfigKey::HeaderSchema, ConfigKey::HeaderContent).process(source, destination, context);
  NodeDiff::process(source, destination, context);
}

void compareHeaderMaps(NodeDiff* parent, Context& context, ConfigKey key, const openapi::Node* sourceOwner,
                       const openapi::Node* destinationOwner, const openapi::NodeMap* source,
                       const openapi::NodeMap* destination) {
  const auto scope = context.enterScope(sourceOwner, destinationOwner, key);
  // An absent map becomes an empty list, so the pointers passed below are never null.
  const auto sourceHeaders = byFoldedName(source);
  const auto destinationHeaders = byFoldedName(destination);
  compareMapEntries<Header>(
      context, sourceOwner, destinationOwner, key, &sourceHeaders, &destinationHeaders,
      [&](const Header* before, const Header* after) { HeaderDiff(parent).process(before, after, context); },
      [](const HeaderName& name) -> const std::string& { return *name.spelled; });
}

}  // namespace zarvane::openapi_diff
