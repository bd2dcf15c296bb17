#include "jv/src/source_spans.h"

#include <cstddef>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/src/utf8.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_reader_impl.h"

namespace zarvane::jv {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void refuse(const char* what) { throw std::runtime_error(std::string("Cannot place the values: ") + what); }

}  // namespace

// Entries are gathered while their collection is open and stored together once it ends,
// so that every collection's entries lie side by side.
class JsonSpanScanner {
 public:
  explicit JsonSpanScanner(std::string_view text) : text_(text) {}

  SourceSpans scan() {
    if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) refuse("the text is too long");
    if (text_.starts_with(byteOrderMark)) at_ = byteOrderMark.size();
    skipSpace();
    beginValue(0, 0);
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
      if (spans_.values_[open_.back().value].kind == SourceSpans::Kind::Object) {
        const std::size_t keyBegin = at_;
        if (at_ >= text_.size() || text_[at_] != '"') refuse("a key is not a string");
        at_ = stringEnd(at_);
        const std::size_t keyEnd = at_;
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != ':') refuse("a key has no value");
        ++at_;
        skipSpace();
        beginValue(keyBegin, keyEnd);
      } else {
        beginValue(0, 0);
      }
    }
    return std::move(spans_);
  }

 private:
  struct Open {
    std::uint32_t value;
    std::size_t firstPending;
  };

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // The offset after the closing quote of the string starting at start.
  std::size_t stringEnd(std::size_t start) const {
    std::size_t at = start + 1;
    while (true) {
      at = text_.find_first_of("\"\\", at);
      if (at == std::string_view::npos) refuse("a string does not end");
      if (text_[at] == '"') return at + 1;
      at += 2;
    }
  }

  void beginValue(std::size_t keyBegin, std::size_t keyEnd) {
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
      open_.push_back({index, pending_.size()});
      ++at_;
      return;
    }
    if (first == '"') {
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
  std::size_t at_ = 0;
  SourceSpans spans_;
  std::vector<Open> open_;
  std::vector<SourceSpans::Entry> pending_;
};

// Builds the spans from the events of the YAML reader's own parser, so that every value
// ends where the reader saw it end.
class YamlSpanBuilder {
 public:
  explicit YamlSpanBuilder(std::string_view text) : text_(text) {}

  SourceSpans build() {
    if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) refuse("the text is too long");
    indexLines();
    yaml::YAMLReader::Impl parser;
    std::istringstream input{std::string(text_)};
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
  struct Open {
    std::uint32_t value;
    std::size_t firstPending;
    bool mapping;
    bool keyTaken = false;
    std::uint32_t keyBegin = 0;
    std::uint32_t keyEnd = 0;
  };

  void handle(const yaml::Event& event) {
    switch (event.type) {
      case yaml::EventType::Scalar:
      case yaml::EventType::Alias: {
        std::uint32_t begin = offsetOf(event.startMark);
        std::uint32_t end = offsetOf(event.endMark);
        // A block scalar's token reaches over the line breaks that follow its text.
        while (end > begin && (text_[end - 1] == '\n' || text_[end - 1] == '\r' || text_[end - 1] == ' ')) --end;
        if (takeKey(begin, end)) return;
        const std::uint32_t index = addValue(begin, event.type == yaml::EventType::Alias ? SourceSpans::Kind::Alias
                                                                                         : SourceSpans::Kind::Scalar);
        spans_.values_[index].end = end;
        return;
      }
      case yaml::EventType::SequenceStart:
      case yaml::EventType::MappingStart: {
        const bool mapping = event.type == yaml::EventType::MappingStart;
        if (!open_.empty() && open_.back().mapping && !open_.back().keyTaken) refuse("a key is a collection");
        const std::uint32_t index =
            addValue(offsetOf(event.startMark), mapping ? SourceSpans::Kind::Object : SourceSpans::Kind::Array);
        const bool flow = mapping ? event.mappingStyle == yaml::MappingStyle::Flow
                                  : event.sequenceStyle == yaml::SequenceStyle::Flow;
        spans_.values_[index].flow = flow;
        open_.push_back({index, pending_.size(), mapping});
        return;
      }
      case yaml::EventType::SequenceEnd:
      case yaml::EventType::MappingEnd: {
        const Open closing = open_.back();
        open_.pop_back();
        SourceSpans::Value& value = spans_.values_[closing.value];
        value.firstEntry = static_cast<std::uint32_t>(spans_.entries_.size());
        value.entryCount = static_cast<std::uint32_t>(pending_.size() - closing.firstPending);
        // A block collection ends with its last entry; its end event stands where the next
        // text begins.
        if (value.flow) value.end = offsetOf(event.endMark);
        else value.end = value.entryCount == 0 ? value.begin : spans_.values_[pending_.back().value].end;
        spans_.entries_.insert(spans_.entries_.end(),
                               pending_.begin() + static_cast<std::ptrdiff_t>(closing.firstPending), pending_.end());
        pending_.resize(closing.firstPending);
        return;
      }
      case yaml::EventType::DocumentStart:
        if (!spans_.values_.empty()) refuse("the text holds more than one document");
        return;
      default: return;
    }
  }

