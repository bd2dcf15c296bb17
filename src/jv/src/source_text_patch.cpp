#include "jv/src/source_text_patch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/src/strings.h"
#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/source_spans.h"
#include "jv/src/text_sink.h"
#include "jv/src/written_tree.h"
#include "jv/src/yaml_characters.h"
#include "jv/src/yaml_scalar_quoting.h"

namespace zarvane::jv {

namespace {

using Kind = SourceSpans::Kind;
using Span = SourceSpans::Value;
using Written = WrittenTree::Node;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isScalar(const JV& value) { return value.type() != JV::Type::Array && value.type() != JV::Type::Object; }

std::string jsonText(const JV& value) {
  JSONWriter writer;
  writer.setIndentSize(0);
  writer.write(value);
  return writer.takeOutput();
}

// NEL, LS and PS are line breaks to YAML 1.1 readers and text to YAML 1.2 ones, so YAML text
// holds them only escaped, which both read alike. JSON text holds them only in strings, where
// JSON's escapes are YAML's too. Whether there was any.
bool escapeAmbiguousBreaks(std::string& json) {
  static constexpr std::pair<std::string_view, std::string_view> escapes[] = {
      {"\xC2\x85", "\\u0085"}, {"\xE2\x80\xA8", "\\u2028"}, {"\xE2\x80\xA9", "\\u2029"}};
  bool found = false;
  for (const auto& [raw, escape] : escapes) {
    for (std::size_t at = json.find(raw); at != std::string::npos; at = json.find(raw, at + escape.size())) {
      json.replace(at, raw.size(), escape);
      found = true;
    }
  }
  return found;
}

// How a double-quoted string's text escapes a "/", as JSON writers in the manner of PHP's do
// ("\\/", or "\\u002F" in either case); empty when it writes none escaped. A text written in
// its place then escapes each of its "/" the same way.
std::string_view solidusEscape(std::string_view quoted) {
  for (std::size_t at = 0; at + 1 < quoted.size(); ++at) {
    if (quoted[at] != '\\') continue;
    if (quoted[at + 1] == '/') return quoted.substr(at, 2);
    const std::string_view unicode = quoted.substr(at, 6);
    if (unicode.size() == 6 && unicode[1] == 'u' && asciiCompareNoCase(unicode.substr(2), "002f") == 0) {
      return unicode;
    }
    ++at;
  }
  return {};
}

// An entry of the written collection: the source entry whose value it takes, if any, and
// the entry of the text it is written on, if any (the same one, but where a YAML merge
// brought members in; the merge key's own entry takes no value).
struct Placed {
  std::optional<std::size_t> from;
  std::optional<std::size_t> entry;
  std::uint32_t written = 0;
  std::string_view key;
  bool renamed = false;
};

class SourcePatcher {
 public:
  SourcePatcher(std::string_view text, FileFormat format, const JV& source, const WrittenTree& written)
      : text_(text),
        yaml_(format == FileFormat::YAML),
        written_(written),
        spans_(SourceSpans::of(text, format, wantedBy(source))) {
    const std::uint32_t firstBreak = nextBreak(0, size());
    if (firstBreak < size()) lineBreak_ = text_.substr(firstBreak, breakAt(firstBreak));
    detectIndentUnit();
    findNamedAnchors();
  }

  PatchedText run(const JV& source) {
    const Span& root = spans_.root();
    copy(0, root.begin);
    patch(source, 0, written_.root(), root.begin, false);
    copy(endOf(root), static_cast<std::uint32_t>(text_.size()));
    return std::move(out_);
  }

 private:
  // The source text from begin to end, with the aliases to expand written as their text.
  void copy(std::uint32_t begin, std::uint32_t end) {
    for (auto alias = expanded_.lower_bound(begin); alias != expanded_.end() && alias->first < end; ++alias) {
      // A block collection begins on the line after its key, with no blank left behind.
      std::uint32_t before = alias->first;
      if (alias->second.text.starts_with('\n')) {
        while (before > begin && isBlank(text_[before - 1])) --before;
      }
      copySource(begin, before);
      append(alias->second.text);
      begin = alias->second.end;
    }
    copySource(begin, end);
  }

  // Source text as it is; the last line break in it is the one new text then ends its lines
  // with, so that a line written anew ends as the line before it does, in a document whose
  // lines end alike or not.
  void copySource(std::uint32_t begin, std::uint32_t end) {
    out_.copy(begin, end);
    for (std::uint32_t at = end; at > begin; --at) {
      if (const std::uint32_t width = breakBefore(at); width != 0) {
        // Taken whole where the range ends between the CR and the LF of one.
        lineBreak_ = text_.substr(at - width, breakAt(at - width));
        return;
      }
    }
  }

  // New text, its lines ended as the line before it is.
  void append(std::string_view text) {
    if (lineBreak_ == "\n" || text.find('\n') == std::string_view::npos) return out_.append(text);
    std::string ended;
    for (const char c : text) {
      if (c == '\n') ended += lineBreak_;
      else ended += c;
    }
    out_.append(ended);
  }

  std::uint32_t size() const { return static_cast<std::uint32_t>(text_.size()); }

  // The bytes of the line break that begins at at, or that ends right before it; 0 for none.
  // NEL is one in YAML only: JSON text holds it in strings alone.
  std::uint32_t breakAt(std::uint32_t at) const {
    const std::size_t width = yaml::characters::breakWidthAt(text_, at);
    return !yaml_ && width == 2 && text_[at] != '\r' ? 0 : static_cast<std::uint32_t>(width);
  }
  std::uint32_t breakBefore(std::uint32_t at) const {
    const std::size_t width = yaml::characters::breakWidthBefore(text_, at);
    return !yaml_ && width == 2 && text_[at - 1] != '\n' ? 0 : static_cast<std::uint32_t>(width);
  }

