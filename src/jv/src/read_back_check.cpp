/*
 * Checks that a document's new text reads as the value meant, and that its references still lead
 * where they led in the source. The text is first walked as reader events against the written
 * tree; only when that walk does not confirm it is the text read whole and compared value by
 * value, which yields the place and words of the first difference. References are checked on the
 * written tree alone: WrittenPlaces finds what each one is now spelled as and follows it. Both
 * checks return nothing on agreement.
 */
#include "jv/src/read_back_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <istream>
#include <memory>
#include <span>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <vector>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/read_back_events.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {

namespace {

using Written = WrittenTree::Node;

// The names carry their article because they go straight into messages such as "a string where an
// array is meant".
const char* kindName(JV::Type type) {
  switch (type) {
    case JV::Type::Null: return "null";
    case JV::Type::Boolean: return "a boolean";
    case JV::Type::Number: return "a number";
    case JV::Type::String: return "a string";
    case JV::Type::Array: return "an array";
    case JV::Type::Object: return "an object";
  }
  return "a value";
}

// Walks the written value and the value read back side by side; the first place they part
// is kept, with the path to it from the root. The walk goes no deeper than the readers
// nest collections.
class ReadBackComparison {
 public:
  explicit ReadBackComparison(const WrittenTree& written) : written_(written) {}

  // Meant for one call per object, since path_ is not cleared between calls.
  std::optional<std::string> difference(const JV& read) {
    if (matches(written_.root(), read)) return std::nullopt;
    std::string pointer;
    // path_ was filled from the innermost segment outwards, so it is read backwards: "/a" then
    // "paths" gives "/paths/~1a".
    for (auto segment = path_.rbegin(); segment != path_.rend(); ++segment) appendPointerToken(pointer, *segment);
    return fmt::format("at {}, line {}, column {}: {}", pointer.empty() ? "the root" : pointer, at_.line, at_.column,
                       what_);
  }

 private:
  // Returns false so that a caller can record the place and fail in one statement. The first false
  // ends the whole walk, so nothing recorded here is overwritten.
  bool differs(const JV& place, std::string what) {
    at_ = place.pos;
    what_ = std::move(what);
    return false;
  }

  // Keeps the segment on the way out of a place that differs.
  bool differsWithin(std::string segment) {
    path_.push_back(std::move(segment));
    return false;
  }

  // Recurses through the collections built for writing and hands over to sameValue at a value that
  // was taken as read or is a scalar.
  bool matches(const Written& now, const JV& read) {
    switch (now.kind) {
      case WrittenTree::Kind::AsRead:
      case WrittenTree::Kind::Scalar: return sameValue(*now.value, read);
      case WrittenTree::Kind::Array: {
        if (read.type() != JV::Type::Array) {
          return differs(read, fmt::format("{} where an array is meant", kindName(read.type())));
        }
        // Checked before the loop, which indexes the array that was read by the positions of the
        // meant children.
        if (read.size() != now.children.size()) {
          return differs(read, fmt::format("{} elements where {} are meant", read.size(), now.children.size()));
        }
        for (std::size_t index = 0; index < now.children.size(); ++index) {
          if (!matches(written_.node(now.children[index]), *read.array()[index])) {
            return differsWithin(std::to_string(index));
          }
        }
        return true;
      }
      case WrittenTree::Kind::Object: {
        if (read.type() != JV::Type::Object) {
          return differs(read, fmt::format("{} where an object is meant", kindName(read.type())));
        }
        const auto members = read.object().membersAsAdded();
        for (std::size_t index = 0; index < now.children.size(); ++index) {
          // Keys are compared by position, so a changed order counts as a difference. With a, b
          // meant and a, c read, the message asks for "b" at the position of c; when the members
          // have run out, it gives the position of the object. The pointer names the object in
          // both cases.
          if (index >= members.size() || members[index].first != now.keys[index]) {
            return differs(index < members.size() ? *members[index].second : read,
                           fmt::format("the member \"{}\" is meant here", now.keys[index]));
          }
          if (!matches(written_.node(now.children[index]), *members[index].second)) {
            return differsWithin(now.keys[index]);
          }
        }
        // All meant members have matched by now, so the first surplus one stands right after them.
        if (members.size() > now.children.size()) {
          return differs(*members[now.children.size()].second,
                         fmt::format("the member \"{}\" is not meant", members[now.children.size()].first));
        }
        return true;
      }
    }
    return true;
  }

