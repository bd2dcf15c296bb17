#pragma once

#include <optional>

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;
class SchemaMerges;
class SchemaVersion;

// Two JSON Schemas keyword by keyword, descending into every pair of subschemas, the
// properties included. A pair met again while it is still being compared (a schema that
// reaches itself through references or allOf merges) is not walked again, and a pair compared before (a
// shared component reached along many paths) repeats what it recorded then.
class SchemaDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Schema* source, const openapi::Schema* destination, Context& context);

 private:
  // Two aliases (schemas written as a "$ref" and nothing beside it) say what the schemas they
  // lead to say: they are compared as that pair, which is compared once however many aliases
  // lead to it, rather than each as the merge of every alias on its way. True when both are
  // aliases and were compared so.
  [[gnu::noinline]] bool compareThroughAliases(const openapi::Schema* source, const openapi::Schema* destination,
                                               Context& context);
  // Where either version is written as one allOf member with nothing beside it but notes (the
  // 3.0 way to describe a reference), both wrapping, or one wrapping the component the other
  // version is, and the schemas the two versions stand for (that member, or the schema itself
  // where it is no such wrapper), with every member they compose, hold the same values of
  // those notes in both (or none), or one of them wraps the other among its alternatives
  // whatever notes they write: the pair is compared as a reference to those schemas is,
  // through their own pair, and the notes beside as the notes of the two versions, so that a
  // reference turned into a wrapper, or back, or described anew changes the notes only. True
  // when it was.
  [[gnu::noinline]] bool compareThroughDescribedMember(const openapi::Schema& source,
                                                       const openapi::Schema& destination, Context& context);
  // Two schemas written as a "$ref" with keywords beside it that hold apart from the schemas
  // their "$ref"s lead to: the keywords beside compared where they stand, unless alike says
  // they say the same, and the targets as the pair they are, compared once however many
  // references lead to it.
  [[gnu::noinline]] void compareBesideTargets(const openapi::Schema& source, const openapi::Schema& destination,
                                              bool alike, Context& context);
  // The schemas two such "$ref"s lead to, each read as the merge of itself and the allOf
  // members it joins, as the merge of a "$ref" and its keywords reads them: compared once
  // however many such references lead to them, apart from their own extensions and
  // discriminator, which no merge holding them reads.
  [[gnu::noinline]] void compareTargets(const openapi::Schema& source, const openapi::Schema& destination,
                                        Context& context);
  // The notes of the kinds given (bits as notesBesideAllOf gives them), as the two schemas write them.
  void compareNotes(const openapi::Schema& source, const openapi::Schema& destination, unsigned notes,
                    Context& context);
  // Where one version is a described reference that an alternative of the other stands for
  // (wrapperInSource tells which is the wrapper of the alternatives), that reference's notes and
  // those of each described reference it leads to in turn, up to member, compared with the notes
  // beside the alternatives: a note where the outermost of them writing it writes it, as their
  // merge reads it, and one none of them writes at the outermost. The scope is left comparing
  // the last pair of them.
  void compareDescribedNotes(const openapi::Schema& source, const openapi::Schema& destination, bool wrapperInSource,
                             const openapi::Schema& member, Context& context);
  // When one version wraps the other among its alternatives (itself, or an alias leading to
  // them however many aliases on), its other alternatives are the
  // ones added or removed and the one standing for the other version is compared with it,
  // with the wrapper's notes where it has none, never the other version's own alternatives
  // with the wrapper's; where each alternative of one of the types the other version lists
  // stands for that type, each is compared with the other version read for it, and the types
  // it lists that none states are those added or removed: true when it does.
  bool compareWrapped(const openapi::Schema* source, const openapi::Schema* destination, Context& context);
  // Where either version composes allOf members, each is compared as the merge of itself
  // and its members, by what it accepts: true when both could be merged and were. Where a
  // pair of their members is being compared further up the walk (the parent of a schema that
  // its discriminator selects, or that is one of its alternatives), what only the schemas
  // that pair joins give in both versions is left to that comparison, and the merge compares
  // the rest: a name the schema comes to repeat from the parent changes nothing, as where the
  // schema is reached otherwise.
  // A joint schema (one side standing for the members that describe one property or the
  // items) is always compared as such a merge. With the bits of the notes where each version
  // writes one member beside nothing but the same notes: their merge is kept for the member.
  bool compareMerged(const openapi::Schema* source, const openapi::Schema* destination, bool joint,
                     std::optional<unsigned> notes, SchemaMerges& merges, Context& context);
  // Of an alternative compared with the other version: its notes read from its wrapper, and
  // the other version read for the alternative's type where it stands for that type alone.
  void readAsWrapped(SchemaVersion& source, SchemaVersion& destination) const;
  void compareKeywords(const SchemaVersion& source, const SchemaVersion& destination, Context& context);
  void compareSubschemas(const SchemaVersion& source, const SchemaVersion& destination, Context& context);
  // The properties where either version is merged. Apart, so that the walk's frames stay as
  // small as they are for versions read as written.
  [[gnu::noinline]] void compareMergedProperties(const SchemaVersion& source, const SchemaVersion& destination,
                                                 Context& context);

  // Of the comparison of an alternative standing for the other version: the schema holding
  // it among its alternatives, and whether that is the source.
  const openapi::Schema* wrapper_ = nullptr;
  bool wrapperInSource_ = false;
  // Of the comparison of an alternative standing for the other version read for the one type
  // it states: that type's bit (bit n for SchemaType n).
  unsigned typeRead_ = 0;
  // Of the comparison of the pair two aliases lead to: its own change is the aliases'.
  bool throughAliases_ = false;
  // Of the comparison of the keywords beside two "$ref"s: the allOf entry each version leads
  // with is its target, compared apart.
  bool besideTarget_ = false;
  // Of a reference on one side and a "$ref" to the same component with keywords beside it on
  // the other: the "description" beside the latter is a text beside a "$ref", which is compared
  // with neither schema, as between two references (a described reference's stands beside
  // it as well), so that keywords added beside a reference, or removed, are the change alone.
  bool descriptionBesideReference_ = false;
};

}  // namespace zarvane::openapi_diff
