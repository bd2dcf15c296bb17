/*
 * Assembles a JVDoc from parser events. Finished values go through attach, which sets the root or
 * appends to openElements_ or openMembers_; these lists are shared by the open collections, and
 * endCollection gives each collection the tail that begins at its firstChild. In a mapping,
 * keyPending alternates between key and value, so a scalar or alias is first offered to takeKey.
 * Anchors keep a copy or a text for later aliases, and the values so copied are counted against
 * those written out.
 */
#include "jv/src/yaml_document_builder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "jv/src/yaml_plain_scalar.h"
#include "jv/src/yaml_reader.h"
#include "number/src/number.h"

namespace zarvane::jv::yaml {
namespace {

constexpr const char* coreStringTag = "tag:yaml.org,2002:str";

}  // namespace

Pos positionOf(YMark mark) { return Pos::fromZeroBased(mark.line, mark.column); }

void YAMLDocumentBuilder::handle(Event& event) {
  switch (event.type) {
    case EventType::DocumentStart:
      startDocument(event);
      break;
    case EventType::DocumentEnd:
      endDocument();
      break;
    case EventType::Scalar:
      scalar(event);
      break;
    case EventType::Alias:
      alias(event);
      break;
    case EventType::SequenceStart:
    case EventType::MappingStart:
      startCollection(event, event.type == EventType::MappingStart);
      break;
    case EventType::SequenceEnd:
    case EventType::MappingEnd:
      endCollection();
      break;
    case EventType::None:
    case EventType::StreamStart:
    case EventType::StreamEnd:
      break;
  }
}

void YAMLDocumentBuilder::startDocument(const Event& event) {
  // Keeping one document of several would lose the others when the result is written back.
  if (result_) fail("the stream holds more than one YAML document", positionOf(event.startMark));
  document_ = std::make_unique<JVDoc>();
  stack_.clear();
  openElements_.clear();
  openMembers_.clear();
  openKeyPositions_.clear();
  anchors_.clear();
  ownValues_ = 0;
  copiedValues_ = 0;
}

void YAMLDocumentBuilder::endDocument() {
  // A set result_ is also what makes startDocument refuse a further document.
  result_ = std::move(document_);
  anchors_.clear();
}

bool readsAsString(const Event& scalar) {
  return scalar.quotedImplicit || scalar.tag == "!" || scalar.tag == coreStringTag;
}

bool readsAsMergeKey(const Event& scalar) {
  return scalar.style == ScalarStyle::Plain && scalar.tag.empty() && isMergeKey(scalar.value);
}

JV typedScalar(std::string text, bool isString) {
  if (!isString) {
    switch (classifyPlainScalar(text)) {
      case PlainScalarKind::Null:
        return JV(nullptr);
      case PlainScalarKind::Boolean:
        // The classifier has already answered Boolean, so plainBoolean is dereferenced without a
        // test.
        return JV(*plainBoolean(text));
      case PlainScalarKind::Number:
        if (auto number = number::Number::parseCoreFloat(text)) return JV(*number);
        // Only a number past the readers' limit fails.
        throw NumberPastReadLimit();
      case PlainScalarKind::String:
        break;
    }
  }
  return JV(std::move(text));
}

// With no open collection, or in a sequence, a scalar is a value. In a mapping it is a key until
// takeKey sets keyPending, and attach clears that flag once the value is in.
bool YAMLDocumentBuilder::expectsKey() const {
  return !stack_.empty() && stack_.back().node->type() == JV::Type::Object && !stack_.back().keyPending;
}

void YAMLDocumentBuilder::takeKey(std::string key, bool isMergeKey, Pos at) {
  // exchange sets merged and returns its former value, so the first "<<" passes and the second
  // fails. Ordinary keys stop at the left operand and leave the flag alone.
  NodeData& top = stack_.back();
  // A second merge key is a key repeated, and readers disagree on which of the two wins.
  if (isMergeKey && std::exchange(top.merged, true)) fail("duplicate key '<<'", at);
  top.key = std::move(key);
  top.keyPos = at;
  top.keyPending = true;
  top.mergePending = isMergeKey;
}

void YAMLDocumentBuilder::scalar(Event& event) {
  const bool isString = readsAsString(event);
  // The anchor copies the text before it is moved out below. A name anchored again replaces the
  // earlier entry, so an alias gets the latest one.
  if (!event.anchor.empty()) anchors_[event.anchor] = Anchor{nullptr, event.value, isString, 0, true};
  if (expectsKey()) {
    // Decided before the call, since the arguments may be evaluated in any order and the text must
    // still be in the event when it is tested.
    const bool merges = readsAsMergeKey(event);
    takeKey(std::move(event.value), merges, positionOf(event.startMark));
    return;
  }
  ++ownValues_;
  const Pos at = positionOf(event.startMark);
  std::unique_ptr<JV> node;
  try {
    node = std::make_unique<JV>(typedScalar(std::move(event.value), isString));
  } catch (const NumberPastReadLimit& error) {
    fail(error.what(), at);
  }
  node->pos = at;
  attach(std::move(node), 0);
}

void YAMLDocumentBuilder::alias(const Event& event) {
  const Pos at = positionOf(event.startMark);
  // The alias is written in the text, so it counts among the values the copies are measured by.
  ++ownValues_;
  const auto found = anchors_.find(event.anchor);
  if (found == anchors_.end()) fail("found undefined alias '" + event.anchor + "'", at);
  const Anchor& anchor = found->second;
  if (!anchor.complete) fail("the alias '" + event.anchor + "' stands inside the collection it names", at);
  if (expectsKey()) {
    if (anchor.collection) fail("a collection as a mapping key is not supported", at);
    // A key given by an alias is an ordinary key, even when its text is "<<".
    takeKey(anchor.text, false, at);
    return;
  }
  // The copy adds all its levels below the open collections: with 3 open and an anchored
  // collection of height 2, the deepest level is 5. A scalar has height 0.
  if (stack_.size() + static_cast<std::size_t>(anchor.height) > maxNestingDepth) fail(nestingLimitMessage, at);
  std::unique_ptr<JV> node;
  if (anchor.collection) {
    node = copy(*anchor.collection, at);
  } else {
    countCopy(at);
    node = std::make_unique<JV>(typedScalar(anchor.text, anchor.isString));
  }
  // The top node takes the place of the alias, while nodes below it keep the positions that copy
  // took from the anchored text.
  node->pos = at;
  attach(std::move(node), anchor.height);
}

void YAMLDocumentBuilder::startCollection(Event& event, bool mapping) {
  const Pos at = positionOf(event.startMark);
  if (expectsKey()) fail("a collection as a mapping key is not supported", at);
  // The parser's own check can be early or late by the brackets the scanner read ahead.
  if (stack_.size() + 1 > maxNestingDepth) fail(nestingLimitMessage, at);
  ++ownValues_;
  auto node = mapping ? std::make_unique<JV>(JV::Object) : std::make_unique<JV>(JV::Array);
  node->pos = at;
  // The incomplete entry lets alias recognise a collection that refers to itself. It also hides an
  // earlier anchor of the same name from the moment the new collection starts.
  if (!event.anchor.empty()) {
    Anchor pending;
    pending.complete = false;
    anchors_[event.anchor] = std::move(pending);
  }
  // Children of this collection will start here. If an outer sequence already has 2 elements in
  // openElements_, an inner one gets firstChild 2 and leaves those two alone at its end.
  const std::size_t firstChild = mapping ? openMembers_.size() : openElements_.size();
  NodeData data;
  data.node = std::move(node);
  data.firstChild = firstChild;
  data.anchor = std::move(event.anchor);
  stack_.push_back(std::move(data));
}

// The collection leaves the stack first, because attach takes the top of the stack as the parent.
void YAMLDocumentBuilder::endCollection() {
  NodeData data = std::move(stack_.back());
  stack_.pop_back();
  if (data.node->type() == JV::Type::Object) {
    // YAML allows a key once per mapping: a second value would silently replace the first.
    if (const auto repeat = data.node->takeReadMembers(openMembers_, data.firstChild)) {
      fail("duplicate key '" + openMembers_[*repeat].first + "'", openKeyPositions_[*repeat]);
    }
    // Cut back to the same length as openMembers_, so that both lists keep matching indices for
    // the enclosing mapping.
    openKeyPositions_.resize(data.firstChild);
  } else {
    data.node->takeReadElements(openElements_, data.firstChild);
  }
  if (!data.anchor.empty()) {
    // Aliases copy from a copy of their own, which nothing else can change or release.
    const Pos at = data.node->pos;
    // Made before attach moves the node away. This copy counts against the alias allowance too,
    // even if no alias follows.
    anchors_[data.anchor] = Anchor{copy(*data.node, at), std::string(), false, data.height, true};
  }
  attach(std::move(data.node), data.height);
}

void YAMLDocumentBuilder::attach(std::unique_ptr<JV> node, std::int32_t height) {
  if (stack_.empty()) {
    document_->setRoot(std::move(node));
    return;
  }
  NodeData& top = stack_.back();
  // In [[1]] the scalar has height 0 and leaves the inner sequence at 1; the inner sequence then
  // raises the outer one to 2.
  top.height = std::max(top.height, height + 1);
  if (top.node->type() == JV::Type::Array) {
    openElements_.push_back(std::move(node));
    return;
  }
  if (top.mergePending) {
    merge(top, *node, node->pos);
  } else if (!takeMergedPlace(top, node)) {
    openMembers_.emplace_back(top.key, std::move(node));
    openKeyPositions_.push_back(top.keyPos);
  }
  top.keyPending = false;
  top.mergePending = false;
}

// The written value replaces the merged one in its slot, so the key keeps its place in the order.
// Its index then leaves mergedMembers: if "<<" gave x, a first written x replaces it, and a second
// is appended and reported by endCollection as a duplicate.
bool YAMLDocumentBuilder::takeMergedPlace(NodeData& top, std::unique_ptr<JV>& node) {
  auto& merged = top.mergedMembers;
  const auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](std::size_t index) { return openMembers_[index].first == top.key; });
  if (found == merged.end()) return false;
  openMembers_[*found].second = std::move(node);
  openKeyPositions_[*found] = top.keyPos;
  merged.erase(found);
  return true;
}

