#include "jv/src/source_spans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "jv/src/yaml_characters.h"
#include "jv/src/yaml_document_builder.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_reader_impl.h"

namespace zarvane::jv {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void refuse(const char* what) { throw std::runtime_error(std::string("Cannot place the values: ") + what); }

void refuseLongText(std::string_view text) {
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) refuse("the text is too long");
}

}  // namespace

std::uint32_t SourceSpans::Wanted::add(std::uint32_t parent, std::uint32_t index,
                                       std::optional<std::string_view> key) {
  const auto number = static_cast<std::uint32_t>(numbers_.size() + 1);
  const std::uint32_t added = numbers_.try_emplace(keyOf(parent, index), number).first->second;
  if (key) members_.try_emplace({parent, std::string(*key)}, added);
  return added;
}

std::optional<std::uint32_t> SourceSpans::Wanted::entryCount(std::uint32_t number) const {
  const auto found = counts_.find(number);
  if (found == counts_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::uint32_t> SourceSpans::Wanted::find(std::uint32_t parent, std::uint32_t index) const {
  const auto found = numbers_.find(keyOf(parent, index));
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::uint32_t> SourceSpans::Wanted::findMember(std::uint32_t parent, std::string_view key) const {
  const auto found = members_.find({parent, std::string(key)});
  if (found == members_.end()) return std::nullopt;
  return found->second;
}

// Goes into the wanted collections only, passing over every other one bracket by bracket,
// but for a last entry, which ends before its collection's closing bracket. Entries are
// gathered while their collection is open and stored together once it ends, so that every
// collection's entries lie side by side.
class JsonSpanScanner {
 public:
  JsonSpanScanner(std::string_view text, const SourceSpans::Wanted& wanted) : text_(text), wanted_(wanted) {}

  SourceSpans scan() {
    refuseLongText(text_);
    if (text_.starts_with(byteOrderMark)) at_ = byteOrderMark.size();
    skipSpace();
    beginValue(0, 0, SourceSpans::Wanted::root, spaceBefore(text_.size()));
    while (!open_.empty()) {
      skipSpace();
      if (at_ >= text_.size()) refuse("the text ends inside a collection");
      const char next = text_[at_];
      if (next == ',') {
        ++at_;
        skipSpace();
      } else if (next == ']' || next == '}') {
        closeCollection();
        continue;
      }
      Open& parent = open_.back();
      const std::uint32_t index = parent.count++;
      const std::optional<std::uint32_t> wanted = wanted_.find(parent.wanted, index);
      std::optional<std::size_t> end;
      if (parent.end && wanted_.entryCount(parent.wanted) == index + 1) end = spaceBefore(*parent.end - 1);
      if (spans_.values_[parent.value].kind == SourceSpans::Kind::Object) {
        const std::size_t keyBegin = at_;
        if (at_ >= text_.size() || text_[at_] != '"') refuse("a key is not a string");
        at_ = stringEnd(at_);
        const std::size_t keyEnd = at_;
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != ':') refuse("a key has no value");
        ++at_;
        skipSpace();
        beginValue(keyBegin, keyEnd, wanted, end);
      } else {
        beginValue(0, 0, wanted, end);
      }
    }
    return std::move(spans_);
  }

 private:
  struct Open {
    std::uint32_t value;
    std::size_t firstPending;
    std::uint32_t wanted;
    std::uint32_t count = 0;
    // The offset after its closing bracket, where known ahead.
    std::optional<std::size_t> end = std::nullopt;
  };

  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }

  // Where the white space that ends before at begins.
  std::size_t spaceBefore(std::size_t at) const {
    while (at > 0 && isSpace(text_[at - 1])) --at;
    return at;
  }

  // The offset after the closing quote of the string starting at start.
  std::size_t stringEnd(std::size_t start) const {
    std::size_t at = start + 1;
    while (true) {
      at = text_.find('"', at);
      if (at == std::string_view::npos) refuse("a string does not end");
      std::size_t backslashes = 0;
      while (text_[at - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return at + 1;
      ++at;
    }
  }

  // The offset after the collection starting at start.
  std::size_t collectionEnd(std::size_t start) const {
    std::size_t depth = 0;
    for (std::size_t at = start; at < text_.size(); ++at) {
      const char c = text_[at];
      if (c == '"') {
        at = stringEnd(at) - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return at + 1;
      }
    }
    refuse("the text ends inside a collection");
  }

  // end: where the value's text ends, if known ahead.
  void beginValue(std::size_t keyBegin, std::size_t keyEnd, std::optional<std::uint32_t> wanted,
                  std::optional<std::size_t> end) {
    if (at_ >= text_.size()) refuse("a value is missing");
    const auto index = static_cast<std::uint32_t>(spans_.values_.size());
    SourceSpans::Value& value = spans_.values_.emplace_back();
    value.begin = static_cast<std::uint32_t>(at_);
    if (!open_.empty()) {
      pending_.push_back({static_cast<std::uint32_t>(keyBegin), static_cast<std::uint32_t>(keyEnd), index});
    }
    const char first = text_[at_];
    if (first == '{' || first == '[') {
      value.kind = first == '{' ? SourceSpans::Kind::Object : SourceSpans::Kind::Array;
      value.flow = true;
      if (end && (*end <= at_ || text_[*end - 1] != (first == '{' ? '}' : ']'))) end.reset();
      if (wanted) {
        open_.push_back({index, pending_.size(), *wanted, 0, end});
        ++at_;
        return;
      }
      at_ = end ? *end : collectionEnd(at_);
    } else if (first == '"') {
      at_ = stringEnd(at_);
    } else {
      while (at_ < text_.size() && std::string_view(" \t\r\n,]}:").find(text_[at_]) == std::string_view::npos) ++at_;
    }
    value.end = static_cast<std::uint32_t>(at_);
  }

  void closeCollection() {
    const Open closing = open_.back();
    open_.pop_back();
    SourceSpans::Value& value = spans_.values_[closing.value];
    value.end = static_cast<std::uint32_t>(++at_);
    value.firstEntry = static_cast<std::uint32_t>(spans_.entries_.size());
    value.entryCount = static_cast<std::uint32_t>(pending_.size() - closing.firstPending);
    spans_.entries_.insert(spans_.entries_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(closing.firstPending),
                           pending_.end());
    pending_.resize(closing.firstPending);
  }

  std::string_view text_;
  const SourceSpans::Wanted& wanted_;
  std::size_t at_ = 0;
  SourceSpans spans_;
  std::vector<Open> open_;
  std::vector<SourceSpans::Entry> pending_;
};

// Builds the spans from the events of the YAML reader's own parser, so that every value
// ends where the reader saw it end. Every event is read, but only the values placed as
// entries are kept, and places are worked out only for them.
class YamlSpanBuilder {
 public:
  YamlSpanBuilder(std::string_view text, const SourceSpans::Wanted& wanted) : text_(text), wanted_(wanted) {}

  SourceSpans build() {
    refuseLongText(text_);
    if (text_.starts_with(byteOrderMark)) cursorOffset_ = byteOrderMark.size();
    yaml::YAMLReader::Impl parser;
    TextInput input{text_};
    parser.readHandler = &readText;
    parser.readHandlerData = &input;
    while (true) {
      if (!parser.nextEvent()) refuse("the text is not YAML the reader takes");
      const yaml::Event& event = parser.event;
      if (event.type == yaml::EventType::None || event.type == yaml::EventType::StreamEnd) break;
      handle(event);
    }
    if (spans_.values_.empty()) refuse("the text holds no value");
    return std::move(spans_);
  }

 private:
  struct TextInput {
    std::string_view text;
    std::size_t at = 0;
  };

  // A value's text as marks; a scalar's end goes back over the line breaks its token
  // reaches over. The end's offset, once worked out, is kept: the marks are not asked for
  // again.
  struct Extent {
    yaml::YMark begin;
    yaml::YMark end;
    bool scalar = false;
    std::optional<std::uint32_t> endOffset = std::nullopt;
  };

  struct Open {
    // The value kept for the collection, if any.
    std::optional<std::uint32_t> value;
    std::optional<std::uint32_t> wanted;
    std::size_t firstPending;
    bool mapping;
    bool flow;
    yaml::YMark begin;
    // The entries begun.
    std::uint32_t count = 0;
    bool keyTaken = false;
    std::uint32_t keyBegin = 0;
    std::uint32_t keyEnd = 0;
    // The text of the last entry's value.
    std::optional<Extent> last = std::nullopt;
    // The collection's anchor among the marks, if it has one.
    std::optional<std::size_t> mark = std::nullopt;
    // A wanted mapping's merge, from its merge key on; whether the value being read is the
    // merge key's.
    std::optional<SourceSpans::Merging> merging = std::nullopt;
    bool mergeValue = false;
  };

  static bool readText(void* data, unsigned char* destination, std::size_t size, std::size_t* read) {
    auto& input = *static_cast<TextInput*>(data);
    *read = std::min(size, input.text.size() - input.at);
    std::memcpy(destination, input.text.data() + input.at, *read);
    input.at += *read;
    return true;
  }

  void handle(const yaml::Event& event) {
    switch (event.type) {
      case yaml::EventType::Scalar:
      case yaml::EventType::Alias: {
        Extent extent{event.startMark, event.endMark, true};
        if (takeKey(extent, event)) return;
        const bool alias = event.type == yaml::EventType::Alias;
        const std::optional<std::uint32_t> index =
            addValue(event.startMark, alias ? SourceSpans::Kind::Alias : SourceSpans::Kind::Scalar);
        if (index) spans_.values_[*index].end = endOf(extent);
        if (!event.anchor.empty()) {
          spans_.marks_.push_back({offsetOf(extent.begin), endOf(extent), event.anchor, alias});
        }
        return ended(extent);
      }
      case yaml::EventType::SequenceStart:
      case yaml::EventType::MappingStart: {
        const bool mapping = event.type == yaml::EventType::MappingStart;
        if (!open_.empty() && open_.back().mapping && !open_.back().keyTaken) refuse("a key is a collection");
        const bool flow = mapping ? event.mappingStyle == yaml::MappingStyle::Flow
                                  : event.sequenceStyle == yaml::SequenceStyle::Flow;
        std::optional<std::uint32_t> wanted = SourceSpans::Wanted::root;
        if (!open_.empty()) {
          const Open& parent = open_.back();
          wanted = wantedEntry(parent);
        }
        const std::optional<std::uint32_t> index =
            addValue(event.startMark, mapping ? SourceSpans::Kind::Object : SourceSpans::Kind::Array);
        if (index) spans_.values_[*index].flow = flow;
        open_.push_back({index, wanted, pending_.size(), mapping, flow, event.startMark});
        if (!event.anchor.empty()) {
          open_.back().mark = spans_.marks_.size();
          spans_.marks_.push_back({offsetOf(event.startMark), 0, event.anchor, false});
        }
        return;
      }
      case yaml::EventType::SequenceEnd:
      case yaml::EventType::MappingEnd: {
        Open closing = std::move(open_.back());
        open_.pop_back();
        // A block collection ends with its last entry; its end event stands where the next
        // text begins.
        Extent extent{closing.begin, closing.begin, false};
        if (closing.flow) extent.end = event.endMark;
        else if (closing.last) extent = *closing.last;
        if (closing.mark) spans_.marks_[*closing.mark].end = endOf(extent);
        if (closing.value && closing.merging) spans_.mergings_.emplace(*closing.value, std::move(*closing.merging));
        if (closing.value) {
          SourceSpans::Value& value = spans_.values_[*closing.value];
          value.end = endOf(extent);
          value.firstEntry = static_cast<std::uint32_t>(spans_.entries_.size());
          value.entryCount = static_cast<std::uint32_t>(pending_.size() - closing.firstPending);
          spans_.entries_.insert(spans_.entries_.end(),
                                 pending_.begin() + static_cast<std::ptrdiff_t>(closing.firstPending), pending_.end());
          pending_.resize(closing.firstPending);
        }
        return ended(extent);
      }
      case yaml::EventType::DocumentStart:
        if (!spans_.values_.empty()) refuse("the text holds more than one document");
        return;
      default: return;
    }
  }

  // Whether the collection keeps its next entry: a wanted one all, another its first.
  static bool keepsNext(const Open& open) { return open.value && (open.wanted || open.count == 0); }

  // The number of the entry of the collection being read, if wanted: past a wanted
  // mapping's merge key, its members are known by their keys.
  std::optional<std::uint32_t> wantedEntry(const Open& parent) const {
    if (!parent.wanted || parent.mergeValue) return std::nullopt;
    if (!parent.merging) return wanted_.find(*parent.wanted, parent.count);
    const std::optional<std::string>& key = parent.merging->keysAfter.back();
    return key ? wanted_.findMember(*parent.wanted, *key) : std::nullopt;
  }
  // Takes the scalar or alias as the key of the mapping being read, when it expects one.
  bool takeKey(Extent& extent, const yaml::Event& event) {
    if (open_.empty() || !open_.back().mapping || open_.back().keyTaken) return false;
    Open& mapping = open_.back();
    mapping.keyTaken = true;
    if (mapping.wanted && mapping.merging) {
      mapping.merging->keysAfter.push_back(event.type == yaml::EventType::Scalar ? std::optional(event.value)
                                                                                : std::nullopt);
    } else if (mapping.wanted && event.type == yaml::EventType::Scalar && yaml::readsAsMergeKey(event)) {
      mapping.merging = SourceSpans::Merging{mapping.count, {}};
      mapping.mergeValue = true;
    }
    if (keepsNext(mapping)) {
      mapping.keyBegin = offsetOf(extent.begin);
      mapping.keyEnd = endOf(extent);
    }
    return true;
  }

  // Counts a value as the next entry of the collection being read; the index of the value
  // kept for it, if it is kept: the root and the entries the collection keeps.
  std::optional<std::uint32_t> addValue(const yaml::YMark& begin, SourceSpans::Kind kind) {
    const bool kept = open_.empty() || keepsNext(open_.back());
    std::optional<std::uint32_t> index;
    if (kept) {
      index = static_cast<std::uint32_t>(spans_.values_.size());
      SourceSpans::Value& value = spans_.values_.emplace_back();
      value.begin = value.end = offsetOf(begin);
      value.kind = kind;
    }
    if (!open_.empty()) {
      Open& parent = open_.back();
      if (kept) pending_.push_back({parent.keyBegin, parent.keyEnd, *index});
      ++parent.count;
      parent.keyTaken = false;
      parent.mergeValue = false;
      parent.keyBegin = parent.keyEnd = 0;
    }
    return index;
  }

  void ended(const Extent& extent) {
    if (!open_.empty()) open_.back().last = extent;
  }

  std::uint32_t endOf(Extent& extent) {
    if (extent.endOffset) return *extent.endOffset;
    const std::uint32_t begin = extent.scalar ? offsetOf(extent.begin) : 0;
    std::uint32_t end = offsetOf(extent.end);
    // A block scalar's token reaches over the line breaks that follow its text, to the start
    // of a line; those of a "+" one are its own, all but the last, which ends its line. The
    // blanks its last line ends with are its text.
    if (extent.scalar) {
      const std::uint32_t after = end;
      for (std::size_t width; end > begin && (width = yaml::characters::breakWidthBefore(text_, end)) > 0;) {
        end -= static_cast<std::uint32_t>(width);
      }
      if (end < after && keepsTrailingBreaks(begin)) {
        end = after - static_cast<std::uint32_t>(yaml::characters::breakWidthBefore(text_, after));
      }
    }
    extent.endOffset = end;
    return end;
  }

  // Whether the scalar whose text begins at begin (its anchor and tag first) is a block
  // scalar that keeps its trailing line breaks: "|+", ">+", "|2+".
  bool keepsTrailingBreaks(std::uint32_t begin) const {
    std::uint32_t at = begin;
    while (at < text_.size() && (text_[at] == '&' || text_[at] == '!')) {
      while (!yaml::characters::isBlankOrEndAt(text_, at)) ++at;
      while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) ++at;
    }
    if (at >= text_.size() || (text_[at] != '|' && text_[at] != '>')) return false;
    for (++at; at < text_.size() && (text_[at] == '+' || text_[at] == '-' || (text_[at] >= '1' && text_[at] <= '9'));
         ++at) {
      if (text_[at] == '+') return true;
    }
    return false;
  }

  // The byte offset of a mark, from its count of characters. Marks are asked for in text
  // order, so the count goes on from the last one; eight plain ASCII bytes at a time where
  // it can.
  std::uint32_t offsetOf(const yaml::YMark& mark) {
    if (mark.index < cursorIndex_) {
      cursorIndex_ = 0;
      cursorOffset_ = text_.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    }
    while (cursorIndex_ < mark.index && cursorOffset_ < text_.size()) {
      std::uint64_t word = 0;
      if (mark.index - cursorIndex_ >= sizeof word && text_.size() - cursorOffset_ >= sizeof word) {
        std::memcpy(&word, text_.data() + cursorOffset_, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
          cursorIndex_ += sizeof word;
          cursorOffset_ += sizeof word;
          continue;
        }
      }
      const std::size_t width = yaml::YAMLReader::Impl::widthOf(static_cast<unsigned char>(text_[cursorOffset_]));
      cursorOffset_ += std::max<std::size_t>(width, 1);
      ++cursorIndex_;
    }
    return static_cast<std::uint32_t>(std::min(cursorOffset_, text_.size()));
  }

  std::string_view text_;
  const SourceSpans::Wanted& wanted_;
  SourceSpans spans_;
  std::vector<Open> open_;
  std::vector<SourceSpans::Entry> pending_;
  std::uint64_t cursorIndex_ = 0;
  std::size_t cursorOffset_ = 0;
};

SourceSpans SourceSpans::of(std::string_view text, FileFormat format, const Wanted& wanted) {
  if (format == FileFormat::JSON) return JsonSpanScanner(text, wanted).scan();
  return YamlSpanBuilder(text, wanted).build();
}

}  // namespace zarvane::jv