  // Where the first line break from at on begins, or end.
  std::uint32_t nextBreak(std::uint32_t at, std::uint32_t end) const {
    while (at < end && breakAt(at) == 0) ++at;
    return at;
  }

  // Where the blanks and line breaks that end right before at begin, not below floor.
  std::uint32_t spaceBefore(std::uint32_t at, std::uint32_t floor) const {
    while (at > floor) {
      const std::uint32_t width = isBlank(text_[at - 1]) ? 1 : breakBefore(at);
      if (width == 0) break;
      at -= width;
    }
    return at;
  }

  bool isBlockCollection(const Span& span) const {
    return yaml_ && !span.flow && (span.kind == Kind::Object || span.kind == Kind::Array);
  }

  // The collections the patch goes into: below the root, each written collection placed
  // on a source collection of its kind.
  SourceSpans::Wanted wantedBy(const JV& source) const {
    SourceSpans::Wanted wanted;
    want(source, written_.root(), SourceSpans::Wanted::root, wanted);
    return wanted;
  }

  void want(const JV& source, const Written& now, std::uint32_t number, SourceSpans::Wanted& wanted) const {
    if (!goesInto(source, now)) return;
    const std::size_t count = source.type() == JV::Type::Object ? source.object().size() : source.array().size();
    wanted.setEntryCount(number, static_cast<std::uint32_t>(count));
    for (const Placed& entry : place(source, now)) {
      if (!entry.from) continue;
      const JV& held = entryOf(source, *entry.from);
      const Written& child = written_.node(entry.written);
      if (!goesInto(held, child)) continue;
      const std::optional<std::string_view> key =
          source.type() == JV::Type::Object ? std::optional(entry.key) : std::nullopt;
      want(held, child, wanted.add(number, static_cast<std::uint32_t>(*entry.from), key), wanted);
    }
  }

  // Whether the written value is a collection to be placed entry by entry on the source's.
  static bool goesInto(const JV& source, const Written& now) {
    if (now.children.empty()) return false;
    if (now.kind == WrittenTree::Kind::Object) return source.type() == JV::Type::Object;
    return now.kind == WrittenTree::Kind::Array && source.type() == JV::Type::Array;
  }

  static const JV& entryOf(const JV& source, std::size_t index) {
    return source.type() == JV::Type::Object ? *source.object().membersAsAdded()[index].second
                                             : *source.array()[index];
  }

  // Whether the text's entries are the source collection's one for one.
  static bool entriesMatch(const JV& source, const Span& span) { return source.size() == span.entryCount; }

  // Emits the text of the value from beginOf(span, floor) to endOf(span), holding now;
  // inFlow: the value stands in a flow collection.
  void patch(const JV& source, std::uint32_t spanIndex, const Written& now, std::uint32_t floor, bool inFlow) {
    const Span& span = spans_.value(spanIndex);
    const std::uint32_t begin = beginOf(span, floor);
    const std::uint32_t end = endOf(span);
    if (now.kind == WrittenTree::Kind::AsRead || now.kind == WrittenTree::Kind::Scalar) {
      if (now.value == &source || now.value->equal(source)) return copy(begin, end);
      if (span.kind == Kind::Scalar && isScalar(*now.value)) {
        copy(begin, span.begin);
        append(scalarText(*now.value, text_.substr(span.begin, span.end - span.begin), inFlow));
        return copy(span.end, end);
      }
      return rewrite(now, span, begin, end);
    }
    // An empty collection written as one of its kind was: its text stays.
    const JV::Type kindNow = now.kind == WrittenTree::Kind::Object ? JV::Type::Object : JV::Type::Array;
    if (now.children.empty() && source.type() == kindNow && source.size() == 0) return copy(begin, end);
    const bool sameKind = span.kind == (now.kind == WrittenTree::Kind::Object ? Kind::Object : Kind::Array) &&
                          goesInto(source, now);
    const SourceSpans::Merging* merging = spans_.merging(spanIndex);
    if (!sameKind || span.entryCount == 0 || (!merging && !entriesMatch(source, span))) {
      return rewrite(now, span, begin, end);
    }
    const std::optional<Chunks> chunks = chunksOf(span, floor);
    if (!chunks) return rewrite(now, span, begin, end);
    std::vector<Placed> placed = place(source, now);
    if (merging) placed = aroundMerge(source, span, *merging, std::move(placed));
    emitEntries(source, span, placed, *chunks, begin, end);
  }

  std::vector<Placed> place(const JV& source, const Written& now) const {
    std::vector<Placed> placed =
        now.kind == WrittenTree::Kind::Object ? placeMembers(source, now) : placeElements(source, now);
    for (Placed& entry : placed) entry.entry = entry.from;
    return placed;
  }