void YAMLDocumentBuilder::merge(NodeData& target, const JV& source, Pos at) {
  // Keys written in the mapping win over merged ones: an earlier one is kept here, a later
  // one takes the merged value's place (takeMergedPlace). Of several merged mappings the
  // first that has a key gives it.
  auto present = [&](std::string_view key) {
    return std::any_of(openMembers_.begin() + static_cast<std::ptrdiff_t>(target.firstChild), openMembers_.end(),
                       [&](const JVObject::Member& member) { return member.first == key; });
  };
  auto mergeMapping = [&](const JV& mapping) {
    if (mapping.type() != JV::Type::Object) {
      fail("the merge key '<<' takes a mapping or a sequence of mappings", at);
    }
    for (std::string_view key : document_->propOrder(mapping)) {
      const JV* value = mapping.property(key);
      if (value == nullptr || present(key)) continue;
      // The copied value keeps its own source position; the key is placed at the merge value,
      // where a later error about it would point.
      openMembers_.emplace_back(key, copy(*value, at));
      openKeyPositions_.push_back(at);
      // An index is kept because openMembers_ may reallocate as it grows.
      target.mergedMembers.push_back(openMembers_.size() - 1);
    }
  };
  if (source.type() == JV::Type::Array) {
    for (const auto& element : source.array()) mergeMapping(*element);
  } else {
    mergeMapping(source);
  }
}

