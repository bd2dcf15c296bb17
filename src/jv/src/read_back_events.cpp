#include "jv/src/read_back_events.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jv/src/json_reader.h"
#include "jv/src/jv.h"
#include "jv/src/written_tree.h"
#include "jv/src/yaml_document_builder.h"
#include "jv/src/yaml_reader_impl.h"
#include "number/src/number.h"

namespace zarvane::jv {
namespace {

using Written = WrittenTree::Node;

// The value meant at a place: a collection the writer built, or a value it took as read or
// wrote as a scalar.
struct Meant {
  const Written* built = nullptr;
  const JV* value = nullptr;

  bool is(JV::Type type) const {
    if (!built) return value->type() == type;
    return built->kind == (type == JV::Type::Object ? WrittenTree::Kind::Object : WrittenTree::Kind::Array);
  }
  std::size_t size() const {
    if (built) return built->children.size();
    return value->type() == JV::Type::Object ? value->object().membersAsAdded().size() : value->size();
  }
};

// The written value walked in step with what a reader reads, in the meaning its document
// builder gives it: each open collection keeps the value meant for it and its next entry.
// Each step tells whether the text still reads as meant. Values read are made on the
// caller's stack: one made and freed alone would have its thread's pool map and unmap a
// block each time.
class WrittenWalk {
 public:
  explicit WrittenWalk(const WrittenTree& written) : written_(written) {}

  bool expectsKey() const { return !open_.empty() && open_.back().object && !open_.back().keyRead; }
  std::size_t depth() const { return open_.size(); }
  bool done() const { return rootRead_ && open_.empty(); }

  bool key(std::string_view key) {
    if (!expectsKey()) return false;
    Open& top = open_.back();
    if (top.next >= top.count || keyAt(top.meant, top.next) != key) return false;
    top.keyRead = true;
    return true;
  }

  bool scalar(const JV& read) {
    const std::optional<Meant> meant = nextMeant();
    if (!meant || meant->built || read.type() != meant->value->type()) return false;
    if (read.type() != JV::Type::Null && !meant->value->equal(read)) return false;
    return placed();
  }

  bool start(bool object) {
    const std::optional<Meant> meant = nextMeant();
    if (!meant || !meant->is(object ? JV::Type::Object : JV::Type::Array)) return false;
    // A key the text repeats is refused by the readers: a built object's keys must differ
    // for it to read as meant (a value's own keys do).
    if (object && meant->built && !distinct(meant->built->keys)) return false;
    open_.push_back(Open{*meant, meant->size(), 0, object, false});
    return true;
  }

  bool end() {
    if (open_.empty() || open_.back().next != open_.back().count || open_.back().keyRead) return false;
    open_.pop_back();
    return placed();
  }

 private:
  struct Open {
    Meant meant;
    std::size_t count = 0;
    std::size_t next = 0;
    bool object = false;
    // An object's key was read and matched; its value comes next.
    bool keyRead = false;
  };

  Meant meantOf(const Written& node) const {
    const bool collection = node.kind == WrittenTree::Kind::Array || node.kind == WrittenTree::Kind::Object;
    return collection ? Meant{&node, nullptr} : Meant{nullptr, node.value};
  }

  std::string_view keyAt(const Meant& meant, std::size_t index) const {
    if (meant.built) return meant.built->keys[index];
    return meant.value->object().membersAsAdded()[index].first;
  }

  Meant entryAt(const Meant& meant, std::size_t index) const {
    if (meant.built) return meantOf(written_.node(meant.built->children[index]));
    if (meant.value->type() == JV::Type::Object) {
      return Meant{nullptr, meant.value->object().membersAsAdded()[index].second.get()};
    }
    return Meant{nullptr, &*meant.value->array()[index]};
  }

  // The value meant where the next value is read; none past the end of a collection.
  std::optional<Meant> nextMeant() const {
    if (open_.empty()) return rootRead_ ? std::nullopt : std::optional<Meant>(meantOf(written_.root()));
    const Open& top = open_.back();
    if ((top.object && !top.keyRead) || top.next >= top.count) return std::nullopt;
    return entryAt(top.meant, top.next);
  }

  // A value was read whole at the next place.
  bool placed() {
    if (open_.empty()) {
      rootRead_ = true;
    } else {
      ++open_.back().next;
      open_.back().keyRead = false;
    }
    return true;
  }

  static bool distinct(const std::vector<std::string>& keys) {
    std::vector<std::string_view> sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  }

  const WrittenTree& written_;
  std::vector<Open> open_;
  bool rootRead_ = false;
};

// The JSON reader's values as its document handler makes them, walked instead of kept.
class JsonWalkHandler final : public Handler {
 public:
  explicit JsonWalkHandler(WrittenWalk& walk) : walk_(walk) {}

  bool handleString(std::string_view text, const Pos&) override { return walk_.scalar(JV(text)); }
  bool handleNumber(std::string_view text, const Pos&) override {
    return walk_.scalar(JV(number::Number(text.data(), text.size())));
  }
  bool handleStartMap(const Pos&) override { return walk_.start(true); }
  bool handleMapKey(std::string_view key, const Pos&) override { return walk_.key(key); }
  bool handleEndMap(const Pos&) override { return walk_.end(); }
  bool handleStartArray(const Pos&) override { return walk_.start(false); }
  bool handleEndArray(const Pos&) override { return walk_.end(); }
  bool handleBoolean(bool value, const Pos&) override { return walk_.scalar(JV(value)); }
  bool handleNull(const Pos&) override { return walk_.scalar(JV(nullptr)); }

 private:
  WrittenWalk& walk_;
};

}  // namespace

bool yamlReadsAsWritten(std::istream& text, const WrittenTree& written) {
  WrittenWalk walk(written);
  yaml::YAMLReader::Impl parser;
  parser.readHandlerData = &text;
  bool documentRead = false;
  // Anchors, aliases and merge keys are left to the whole reading, as are the refusals of
  // its document builder: a second document, a collection as a key, too deep a nesting.
  while (parser.nextEvent()) {
    yaml::Event& event = parser.event;
    switch (event.type) {
      case yaml::EventType::StreamStart:
      case yaml::EventType::DocumentEnd: break;
      case yaml::EventType::DocumentStart:
        if (std::exchange(documentRead, true)) return false;
        break;
      case yaml::EventType::Scalar: {
        if (!event.anchor.empty()) return false;
        if (walk.expectsKey()) {
          if (yaml::readsAsMergeKey(event) || !walk.key(event.value)) return false;
          break;
        }
        const bool isString = yaml::readsAsString(event);
        if (!walk.scalar(yaml::typedScalar(std::move(event.value), isString))) return false;
        break;
      }
      case yaml::EventType::SequenceStart:
      case yaml::EventType::MappingStart:
        if (!event.anchor.empty() || walk.expectsKey() || walk.depth() + 1 > maxNestingDepth) return false;
        if (!walk.start(event.type == yaml::EventType::MappingStart)) return false;
        break;
      case yaml::EventType::SequenceEnd:
      case yaml::EventType::MappingEnd:
        if (!walk.end()) return false;
        break;
      case yaml::EventType::StreamEnd: return walk.done();
      case yaml::EventType::Alias:
      case yaml::EventType::None: return false;
    }
  }
  return false;
}

bool jsonReadsAsWritten(std::string_view text, const WrittenTree& written) {
  WrittenWalk walk(written);
  JsonWalkHandler handler(walk);
  try {
    JSONReader reader(handler);
    reader.read(text);
  } catch (const std::exception&) {
    return false;
  }
  return walk.done();
}

}  // namespace zarvane::jv