  // Takes the scalar as the key of the mapping being read, when it expects one.
  bool takeKey(std::uint32_t begin, std::uint32_t end) {
    if (open_.empty() || !open_.back().mapping || open_.back().keyTaken) return false;
    open_.back().keyTaken = true;
    open_.back().keyBegin = begin;
    open_.back().keyEnd = end;
    return true;
  }

  std::uint32_t addValue(std::uint32_t begin, SourceSpans::Kind kind) {
    const auto index = static_cast<std::uint32_t>(spans_.values_.size());
    SourceSpans::Value& value = spans_.values_.emplace_back();
    value.begin = begin;
    value.end = begin;
    value.kind = kind;
    if (!open_.empty()) {
      Open& parent = open_.back();
      pending_.push_back({parent.keyBegin, parent.keyEnd, index});
      parent.keyTaken = false;
      parent.keyBegin = parent.keyEnd = 0;
    }
    return index;
  }

  // The byte offsets where lines begin, after the line breaks the YAML reader counts.
  void indexLines() {
    std::size_t at = text_.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    lineStarts_.push_back(static_cast<std::uint32_t>(at));
    while (at < text_.size()) {
      const auto byte = static_cast<unsigned char>(text_[at]);
      std::size_t breakLength = 0;
      if (byte == '\n') breakLength = 1;
      else if (byte == '\r') breakLength = at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1;
      else if (byte == 0xC2 && at + 1 < text_.size() && static_cast<unsigned char>(text_[at + 1]) == 0x85) breakLength = 2;
      else if (byte == 0xE2 && text_.substr(at, 2) == "\xE2\x80" && at + 2 < text_.size() &&
               (static_cast<unsigned char>(text_[at + 2]) == 0xA8 || static_cast<unsigned char>(text_[at + 2]) == 0xA9)) {
        breakLength = 3;
      }
      if (breakLength == 0) {
        ++at;
        continue;
      }
      at += breakLength;
      lineStarts_.push_back(static_cast<std::uint32_t>(at));
    }
  }

  // The byte offset of a mark, its column counted in code points; the walk along a line
  // goes on from the last mark of the same line, as marks mostly come in text order.
  std::uint32_t offsetOf(const yaml::YMark& mark) {
    if (mark.line >= lineStarts_.size()) return static_cast<std::uint32_t>(text_.size());
    std::size_t at = lineStarts_[mark.line];
    std::uint64_t column = 0;
    if (lastLine_ == mark.line && lastColumn_ <= mark.column) {
      at = lastOffset_;
      column = lastColumn_;
    }
    for (; column < mark.column && at < text_.size(); ++column) {
      do ++at;
      while (at < text_.size() && isUtf8Continuation(text_[at]));
    }
    lastLine_ = mark.line;
    lastColumn_ = column;
    lastOffset_ = at;
    return static_cast<std::uint32_t>(at);
  }

  std::string_view text_;
  SourceSpans spans_;
  std::vector<Open> open_;
  std::vector<SourceSpans::Entry> pending_;
  std::vector<std::uint32_t> lineStarts_;
  std::uint64_t lastLine_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t lastColumn_ = 0;
  std::size_t lastOffset_ = 0;
};

SourceSpans SourceSpans::of(std::string_view text, FileFormat format) {
  if (format == FileFormat::JSON) return JsonSpanScanner(text).scan();
  return YamlSpanBuilder(text).build();
}

}  // namespace zarvane::jv
