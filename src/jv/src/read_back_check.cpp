#include "jv/src/read_back_check.h"

#include <fmt/format.h>

#include <exception>
#include <istream>
#include <memory>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/read_back_events.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {

namespace {

using Written = WrittenTree::Node;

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

  std::optional<std::string> difference(const JV& read) {
    if (matches(written_.root(), read)) return std::nullopt;
    std::string pointer;
    for (auto segment = path_.rbegin(); segment != path_.rend(); ++segment) appendPointerToken(pointer, *segment);
    return fmt::format("at {}, line {}, column {}: {}", pointer.empty() ? "the root" : pointer, at_.line, at_.column,
                       what_);
  }

 private:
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

  bool matches(const Written& now, const JV& read) {
    switch (now.kind) {
      case WrittenTree::Kind::AsRead:
      case WrittenTree::Kind::Scalar: return sameValue(*now.value, read);
      case WrittenTree::Kind::Array: {
        if (read.type() != JV::Type::Array) {
          return differs(read, fmt::format("{} where an array is meant", kindName(read.type())));
        }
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
          if (index >= members.size() || members[index].first != now.keys[index]) {
            return differs(index < members.size() ? *members[index].second : read,
                           fmt::format("the member \"{}\" is meant here", now.keys[index]));
          }
          if (!matches(written_.node(now.children[index]), *members[index].second)) {
            return differsWithin(now.keys[index]);
          }
        }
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
  std::vector<std::string> path_;
  Pos at_;
  std::string what_;
};

// An input stream over the pieces of a text, read where they lie: a large text that is
// mostly its old bytes is read back without being put together first.
class PiecesStreamBuffer : public std::streambuf {
 public:
  explicit PiecesStreamBuffer(std::span<const std::string_view> pieces) : pieces_(pieces) {}

 protected:
  int_type underflow() override {
    while (next_ < pieces_.size() && pieces_[next_].empty()) ++next_;
    if (next_ == pieces_.size()) return traits_type::eof();
    char* begin = const_cast<char*>(pieces_[next_].data());
    setg(begin, begin, begin + pieces_[next_++].size());
    return traits_type::to_int_type(*begin);
  }

 private:
  std::span<const std::string_view> pieces_;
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

}  // namespace

std::optional<std::string> readBackDifference(std::span<const std::string_view> pieces, FileFormat format,
                                              const WrittenTree& written) {
  // Read twice only when it does not read as meant, or its events cannot tell.
  std::unique_ptr<JVDoc> read;
  try {
    if (format == FileFormat::JSON) {
      // The JSON reader reads from one piece of text.
      const std::string text = joined(pieces);
      if (jsonReadsAsWritten(text, written)) return std::nullopt;
      read = readString(text, format);
    } else {
      PiecesStreamBuffer buffer(pieces);
      std::istream in(&buffer);
      if (yamlReadsAsWritten(in, written)) return std::nullopt;
      PiecesStreamBuffer again(pieces);
      std::istream inAgain(&again);
      read = readStream(inAgain, format);
    }
  } catch (const std::exception& error) {
    return std::string("it does not read: ") + error.what();
  }
  if (!read || !read->root()) return std::string("it holds no document");
  return ReadBackComparison(written).difference(*read->root());
}

}  // namespace zarvane::jv