  // The written members of a mapping that holds a merge key, placed on its text: each member
  // written in the mapping on its own entry, the merge key's entry where the members it
  // brings stand, and a member only the merge brings, where a fix changed it, written anew
  // in the mapping after the merge key, whose member it then takes the place of. A member
  // written past the merged ones whose key the merge also brings would take that member's
  // place: the fixed text is read back, which refuses it. An order the merge cannot give (its
  // members apart or in another order, one of them renamed or gone) is refused.
  std::vector<Placed> aroundMerge(const JV& source, const Span& span, const SourceSpans::Merging& merging,
                                  std::vector<Placed> placed) const {
    const auto members = source.object().membersAsAdded();
    const std::size_t mergeEntry = merging.mergeEntry;
    // The member of each entry of the text: those before the merge key in their order, those
    // after it by their keys.
    std::vector<std::optional<std::size_t>> memberOfEntry(span.entryCount);
    for (std::size_t index = 0; index < mergeEntry; ++index) memberOfEntry[index] = index;
    for (std::size_t after = 0; after < merging.keysAfter.size(); ++after) {
      const std::optional<std::string>& key = merging.keysAfter[after];
      const auto found = key ? source.object().find(*key) : source.object().end();
      if (found == source.object().end()) refuseMerge(span, merging, "a key after it is an alias");
      memberOfEntry[mergeEntry + 1 + after] = found.addedIndex();
    }
    std::vector<std::optional<std::size_t>> entryOfMember(members.size());
    for (std::size_t index = 0; index < memberOfEntry.size(); ++index) {
      if (memberOfEntry[index]) entryOfMember[*memberOfEntry[index]] = index;
    }
    // The members the merge key stands for: from its place on to the members added after the
    // merged ones, which the last entries of the text give in their order.
    std::size_t mergedEnd = members.size();
    for (std::size_t index = span.entryCount; index > mergeEntry + 1 && mergedEnd > mergeEntry; --index) {
      if (memberOfEntry[index - 1] != mergedEnd - 1) break;
      --mergedEnd;
    }
    std::vector<Placed> before;
    std::vector<Placed> merged;
    std::vector<Placed> changed;
    std::vector<Placed> after;
    std::size_t next = mergeEntry;
    for (Placed& entry : placed) {
      if (entry.from) entry.entry = entryOfMember[*entry.from];
      const bool brought = entry.from && *entry.from >= mergeEntry && *entry.from < mergedEnd;
      if (!brought) {
        // A merge key that brings nothing stays before the members that followed it.
        const bool pastMerge = mergedEnd == mergeEntry
                                   ? !after.empty() || (entry.from && *entry.from >= mergeEntry)
                                   : next > mergeEntry;
        (pastMerge ? after : before).push_back(entry);
        continue;
      }
      if (*entry.from != next || entry.renamed || !after.empty()) {
        refuseMerge(span, merging, "the fix would move, rename or take away a member it brings");
      }
      ++next;
      if (entry.entry) {
        merged.push_back(entry);
        continue;
      }
      const Written& value = written_.node(entry.written);
      const bool whole = value.kind == WrittenTree::Kind::AsRead || value.kind == WrittenTree::Kind::Scalar;
      const JV& held = *members[*entry.from].second;
      if (!whole || (value.value != &held && !value.value->equal(held))) changed.push_back(entry);
    }
    if (next != mergedEnd) refuseMerge(span, merging, "the fix would take away a member it brings");
    // The members written on entries past the merge key keep their order in the text; those
    // written anew, after them, take the places of the merged ones they change.
    std::sort(merged.begin(), merged.end(), [](const Placed& a, const Placed& b) { return *a.entry < *b.entry; });
    Placed mergeKey;
    mergeKey.entry = mergeEntry;
    before.push_back(mergeKey);
    before.insert(before.end(), merged.begin(), merged.end());
    before.insert(before.end(), changed.begin(), changed.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  }

  // Names the lines of the mapping and of its merge key, where the author has to look.
  [[noreturn]] void refuseMerge(const Span& span, const SourceSpans::Merging& merging, std::string_view why) const {
    const std::uint32_t mergeKey = spans_.entries(span)[merging.mergeEntry].keyBegin;
    throw std::runtime_error("Cannot fix the mapping at line " + std::to_string(lineOf(span.begin)) +
                             " beside its merge key ('<<') at line " + std::to_string(lineOf(mergeKey)) + ": " +
                             std::string(why));
  }

  // The 1-based line of the text at offset.
  std::uint32_t lineOf(std::uint32_t offset) const {
    std::uint32_t line = 1;
    for (std::uint32_t at = 0; at < offset; at += std::max<std::uint32_t>(breakAt(at), 1)) {
      if (breakAt(at) != 0) ++line;
    }
    return line;
  }

  // The members of the source object that the written members take: the member a written
  // value stands for, under its key or a new one (a renamed key); else the one under the
  // same key.
  std::vector<Placed> placeMembers(const JV& source, const Written& now) const {
    const auto members = source.object().membersAsAdded();
    std::unordered_map<const JV*, std::size_t> byValue;
    byValue.reserve(members.size());
    for (std::size_t index = 0; index < members.size(); ++index) byValue.emplace(members[index].second.get(), index);
    std::vector<bool> used(members.size());
    std::vector<Placed> placed(now.children.size());
    for (std::size_t index = 0; index < placed.size(); ++index) {
      placed[index].written = now.children[index];
      placed[index].key = now.keys[index];
      const Written& value = written_.node(now.children[index]);
      const auto found = byValue.find(value.from != nullptr ? value.from : value.value);
      if (found == byValue.end() || used[found->second]) continue;
      placed[index].from = found->second;
      placed[index].renamed = members[found->second].first != now.keys[index];
      used[found->second] = true;
    }
    for (Placed& entry : placed) {
      if (entry.from) continue;
      const auto found = source.object().find(entry.key);
      if (found == source.object().end() || used[found.addedIndex()]) continue;
      entry.from = found.addedIndex();
      used[found.addedIndex()] = true;
    }
    // A collection renamed and changed inside (a path renamed and its schemas fixed) takes
    // the next unused member of its kind, so that only what changed in it is written anew.
    std::size_t next = 0;
    for (Placed& entry : placed) {
      if (entry.from) continue;
      const Written& value = written_.node(entry.written);
      const bool collection = value.kind == WrittenTree::Kind::Object || value.kind == WrittenTree::Kind::Array;
      if (!collection) continue;
      while (next < members.size() && used[next]) ++next;
      if (next == members.size()) break;
      if (!goesInto(*members[next].second, value)) continue;
      entry.from = next;
      entry.renamed = true;
      used[next] = true;
    }
    return placed;
  }

  // The elements of the source array the written elements take: the value each stands for,
  // one equal to it (the first unused one from where the last was found), or for a changed collection
  // the next unused one of its kind.
  std::vector<Placed> placeElements(const JV& source, const Written& now) const {
    const JVArray& elements = source.array();
    std::unordered_map<const JV*, std::size_t> byValue;
    for (std::size_t index = 0; index < elements.size(); ++index) byValue.emplace(elements[index].get(), index);
    std::vector<bool> used(elements.size());
    std::vector<Placed> placed(now.children.size());
    std::size_t cursor = 0;
    for (std::size_t index = 0; index < placed.size(); ++index) {
      placed[index].written = now.children[index];
      const Written& element = written_.node(now.children[index]);
      const bool whole = element.kind == WrittenTree::Kind::AsRead || element.kind == WrittenTree::Kind::Scalar;
      std::optional<std::size_t> taken;
      if (const JV* held = element.from != nullptr ? element.from : whole ? element.value : nullptr) {
        const auto found = byValue.find(held);
        if (found != byValue.end() && !used[found->second]) taken = found->second;
      }
      for (std::size_t step = 0; !taken && step < elements.size(); ++step) {
        const std::size_t candidate = (cursor + step) % elements.size();
        if (used[candidate]) continue;
        const JV& held = *elements[candidate];
        const bool fits = whole ? held.equal(*element.value)
                                : held.type() == (element.kind == WrittenTree::Kind::Object ? JV::Type::Object
                                                                                            : JV::Type::Array);
        if (fits) taken = candidate;
      }
      if (!taken) continue;
      placed[index].from = *taken;
      used[*taken] = true;
      cursor = *taken + 1;
    }
    return placed;
  }

  // Where each entry's text begins and ends: a JSON or flow entry is its key and value; a
  // block entry reaches from the comment lines right above it to the end of its last line.
  struct Chunks {
    std::vector<std::uint32_t> begins;
    std::vector<std::uint32_t> ends;
  };

  std::optional<Chunks> chunksOf(const Span& span, std::uint32_t floor) const {
    const auto entries = spans_.entries(span);
    Chunks chunks;
    chunks.begins.reserve(entries.size());
    chunks.ends.reserve(entries.size());
    const std::optional<std::uint32_t> column = isBlockCollection(span) ? entryColumn(span, floor) : std::nullopt;
    for (const SourceSpans::Entry& entry : entries) {
      const std::optional<std::uint32_t> begin = chunkBegin(span, entry, floor);
      if (!begin) return std::nullopt;
      chunks.begins.push_back(*begin);
      const Span& value = spans_.value(entry.value);
      floor = isBlockCollection(span) ? commentsWithin(lineRest(endOf(value)), column) : endOf(value);
      chunks.ends.push_back(floor);
    }
    return chunks;
  }

  std::optional<std::uint32_t> chunkBegin(const Span& span, const SourceSpans::Entry& entry, std::uint32_t floor) const {
    const Span& value = spans_.value(entry.value);
    const bool object = span.kind == Kind::Object;
    if (!isBlockCollection(span)) return object ? flowKeyStart(entry.keyBegin, floor) : beginOf(value, floor);
    const std::optional<std::uint32_t> start = entryStart(span, entry, floor);
    return start ? std::optional(leadingComments(*start, floor)) : std::nullopt;
  }

  // Where a block collection's entry begins, after the comments above it: at its key (the
  // "?" of an explicit one) or its dash.
  std::optional<std::uint32_t> entryStart(const Span& span, const SourceSpans::Entry& entry, std::uint32_t floor) const {
    const Span& value = spans_.value(entry.value);
    if (span.kind == Kind::Object) {
      return entry.keyEnd > entry.keyBegin ? explicitKeyStart(entry.keyBegin, floor) : value.begin;
    }
    const std::uint32_t start = spaceBefore(value.begin, floor);
    if (start == floor || text_[start - 1] != '-') return std::nullopt;
    return start - 1;
  }

  // The column a block collection's entries begin at, counted in bytes from the start of
  // the line, where its first entry stands first on its line.
  std::optional<std::uint32_t> entryColumn(const Span& span, std::uint32_t floor) const {
    if (span.entryCount == 0) return std::nullopt;
    const std::optional<std::uint32_t> start = entryStart(span, spans_.entries(span).front(), floor);
    if (!start) return std::nullopt;
    const std::uint32_t line = lineStart(*start);
    for (std::uint32_t at = line; at < *start; ++at) {
      if (!isBlank(text_[at])) return std::nullopt;
    }
    return *start - line;
  }

  // Past the comment lines right after at (blank lines among them) indented deeper than the
  // entries of a block collection whose entries begin at column: they stand in the entry
  // that ends at at (a commented-out operation, a note under a description), and go with it.
  std::uint32_t commentsWithin(std::uint32_t at, std::optional<std::uint32_t> column) const {
    if (!yaml_ || !column) return at;
    std::uint32_t end = at;
    for (std::uint32_t line = at; line < size();) {
      const std::uint32_t width = breakAt(line);
      if (width == 0) break;
      const std::uint32_t start = line + width;
      std::uint32_t first = start;
      while (first < size() && isBlank(text_[first])) ++first;
      line = nextBreak(first, size());
      if (first == line) continue;
      if (text_[first] != '#' || first - start <= *column) break;
      end = line;
    }
    return end;
  }

  // Where the text of a key that begins at key begins: at the "?" of an explicit key, which
  // goes with it.
  std::uint32_t explicitKeyStart(std::uint32_t key, std::uint32_t floor) const {
    std::uint32_t at = key;
    while (at > floor && isBlank(text_[at - 1])) --at;
    if (at == key || at == floor || text_[at - 1] != '?') return key;
    --at;
    for (std::uint32_t before = lineStart(at); before < at; ++before) {
      if (!isBlank(text_[before])) return key;
    }
    return at;
  }

  // Where the text of a flow mapping's key that begins at key begins: at the "?" of an
  // explicit key, so that the "?" moves with its key (a key over lines needs it).
  std::uint32_t flowKeyStart(std::uint32_t key, std::uint32_t floor) const {
    const std::uint32_t at = spaceBefore(key, floor);
    return at > floor && at < key && text_[at - 1] == '?' ? at - 1 : key;
  }

  // Where the value's text begins: a block collection's with the comment lines above its
  // first entry, down to floor.
  std::uint32_t beginOf(const Span& span, std::uint32_t floor) const {
    if (!isBlockCollection(span) || span.entryCount == 0) return span.begin;
    const std::optional<std::uint32_t> first = chunkBegin(span, spans_.entries(span).front(), floor);
    return first ? std::min(indentStart(*first, floor), span.begin) : span.begin;
  }

  // Where the blanks that indent at begin, where nothing else stands before it on its line
  // (down to floor); else at.
  std::uint32_t indentStart(std::uint32_t at, std::uint32_t floor) const {
    std::uint32_t start = at;
    while (start > floor && isBlank(text_[start - 1])) --start;
    return start == lineStart(start) ? start : at;
  }

  bool beginsLine(std::uint32_t at) const { return lineStart(indentStart(at, 0)) == indentStart(at, 0); }

  // Where the value's text ends: a block collection's with the rest of its last line and the
  // comments that stand in its last entry.
  std::uint32_t endOf(const Span& span) const {
    if (!isBlockCollection(span) || span.entryCount == 0) return span.end;
    return commentsWithin(lineRest(span.end), entryColumn(span, 0));
  }

  std::uint32_t lineStart(std::uint32_t at) const {
    while (at > 0 && breakBefore(at) == 0) --at;
    return at;
  }

  // The first comment of the comment lines right above the line at begins (at standing
  // first on it), not above floor; at itself when there are none.
  std::uint32_t leadingComments(std::uint32_t at, std::uint32_t floor) const {
    std::uint32_t start = lineStart(at);
    for (std::uint32_t before = start; before < at; ++before) {
      if (!isBlank(text_[before])) return at;
    }
    std::uint32_t first = at;
    while (start > 0) {
      const std::uint32_t end = start - breakBefore(start);
      const std::uint32_t previous = lineStart(end);
      std::uint32_t hash = previous;
      while (hash < end && isBlank(text_[hash])) ++hash;
      if (hash >= end || text_[hash] != '#' || hash < floor) break;
      first = hash;
      start = previous;
    }
    return first;
  }

  // The end of the line of at where only blanks and a comment follow at on it, or at: an
  // entry moves with the whole of its last line, the blanks that end a block scalar's text
  // (its own) or a plain scalar's (the line's) too.
  std::uint32_t lineRest(std::uint32_t at) const {
    if (!yaml_) return at;
    std::uint32_t next = at;
    while (next < text_.size() && isBlank(text_[next])) ++next;
    if (next > at && next < text_.size() && text_[next] == '#') next = nextBreak(next, size());
    return next == text_.size() || breakAt(next) > 0 ? next : at;
  }

  // The white space that indents the line of at, up to the first text on it.
  std::string indentationAt(std::uint32_t at) const {
    std::string indentation;
    for (std::uint32_t next = lineStart(at); next < at; ++next) indentation += isBlank(text_[next]) ? text_[next] : ' ';
    return indentation;
  }

  // Where the new order of a collection's entries puts an alias above the anchor it names, or
  // takes the anchor's entry away, the alias is written as the anchored text, moved to its
  // indentation: a moved anchor stays where it was, for the aliases after it.
  void expandAliasesAboveAnchors(const std::vector<Placed>& placed, const Chunks& chunks) {
    const auto marks = spans_.marks();
    if (marks.empty()) return;
    std::vector<std::size_t> rank(chunks.begins.size(), placed.size());
    for (std::size_t index = 0; index < placed.size(); ++index) {
      if (placed[index].entry) rank[*placed[index].entry] = index;
    }
    const auto chunkOf = [&chunks](std::uint32_t offset) -> std::optional<std::size_t> {
      const auto after = std::upper_bound(chunks.begins.begin(), chunks.begins.end(), offset);
      if (after == chunks.begins.begin()) return std::nullopt;
      const auto index = static_cast<std::size_t>(after - chunks.begins.begin() - 1);
      if (offset >= chunks.ends[index]) return std::nullopt;
      return index;
    };
    // Whether the anchor the alias at index names stands in an entry taken away.
    const auto removed = [&](std::size_t index, std::uint32_t, std::uint32_t within) {
      const std::optional<std::size_t> named = anchorOf(index);
      if (!named || marks[*named].begin >= within) return false;
      const std::optional<std::size_t> holder = chunkOf(marks[*named].begin);
      return holder && rank[*holder] == placed.size();
    };
    for (std::size_t at = 0; at < marks.size(); ++at) {
      if (!marks[at].alias) continue;
      const std::optional<std::size_t> user = chunkOf(marks[at].begin);
      if (!user) {
        // An alias after the collection of an anchor whose entry goes is written as its text.
        if (marks[at].begin >= chunks.ends.back() && removed(at, 0, marks[at].begin)) {
          expanded_[marks[at].begin] =
              Expansion{marks[at].end, anchoredText(*anchorOf(at), marks[at].begin, marks[at].begin, removed, 0)};
        }
        continue;
      }
      // Whether the alias at index, written at offset in the chunk user, would come before
      // the anchor it names; anchors from within are copied along.
      const auto above = [&](std::size_t index, std::uint32_t offset, std::uint32_t within) {
        const std::optional<std::size_t> named = anchorOf(index);
        if (!named || marks[*named].begin >= within) return false;
        const std::optional<std::size_t> holder = chunkOf(marks[*named].begin);
        if (!holder) return false;
        return rank[*holder] > rank[*user] || (*holder == *user && marks[*named].begin > offset);
      };
      if (!above(at, marks[at].begin, marks[at].begin)) continue;
      expanded_[marks[at].begin] =
          Expansion{marks[at].end, anchoredText(*anchorOf(at), marks[at].begin, marks[at].begin, above, 0)};
    }
  }

  // The anchor the alias at index names: the last one of that name before it.
  std::optional<std::size_t> anchorOf(std::size_t index) const { return namedAnchors_[index]; }

  // Found once: each collection patched asks for the anchors of the aliases in it.
  void findNamedAnchors() {
    const auto marks = spans_.marks();
    namedAnchors_.resize(marks.size());
    std::unordered_map<std::string_view, std::size_t> lastAnchor;
    for (std::size_t index = 0; index < marks.size(); ++index) {
      if (!marks[index].alias) {
        lastAnchor[marks[index].name] = index;
        continue;
      }
      const auto found = lastAnchor.find(marks[index].name);
      if (found != lastAnchor.end()) namedAnchors_[index] = found->second;
    }
  }

  // The text the anchor at index stands for, without the anchor, its lines after the first
  // moved from the indentation of the anchor's line to that of the line at; the aliases in
  // it that above says would come before their anchors written out too.
  template <typename Above>
  std::string anchoredText(std::size_t index, std::uint32_t at, std::uint32_t offset, const Above& above,
                           int depth) const {
    const SourceSpans::Mark& anchor = spans_.marks()[index];
    std::uint32_t begin = anchor.begin;
    while (begin < anchor.end && !isBlank(text_[begin]) && breakAt(begin) == 0) ++begin;
    while (begin < anchor.end && isBlank(text_[begin])) ++begin;
    std::string inner;
    std::uint32_t copied = begin;
    for (std::size_t nested = index + 1; depth < 64 && nested < spans_.marks().size(); ++nested) {
      const SourceSpans::Mark& alias = spans_.marks()[nested];
      if (alias.begin >= anchor.end) break;
      if (alias.begin < copied) continue;
      if (!alias.alias) {
        // An anchor is defined once: the copy goes without the anchors inside it.
        std::uint32_t after = alias.begin + 1 + static_cast<std::uint32_t>(alias.name.size());
        while (after < anchor.end && isBlank(text_[after])) ++after;
        inner.append(text_.substr(copied, alias.begin - copied));
        copied = after;
        continue;
      }
      // The copy goes without the anchors inside it: an alias of one of them is written out too.
      const std::optional<std::size_t> named = anchorOf(nested);
      const bool namesAnchorWithin = named && spans_.marks()[*named].begin >= begin;
      if (!named || (!namesAnchorWithin && !above(nested, offset, begin))) continue;
      const std::string text = anchoredText(*named, alias.begin, offset, above, depth + 1);
      std::uint32_t before = alias.begin;
      if (text.starts_with('\n')) {
        while (before > copied && isBlank(text_[before - 1])) --before;
      }
      inner.append(text_.substr(copied, before - copied));
      inner.append(text);
      copied = alias.end;
    }
    inner.append(text_.substr(copied, anchor.end - copied));
    const std::string_view text = inner;
    const auto shift = static_cast<std::ptrdiff_t>(holderColumn(at)) -
                       static_cast<std::ptrdiff_t>(holderColumn(anchor.begin));
    // Its lines end in LF, as new text's do till it is appended.
    std::string moved;
    std::size_t line = 0;
    while (true) {
      std::size_t lineEnd = line;
      while (lineEnd < text.size() && !yaml::characters::isBreakAt(text, lineEnd)) ++lineEnd;
      std::string_view content = text.substr(line, lineEnd - line);
      if (line > 0 && !content.empty()) {
        if (shift > 0) moved.append(static_cast<std::size_t>(shift), ' ');
        std::size_t drop = 0;
        while (shift < 0 && drop < static_cast<std::size_t>(-shift) && drop < content.size() && content[drop] == ' ') {
          ++drop;
        }
        content.remove_prefix(drop);
      }
      moved.append(content);
      if (lineEnd == text.size()) break;
      moved += '\n';
      line = lineEnd + yaml::characters::breakWidthAt(text, lineEnd);
    }
    return moved;
  }

  // The column of what holds the anchor or alias at: the key on its line, past the dashes of
  // the entries it opens, or the dash right before it.
  std::uint32_t holderColumn(std::uint32_t at) const {
    const std::uint32_t start = lineStart(at);
    std::uint32_t next = start;
    while (next < at && isBlank(text_[next])) ++next;
    while (next + 1 < at && text_[next] == '-' && isBlank(text_[next + 1])) {
      std::uint32_t after = next + 1;
      while (after < at && isBlank(text_[after])) ++after;
      if (after >= at) break;
      next = after;
    }
    return next - start;
  }

  void emitEntries(const JV& source, const Span& span, const std::vector<Placed>& placed, const Chunks& chunks,
                   std::uint32_t begin, std::uint32_t end) {
    expandAliasesAboveAnchors(placed, chunks);
    const auto entries = spans_.entries(span);
    const std::size_t count = entries.size();
    const bool block = isBlockCollection(span);
    // Where new entries begin: at the column of the first entry, below any comment above it.
    const std::uint32_t first = block ? entryStart(span, entries.front(), begin).value_or(chunks.begins.front())
                                      : chunks.begins.front();
    for (std::size_t index = 0; index < placed.size(); ++index) {
      const Placed& entry = placed[index];
      const std::size_t slot = std::min(index, count - 1);
      // The text between entries stays in its place, but for the indentation of a block
      // entry's first line, which goes with the entry: a comment above a key, indented
      // otherwise than the key, keeps its own.
      const std::uint32_t slotBegin = chunks.begins[slot];
      const std::uint32_t ownBegin = entry.entry ? chunks.begins[*entry.entry] : slotBegin;
      const bool ownIndent = block && beginsLine(slotBegin) && beginsLine(ownBegin);
      const std::uint32_t gapEnd = ownIndent ? lineStart(slotBegin) : slotBegin;
      if (index == 0) copy(begin, gapEnd);
      else if (slot > 0) copy(chunks.ends[slot - 1], gapEnd);
      else append(ownIndent ? "\n" : separator(span, first));
      if (ownIndent) copy(lineStart(ownBegin), ownBegin);
      if (!entry.entry) {
        append(renderEntry(span, entry, indentationAt(first)));
        continue;
      }
      const std::size_t at = *entry.entry;
      // A merge key's entry, as it was.
      if (!entry.from) {
        copy(chunks.begins[at], chunks.ends[at]);
        continue;
      }
      const SourceSpans::Entry& held = entries[at];
      const Span& value = spans_.value(held.value);
      const bool object = span.kind == Kind::Object;
      const std::uint32_t valueFloor = object ? held.keyEnd : chunks.begins[at] + (isBlockCollection(span) ? 1 : 0);
      const std::uint32_t valueBegin = beginOf(value, valueFloor);
      if (entry.renamed) {
        copy(chunks.begins[at], held.keyBegin);
        append(keyText(entry.key, text_.substr(held.keyBegin, held.keyEnd - held.keyBegin), span.flow));
        copy(held.keyEnd, valueBegin);
      } else {
        copy(chunks.begins[at], valueBegin);
      }
      patch(entryOf(source, *entry.from), held.value, written_.node(entry.written), valueFloor, span.flow);
      copy(endOf(value), chunks.ends[at]);
    }
    copy(chunks.ends.back(), end);
  }

  // Between two entries of a collection that had only one.
  std::string separator(const Span& span, std::uint32_t first) const {
    const std::string indentation = indentationAt(first);
    if (isBlockCollection(span)) return "\n" + indentation;
    const bool lines = nextBreak(span.begin, span.end) < span.end;
    return lines ? ",\n" + indentation : ", ";
  }

  // A new entry of the collection, its first line indented by the text before it.
  std::string renderEntry(const Span& span, const Placed& entry, const std::string& indentation) const {
    const Written& value = written_.node(entry.written);
    const bool whole = value.kind != WrittenTree::Kind::Array && value.kind != WrittenTree::Kind::Object;
    const bool scalar = whole && isScalar(*value.value);
    if (!isBlockCollection(span)) {
      const std::string text = render(value, indentation, !yaml_);
      return span.kind == Kind::Object ? keyText(entry.key, {}, true) + ": " + text : text;
    }
    const std::string inner = indentation + indentUnit_;
    if (span.kind == Kind::Object) {
      const std::string head = keyText(entry.key, {}, false) + ":";
      return scalar ? head + " " + render(value, indentation, true) : head + "\n" + inner + render(value, inner, true);
    }
    return "- " + render(value, indentation + "  ", true);
  }

  // The value written anew in the place of the span's text.
  void rewrite(const Written& now, const Span& span, std::uint32_t begin, std::uint32_t end) {
    copy(begin, span.begin);
    append(render(now, indentationAt(span.begin), !yaml_ || isBlockCollection(span)));
    copy(span.end, end);
  }

  // A value's text in the document's style: a scalar on its own, a collection in block
  // style (JSON: indented) where block is set, otherwise in flow style; lines after the
  // first indented by indentation and the document's unit per level.
  std::string render(const Written& now, const std::string& indentation, bool block) const {
    const bool whole = now.kind != WrittenTree::Kind::Array && now.kind != WrittenTree::Kind::Object;
    if (whole && isScalar(*now.value)) return scalarText(*now.value, {}, !block);
    const std::unique_ptr<TextSink> sink = makeTextSink(yaml_ && block ? FileFormat::YAML : FileFormat::JSON,
                                                       block ? 2 : 0, yaml_);
    replay(now, *sink);
    std::string text = sink->finish();
    if (yaml_ && !block) escapeAmbiguousBreaks(text);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::string indented;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t lineEnd = text.find('\n', at);
      if (lineEnd == std::string::npos) lineEnd = text.size();
      if (at > 0) {
        indented += '\n';
        indented += indentation;
        std::size_t spaces = 0;
        while (at + spaces < lineEnd && text[at + spaces] == ' ') ++spaces;
        for (std::size_t level = 0; level < spaces / 2; ++level) indented += indentUnit_;
        at += spaces / 2 * 2;
      }
      indented.append(text, at, lineEnd - at);
      at = lineEnd + 1;
    }
    return indented;
  }

