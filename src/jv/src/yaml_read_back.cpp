#include "jv/src/yaml_read_back.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/written_tree.h"
#include "jv/src/yaml_document_builder.h"
#include "jv/src/yaml_plain_scalar.h"
#include "jv/src/yaml_reader_impl.h"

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

// Matches the parser's events, in the meaning the document builder gives them, against the
// written value: each open collection keeps the value meant for it and its next entry.
class EventComparison {
 public:
  explicit EventComparison(const WrittenTree& written) : written_(written) {}

  bool agrees(std::istream& text) {
    yaml::YAMLReader::Impl parser;
    parser.readHandlerData = &text;
    bool documentRead = false;
    while (parser.nextEvent()) {
      yaml::Event& event = parser.event;
      switch (event.type) {
        case yaml::EventType::StreamStart:
        case yaml::EventType::DocumentEnd: break;
        case yaml::EventType::DocumentStart:
          if (documentRead) return false;
          documentRead = true;
          break;
        case yaml::EventType::Scalar:
          if (!event.anchor.empty() || !scalar(event)) return false;
          break;
        case yaml::EventType::SequenceStart:
        case yaml::EventType::MappingStart:
          if (!event.anchor.empty() || !start(event.type == yaml::EventType::MappingStart)) return false;
          break;
        case yaml::EventType::SequenceEnd:
        case yaml::EventType::MappingEnd:
          if (!end()) return false;
          break;
        case yaml::EventType::StreamEnd: return rootRead_ && open_.empty();
        case yaml::EventType::Alias:
        case yaml::EventType::None: return false;
      }
    }
    return false;
  }

 private:
  struct Open {
    Meant meant;
    std::size_t count = 0;
    std::size_t next = 0;
    bool mapping = false;
    // A mapping's key was read and matched; its value comes next.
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

  bool expectsKey() const { return !open_.empty() && open_.back().mapping && !open_.back().keyRead; }

  // The value meant where the next value is read.
  std::optional<Meant> nextMeant() const {
    if (open_.empty()) return rootRead_ ? std::nullopt : std::optional<Meant>(meantOf(written_.root()));
    const Open& top = open_.back();
    if (top.next >= top.count) return std::nullopt;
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

  bool scalar(yaml::Event& event) {
    if (expectsKey()) {
      if (event.style == yaml::ScalarStyle::Plain && event.tag.empty() && yaml::isMergeKey(event.value)) return false;
      Open& top = open_.back();
      if (top.next >= top.count || keyAt(top.meant, top.next) != event.value) return false;
      top.keyRead = true;
      return true;
    }
    const std::optional<Meant> meant = nextMeant();
    if (!meant || meant->built) return false;
    const bool isString = yaml::readsAsString(event);
    // On the stack: a value made and freed alone would have its thread's pool map and
    // unmap a block each time.
    const JV read = yaml::typedScalar(std::move(event.value), isString);
    if (read.type() != meant->value->type()) return false;
    if (read.type() != JV::Type::Null && !meant->value->equal(read)) return false;
    return placed();
  }

  bool start(bool mapping) {
    if (expectsKey() || open_.size() + 1 >= maxNestingDepth) return false;
    const std::optional<Meant> meant = nextMeant();
    if (!meant || !meant->is(mapping ? JV::Type::Object : JV::Type::Array)) return false;
    // A key the text repeats is refused by the reader: a built mapping's keys must differ
    // for it to read as meant (a value's own keys do).
    if (mapping && meant->built && !distinct(meant->built->keys)) return false;
    open_.push_back(Open{*meant, meant->size(), 0, mapping, false});
    return true;
  }

  bool end() {
    if (open_.empty() || open_.back().next != open_.back().count || open_.back().keyRead) return false;
    open_.pop_back();
    return placed();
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

}  // namespace

bool yamlReadsAsWritten(std::istream& text, const WrittenTree& written) {
  return EventComparison(written).agrees(text);
}

}  // namespace zarvane::jv