// The limit is taken from the values written so far: after 50 of them it is 10 * 50 + 100000 =
// 100500, and copy number 100501 fails.
void YAMLDocumentBuilder::countCopy(Pos at) {
  if (++copiedValues_ > 10 * ownValues_ + aliasValueAllowance) {
    fail("aliases expand to more than " + std::to_string(10 * ownValues_ + aliasValueAllowance) + " values", at);
  }
}

// Counting comes before the node is built and before its children are visited, so aliases that
// multiply one another stop at the limit instead of first filling memory.
std::unique_ptr<JV> YAMLDocumentBuilder::copy(const JV& source, Pos at) {
  countCopy(at);
  std::unique_ptr<JV> node;
  switch (source.type()) {
    case JV::Type::Array:
      node = std::make_unique<JV>(JV::Array);
      for (const auto& element : source.array()) node->add(copy(*element, at));
      break;
    case JV::Type::Object:
      node = std::make_unique<JV>(JV::Object);
      for (std::string_view key : document_->propOrder(source)) {
        if (const JV* value = source.property(key)) node->setProperty(key, copy(*value, at));
      }
      // setProperty alone does not record an order here, and a later copy or merge of this node
      // asks propOrder for it.
      document_->recordMemberOrder(*node);
      break;
    default:
      node = source.clone();
      break;
  }
  node->pos = source.pos;
  return node;
}

void YAMLDocumentBuilder::fail(const std::string& reason, Pos at) const { throw YAMLReaderError(reason, at); }

}  // namespace zarvane::jv::yaml