  void replay(const Written& now, ValueSink& sink) const {
    switch (now.kind) {
      case WrittenTree::Kind::AsRead:
      case WrittenTree::Kind::Scalar: return sink.copy(*now.value);
      case WrittenTree::Kind::Array:
        sink.arrayStart();
        for (std::uint32_t child : now.children) replay(written_.node(child), sink);
        return sink.arrayEnd();
      case WrittenTree::Kind::Object:
        sink.objectStart();
        for (std::size_t index = 0; index < now.children.size(); ++index) {
          sink.key(now.keys[index]);
          replay(written_.node(now.children[index]), sink);
        }
        return sink.objectEnd();
    }
  }

  // A key in the style of the key whose text it replaces (its quotes, and in double quotes an
  // escaped "/"), or for a new key (replaced empty) the plainest one that reads back as
  // written; inFlow: in a flow collection.
  std::string keyText(std::string_view key, std::string_view replaced, bool inFlow) const {
    return stringText(key, replaced, inFlow);
  }

  std::string scalarText(const JV& value, std::string_view replaced, bool inFlow) const {
    if (value.type() == JV::Type::String) return stringText(value.string(), replaced, inFlow);
    // A number as its author spelled it, as the YAML readers of the file read it before.
    if (yaml_ && value.type() == JV::Type::Number && !value.number().spelling().empty()) {
      return std::string(value.number().spelling());
    }
    return jsonText(value);
  }

