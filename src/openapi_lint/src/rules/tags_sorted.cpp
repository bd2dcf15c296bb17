/*
 * Compares each declared tag with the one before it, and as a fix sorts the source array and the
 * model's tags by the same comparison, so that text and model stay in step. The fix makes all its
 * checks before its first change.
 */
#include "openapi_lint/src/rules/tags_sorted.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_lint {

namespace {

// Strict byte order, so "Zoo" comes before "apple", and equal names are in order either way.
bool nameBefore(const openapi::Tag* first, const openapi::Tag* second) { return first->name() < second->name(); }

}  // namespace

void TagsSorted::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  const openapi::Tag* previous = nullptr;
  for (const auto& tag : model.tags()) {
    // A tag after an empty name is not compared.
    if (previous != nullptr && !previous->name().empty() && nameBefore(tag.get(), previous)) {
      addIssue(context, "Tags are not sorted: " + tag->name(), tag.get());
    }
    // Moves on after a finding too: c, a, b gives one finding, at a, since b is then compared with
    // a.
    previous = tag.get();
  }
}

bool TagsSorted::autoFix(Context& context) {
  openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return false;
  const jv::JV* root = context.fixableSource(&model);
  const jv::JV* source = root != nullptr && root->type() == jv::JV::Type::Object ? root->property("tags") : nullptr;
  if (source == nullptr || source->type() != jv::JV::Type::Array) return false;
  // The entries of "tags" take the order of the names of the tags read from them.
  std::unordered_map<const jv::JV*, const openapi::Tag*> tagOf;
  for (const auto& tag : model.tags()) tagOf.emplace(context.readResult->valueOf(tag.get()), tag.get());
  std::vector<jv::SourceEdits::Entry> entries = context.edits->entries(*source);
  if (entries.size() != model.tags().size()) return false;
  for (const jv::SourceEdits::Entry& entry : entries) {
    // With every entry known here, the at() calls in byName cannot throw.
    if (!tagOf.contains(entry.value)) return false;
  }
  const auto byName = [&tagOf](const jv::SourceEdits::Entry& first, const jv::SourceEdits::Entry& second) {
    return nameBefore(tagOf.at(first.value), tagOf.at(second.value));
  };
  if (std::is_sorted(entries.begin(), entries.end(), byName)) return false;
  // Stable, so that tags sharing a name keep their relative order.
  std::stable_sort(entries.begin(), entries.end(), byName);
  context.edits->arrange(*source, std::move(entries));
  model.sortTags(nameBefore);
  return true;
}

}  // namespace zarvane::openapi_lint
