/*
 * Tells the notes of a written schema from its other keywords, and compares two written schemas
 * either by chosen notes or by everything a caller does not set aside. A set of notes travels as a
 * bit mask whose bits are positions in one table, so a mask made by notesBesideAllOf or
 * notesWritten can be handed on to holdsNote or sameNotes.
 */
#include "openapi_diff/src/diffs/schema_notes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "jv/src/jv.h"

namespace zarvane::openapi_diff {

namespace {

// The position of a name is its bit: "$comment" is bit 0, "description" bit 3, "title" bit 8.
// Masks are comparable only because every function here reads this one table.
constexpr std::array<std::string_view, 10> notes{"$comment", "default",      "deprecated", "description", "example",
                                                 "examples", "externalDocs", "readOnly",   "title",       "writeOnly"};

// Ten names give masks up to 1023. SchemaMerges numbers its texts from notesBitsBound up, so a
// name added here without raising the bound would let the two ranges meet.
static_assert(1U << notes.size() == notesBitsBound);

}  // namespace

bool isNote(std::string_view name) { return name.starts_with("x-") || std::ranges::find(notes, name) != notes.end(); }

// "allOf" with a title and a description gives 256 + 8 = 264, "allOf" alone gives 0, and a "type"
// beside it gives none: 0 and none must be told apart.
std::optional<unsigned> notesBesideAllOf(const jv::JV& schema) {
  if (schema.type() != jv::JV::Type::Object) return std::nullopt;
  unsigned written = 0;
  for (const auto& member : schema.object()) {
    const std::string_view name = member.first;
    if (name == "allOf" || name.starts_with("x-")) continue;
    const auto note = std::ranges::find(notes, name);
    if (note == notes.end()) return std::nullopt;
    written |= 1U << static_cast<unsigned>(note - notes.begin());
  }
  return written;
}

unsigned notesWritten(const jv::JV& schema) {
  unsigned written = 0;
  for (std::size_t at = 0; at < notes.size(); ++at) {
    if (schema.hasProperty(notes[at])) written |= 1U << at;
  }
  return written;
}

bool holdsNote(unsigned written, std::string_view name) {
  const auto note = std::ranges::find(notes, name);
  return note != notes.end() && (written & (1U << static_cast<unsigned>(note - notes.begin()))) != 0;
}

bool sameNotes(const jv::JV& before, const jv::JV& after, unsigned written) {
  if (before.type() != jv::JV::Type::Object || after.type() != jv::JV::Type::Object) return false;
  for (std::size_t at = 0; at < notes.size(); ++at) {
    if ((written & (1U << at)) == 0) continue;
    const jv::JV* first = before.property(notes[at]);
    const jv::JV* second = after.property(notes[at]);
    // A note absent from both versions counts as the same; one present in a single version does
    // not.
    if (first == nullptr ? second != nullptr : second == nullptr || !first->equal(*second)) return false;
  }
  return true;
}

bool sameAside(const jv::JV& before, const jv::JV& after, bool (*aside)(std::string_view name)) {
  if (before.type() != jv::JV::Type::Object || after.type() != jv::JV::Type::Object) return before.equal(after);
  // Members come in byte order of their names: the two lists are walked side by side.
  auto from = before.object().begin();
  auto to = after.object().begin();
  const auto skipAside = [aside](auto& member, auto end) {
    while (member != end && aside(member->first)) ++member;
  };
  while (true) {
    skipAside(from, before.object().end());
    skipAside(to, after.object().end());
    // Both sides have skipped their set-aside members by now, so trailing ones make no difference:
    // the schemas agree only if both lists end together.
    if (from == before.object().end() || to == after.object().end()) {
      return from == before.object().end() && to == after.object().end();
    }
    if (from->first != to->first || !from->second->equal(*to->second)) return false;
    ++from;
    ++to;
  }
}

}  // namespace zarvane::openapi_diff