  std::string stringText(std::string_view text, std::string_view replaced, bool inFlow) const {
    const char style = replaced.empty() ? '\0' : replaced.front();
    std::string quoted = jsonText(JV(text));
    // Each "/" of the JSON text written as the replaced text escapes it: no other escape holds one.
    if (const std::string_view escape = style == '"' ? solidusEscape(replaced) : std::string_view();
        !escape.empty()) {
      replace(quoted, "/", escape);
    }
    if (!yaml_ || escapeAmbiguousBreaks(quoted) || style == '"') return quoted;
    if (style == '\'') {
      if (quoted.find('\\') != std::string::npos) return quoted;
      std::string single = "'";
      for (char c : text) single += c == '\'' ? std::string("''") : std::string(1, c);
      return single + "'";
    }
    return yaml::mustDoubleQuote(text) || !readsPlain(text, inFlow) ? quoted : std::string(text);
  }

  // Whether the text, written without quotes, is one plain scalar: no indicator that starts
  // another token, no comment, no line break; in a flow collection none of its brackets and
  // commas either.
  static bool readsPlain(std::string_view text, bool inFlow) {
    constexpr std::string_view flowIndicators = ",[]{}";
    if (text.empty() || isBlank(text.front()) || isBlank(text.back())) return false;
    if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(text.front()) != std::string_view::npos) {
      // "-", "?" and ":" start a plain scalar when text follows them.
      const bool lead = text.front() == '-' || text.front() == '?' || text.front() == ':';
      if (!lead || text.size() == 1 || isBlank(text[1])) return false;
      if (inFlow && flowIndicators.find(text[1]) != std::string_view::npos) return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
      if (inFlow && flowIndicators.find(c) != std::string_view::npos) return false;
      if (c == '#' && at > 0 && isBlank(text[at - 1])) return false;
      if (c == ':' && (at + 1 == text.size() || isBlank(text[at + 1]) ||
                       (inFlow && flowIndicators.find(text[at + 1]) != std::string_view::npos))) {
        return false;
      }
    }
    return true;
  }

