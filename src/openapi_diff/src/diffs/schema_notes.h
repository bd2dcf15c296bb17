#pragma once

#include <optional>
#include <string_view>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_diff {

// Whether a member of a written schema tells a reader about it without changing the values
// it accepts: a note (a title, a description, examples, ...) or an extension.
bool isNote(std::string_view name);

// Of a written schema holding nothing beside its allOf members but notes and extensions: the
// notes it writes, extensions aside, one bit each; none for another schema.
std::optional<unsigned> notesBesideAllOf(const jv::JV& schema);

// The notes a written schema holds, whatever else it holds, bits as notesBesideAllOf gives them.
unsigned notesWritten(const jv::JV& schema);

// Every value notesBesideAllOf gives is below this.
inline constexpr unsigned notesBitsBound = 1U << 10;

// Whether the bits (as notesBesideAllOf gives them) hold the note of that name.
bool holdsNote(unsigned notes, std::string_view name);

// Whether two written versions of a schema hold the same values of the notes (bits as
// notesBesideAllOf gives them), or neither holds them.
bool sameNotes(const jv::JV& before, const jv::JV& after, unsigned notes);

// Whether two written schemas say the same, the members that aside names left out.
bool sameAside(const jv::JV& before, const jv::JV& after, bool (*aside)(std::string_view name));

}  // namespace zarvane::openapi_diff