  bool sameValue(const JV& meant, const JV& read) {
    if (meant.type() != read.type()) {
      return differs(read, fmt::format("{} where {} is meant", kindName(read.type()), kindName(meant.type())));
    }
    switch (meant.type()) {
      case JV::Type::Null: return true;
      case JV::Type::Boolean:
      case JV::Type::Number:
      // The difference is recorded only when equal fails, because the right side is not evaluated
      // otherwise.
      case JV::Type::String: return meant.equal(read) || differs(read, "another value than the one meant");
      case JV::Type::Array: {
        if (read.size() != meant.size()) {
          return differs(read, fmt::format("{} elements where {} are meant", read.size(), meant.size()));
        }
        for (std::size_t index = 0; index < meant.size(); ++index) {
          if (!sameValue(*meant.array()[index], *read.array()[index])) return differsWithin(std::to_string(index));
        }
        return true;
      }
      case JV::Type::Object: {
        const auto meantMembers = meant.object().membersAsAdded();
        const auto readMembers = read.object().membersAsAdded();
        // The order counts here too: a, b meant and b, a read differ at index 0.
        for (std::size_t index = 0; index < meantMembers.size(); ++index) {
          if (index >= readMembers.size() || readMembers[index].first != meantMembers[index].first) {
            return differs(index < readMembers.size() ? *readMembers[index].second : read,
                           fmt::format("the member \"{}\" is meant here", meantMembers[index].first));
          }
          if (!sameValue(*meantMembers[index].second, *readMembers[index].second)) {
            return differsWithin(meantMembers[index].first);
          }
        }
        if (readMembers.size() > meantMembers.size()) {
          return differs(*readMembers[meantMembers.size()].second,
                         fmt::format("the member \"{}\" is not meant", readMembers[meantMembers.size()].first));
        }
        return true;
      }
    }
    return true;
  }

  const WrittenTree& written_;
  // Unescaped segments, the deepest first.
  std::vector<std::string> path_;
  Pos at_;
  std::string what_;
};

// An input stream over the pieces of a text, read where they lie: a large text that is
// mostly its old bytes is read back without being put together first.
class PiecesStreamBuffer : public std::streambuf {
 public:
  // Neither the list of pieces nor their bytes are copied, so both must outlive the buffer.
  explicit PiecesStreamBuffer(std::span<const std::string_view> pieces) : pieces_(pieces) {}

 protected:
  int_type underflow() override {
    while (next_ < pieces_.size() && pieces_[next_].empty()) ++next_;
    if (next_ == pieces_.size()) return traits_type::eof();
    // setg wants a pointer to mutable characters, but the bytes are only read through it.
    char* begin = const_cast<char*>(pieces_[next_].data());
    setg(begin, begin, begin + pieces_[next_++].size());
    // The character is returned without being consumed, and to_int_type keeps a 0xFF byte apart
    // from eof().
    return traits_type::to_int_type(*begin);
  }