  // The white space before the first indented line: one level of the document's indentation.
  void detectIndentUnit() {
    for (std::uint32_t at = nextBreak(0, size()); at < size();) {
      const std::uint32_t start = at + breakAt(at);
      std::uint32_t end = start;
      while (end < size() && isBlank(text_[end])) ++end;
      if (end > start && end < size() && breakAt(end) == 0 && text_[end] != '#') {
        indentUnit_ = std::string(text_.substr(start, end - start));
        return;
      }
      at = nextBreak(end, size());
    }
  }

  std::string_view text_;
  const bool yaml_;
  const WrittenTree& written_;
  const SourceSpans spans_;
  std::string indentUnit_ = "  ";
  // Aliases written as the text they stand for, by where they begin.
  struct Expansion {
    std::uint32_t end;
    std::string text;
  };
  std::map<std::uint32_t, Expansion> expanded_;
  // The anchor each alias among the marks names: the last one of its name before it.
  std::vector<std::optional<std::size_t>> namedAnchors_;
  // How new text ends its lines: as the last line copied before it, before any as the
  // document's first line, LF where the document has no line break.
  std::string_view lineBreak_ = "\n";
  PatchedText out_{text_};
};

}  // namespace

void PatchedText::copy(std::uint32_t begin, std::uint32_t end) {
  if (begin >= end) return;
  // Ranges that follow one another in the source make one piece.
  if (!pieces_.empty() && !pieces_.back().written && pieces_.back().end == begin) {
    pieces_.back().end = end;
    return;
  }
  pieces_.push_back({begin, end, false});
}

void PatchedText::append(std::string_view text) {
  if (text.empty()) return;
  const auto begin = static_cast<std::uint32_t>(written_.size());
  written_.append(text);
  pieces_.push_back({begin, static_cast<std::uint32_t>(written_.size()), true});
}

std::string_view PatchedText::view(const Piece& piece) const {
  return std::string_view(piece.written ? std::string_view(written_) : source_)
      .substr(piece.begin, piece.end - piece.begin);
}

std::vector<std::string_view> PatchedText::pieces() const {
  std::vector<std::string_view> views;
  views.reserve(pieces_.size());
  for (const Piece& piece : pieces_) views.push_back(view(piece));
  return views;
}

bool PatchedText::unchanged() const {
  std::size_t at = 0;
  for (const Piece& piece : pieces_) {
    const std::string_view text = view(piece);
    // A source range in its own place holds its own bytes.
    const bool inPlace = !piece.written && piece.begin == at;
    if (!inPlace && source_.substr(at, text.size()) != text) return false;
    at += text.size();
  }
  return at == source_.size();
}

PatchedText patchSourceText(std::string_view text, FileFormat format, const JV& source, const WrittenTree& written) {
  return SourcePatcher(text, format, source, written).run(source);
}

}  // namespace zarvane::jv