 private:
  std::span<const std::string_view> pieces_;
  // The piece the next refill starts looking from; those before it have been handed out or were
  // empty.
  std::size_t next_ = 0;
};

std::string joined(std::span<const std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

// The written value as references see it: each written node by the source value it stands
// for, and the members of its larger objects by key.
class WrittenPlaces {
 public:
  // Node 0 is taken as the root, here and in leadsTo.
  explicit WrittenPlaces(const WrittenTree& written) : written_(written) { index(0, 0); }

  // The text a source string is written as: itself where a value taken whole as read holds
  // it, or what stands for it; null where it is no longer written.
  const JV* textNow(const JV& text) const {
    // Climbs from the text to the nearest value, itself included, that a written node stands for.
    for (const JV* at = &text; at != nullptr; at = at->parent()) {
      const auto found = byFrom_.find(at);
      if (found == byFrom_.end()) continue;
      const Written& node = written_.node(found->second);
      if (at == &text) return isCollection(node) ? nullptr : node.value;
      // Under an ancestor, the text survives only if that ancestor was taken whole and is written
      // as its own source value. If it was rebuilt or replaced, the text has no place of its own
      // in what is written.
      return node.kind == WrittenTree::Kind::AsRead && node.value == at ? &text : nullptr;
    }
    return nullptr;
  }

  // Whether the pointer tokens lead to the written value that stands for target.
  bool leadsTo(std::span<const std::string> tokens, const JV& target) {
    std::uint32_t at = 0;
    // Null while the path still runs over written nodes. Once a token enters a value that has no
    // child nodes, this follows the path inside it and at stays on the node holding it.
    const JV* inside = nullptr;
    for (const std::string& token : tokens) {
      if (inside == nullptr) {
        const Written& node = written_.node(at);
        if (!isCollection(node)) {
          inside = pointerChild(*node.value, token);
        } else if (const std::optional<std::uint32_t> child = childOf(at, token)) {
          at = *child;
          continue;
        } else {
          return false;
        }
      } else {
        inside = pointerChild(*inside, token);
      }
      if (inside == nullptr) return false;
    }
    // Within a value taken whole, the source's own values are written.
    if (inside != nullptr) return inside == &target && written_.node(at).value == written_.node(at).from;
    // Targets are compared by address, so an equal value at another place does not count. With no
    // tokens, this compares the root.
    return written_.node(at).from == &target;
  }

 private:
  static bool isCollection(const Written& node) {
    return node.kind == WrittenTree::Kind::Object || node.kind == WrittenTree::Kind::Array;
  }

  void index(std::uint32_t at, int depth) {
    const Written& node = written_.node(at);
    // emplace keeps the first node met, parents before children, if several stand for one source
    // value.
    if (node.from != nullptr) byFrom_.emplace(node.from, at);
    // Bounds the recursion: a node at depth 1001 is still entered, but its children are not.
    if (depth > 1000) return;
    for (const std::uint32_t child : node.children) index(child, depth + 1);
  }

  std::optional<std::uint32_t> childOf(std::uint32_t at, std::string_view token) {
    const Written& node = written_.node(at);
    if (node.kind == WrittenTree::Kind::Array) {
      const std::optional<std::uint64_t> index = canonicalIndex(token);
      if (!index || *index >= node.children.size()) return std::nullopt;
      return node.children[*index];
    }
    // Most references go through a few large objects (the components of one kind).
    constexpr std::size_t scanned = 16;
    if (node.keys.size() <= scanned) {
      const auto key = std::find(node.keys.begin(), node.keys.end(), token);
      if (key == node.keys.end()) return std::nullopt;
      return node.children[static_cast<std::size_t>(key - node.keys.begin())];
    }
    // The table for a large object is built on its first lookup and reused for later references.
    // Its keys are views into the node's own strings, so the written tree must stay unchanged. A
    // repeated key keeps its first index, as the scan above does.
    auto [keys, made] = keysOf_.try_emplace(at);
    if (made) {
      for (std::size_t index = 0; index < node.keys.size(); ++index) keys->second.emplace(node.keys[index], index);
    }
    const auto key = keys->second.find(token);
    if (key == keys->second.end()) return std::nullopt;
    return node.children[key->second];
  }

  const WrittenTree& written_;
  std::unordered_map<const JV*, std::uint32_t> byFrom_;
  std::unordered_map<std::uint32_t, std::unordered_map<std::string_view, std::size_t>> keysOf_;
};

}  // namespace

std::optional<std::string> referenceDifference(const WrittenTree& written,
                                               std::span<const FragmentReference> references) {
  if (references.empty()) return std::nullopt;
  WrittenPlaces places(written);
  for (const FragmentReference& reference : references) {
    const JV* text = places.textNow(*reference.text);
    // A reference that is no longer written has nothing to lead to and is passed over.
    if (text == nullptr) continue;
    // A text that is now no string, or yields no fragment pointer, leaves leads false and is
    // reported.
    const std::optional<std::string> pointer =
        text->type() == JV::Type::String ? fragmentPointer(text->string()) : std::nullopt;
    bool leads = false;
    if (pointer) {
      try {
        leads = places.leadsTo(JVPointer(*pointer).tokens, *reference.target);
      } catch (const JVPointerError&) {
        leads = false;  // a text that is no pointer leads nowhere
      }
    }
    if (!leads) {
      // The words are those now written, while the line and column are those of the reference in
      // the source.
      return fmt::format("the reference '{}' at line {}, column {} would lead elsewhere",
                         text->type() == JV::Type::String ? text->string() : std::string_view("?"),
                         reference.text->pos.line, reference.text->pos.column);
    }
  }
  return std::nullopt;
}

std::optional<std::string> readBackDifference(std::span<const std::string_view> pieces, FileFormat format,
                                              const WrittenTree& written) {
  // Read twice only when it does not read as meant, or its events cannot tell.
  std::unique_ptr<JVDoc> read;
  try {
    if (format == FileFormat::JSON) {
      // The JSON reader reads from one piece of text.
      const std::string text = joined(pieces);
      if (jsonReadsAsWritten(text, written)) return std::nullopt;
      // jsonReadsAsWritten turns the reader's exceptions into false, so the words of a refusal
      // come from this second reading.
      read = readString(text, format);
    } else {
      PiecesStreamBuffer buffer(pieces);
      std::istream in(&buffer);
      if (yamlReadsAsWritten(in, written)) return std::nullopt;
      // The first buffer has already been read from, so the second reading needs one that starts
      // at the first piece.
      PiecesStreamBuffer again(pieces);
      std::istream inAgain(&again);
      read = readStream(inAgain, format);
    }
  } catch (const std::exception& error) {
    return std::string("it does not read: ") + error.what();
  }
  if (!read || !read->root()) return std::string("it holds no document");
  // This may still find no difference: yamlReadsAsWritten gives up at an anchor or alias, even
  // where the whole reading gives the value meant.
  return ReadBackComparison(written).difference(*read->root());
}

}  // namespace zarvane::jv
