/*
 * Ties nodes to their parents and references to their targets, and records changes to both. What
 * few nodes need sits in an extra block that extras makes on first use; link_ then leads to the
 * block, which keeps the parent. A Reference enters its target's list when made or repointed and
 * leaves it when repointed or destroyed, while a dying target nulls target_ in the references
 * still listed. Changes to references also bump the counters that tell cached answers they are
 * stale.
 */
#include "openapi/src/node.h"

#include <algorithm>
#include <utility>

#include "jv/src/jv.h"
#include "openapi/src/lazy_block.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

// Reference targets far outnumber nodes with extensions or reference texts, so those have
// blocks of their own.
struct Node::Extras : ModelMemory, ExtrasHead {
  References references;
  BlockSet<Extensions, ReferenceTexts> blocks;
};

namespace {

std::uint64_t generation = 1;
std::uint64_t parameterEntriesChanges = 1;
std::uint32_t nodesMade = 0;

// Gives the entry of that name or, failing that, the place where it would keep the order, so
// callers must still compare the name.
auto findExtension(Extensions& extensions, std::string_view name) {
  return std::lower_bound(extensions.begin(), extensions.end(), name,
                          [](const auto& entry, std::string_view key) { return entry.first < key; });
}

}  // namespace

References::~References() { freeMany(); }

// The capacity tells which union member is live: at 1 the pointer is held in place and there is
// nothing to free.
void References::freeMany() {
  if (capacity_ > 1) {
    freePooled(many_, capacity_ * sizeof(Reference*));
  }
}

void References::push_back(Reference* reference) {
  if (size_ == capacity_) {
    // The capacity goes 1, 2, 4 and so on. The old pointers are copied and the old array freed
    // before many_ is set, because many_ shares its storage with one_, and before the capacity
    // doubles, because freeMany reads it.
    auto** grown = static_cast<Reference**>(allocatePooled(2 * std::size_t{capacity_} * sizeof(Reference*)));
    std::copy(begin(), end(), grown);
    freeMany();
    many_ = grown;
    capacity_ *= 2;
  }
  data()[size_++] = reference;
}

void References::removeAt(std::size_t index) {
  Reference** held = data();
  held[index] = held[--size_];
}

std::uint64_t modelGeneration() { return generation; }

void noteModelChange() { ++generation; }

std::uint64_t parameterEntriesGeneration() { return parameterEntriesChanges; }

void noteParameterEntryChange() { ++parameterEntriesChanges; }

Node::Node(Node* parent, NodeType type)
    : link_(reinterpret_cast<std::uintptr_t>(parent)), type_(type), creation_(nodesMade++) {
  // A node made outside reading is new to its document, and so is a change of its parent.
  if (readersBuilding_ == 0) markChanged();
}

void Node::markChanged() {
  for (Node* node = this; node != nullptr && node->changed_ == 0; node = node->parent()) node->changed_ = 1;
}

Node::~Node() {
  // Owning the block here frees it on return, after the loop. The loop may walk the list directly
  // because removeNode only clears the reference's target and does not take it off the list.
  std::unique_ptr<Extras> held(extrasBlock());
  if (!held) {
    return;
  }
  for (Reference* reference : held->references) {
    reference->removeNode(this);
  }
}

Node* Node::root() {
  Node* node = this;
  while (Node* above = node->parent()) {
    node = above;
  }
  return node;
}

const Node* Node::root() const { return const_cast<Node*>(this)->root(); }

Node::Extras* Node::extrasBlock() const {
  // The cast back goes through ExtrasHead, the type whose address extras stored, since that base
  // need not start where Extras does.
  return (link_ & extrasMark) != 0 ? static_cast<Extras*>(reinterpret_cast<ExtrasHead*>(link_ - extrasMark))
                                   : nullptr;
}

template <typename Block>
Block* Node::findExtra() const {
  Extras* held = extrasBlock();
  return held ? held->blocks.find<Block>() : nullptr;
}

Extensions* Node::extensionsBlock() const { return extensionsMade_ ? findExtra<Extensions>() : nullptr; }

Node::Extras& Node::extras() {
  if (Extras* held = extrasBlock()) {
    return *held;
  }
  auto* made = new Extras;
  // The parent must be copied before link_ is overwritten, as parent() reads it from link_.
  made->parent = parent();
  link_ = reinterpret_cast<std::uintptr_t>(static_cast<ExtrasHead*>(made)) | extrasMark;
  return *made;
}

const Extensions& Node::extensions() const {
  static const Extensions none;
  const Extensions* held = extensionsBlock();
  return held ? *held : none;
}

const jv::JV* Node::extension(std::string_view name) const {
  Extensions* extensions = extensionsBlock();
  if (extensions == nullptr) {
    return nullptr;
  }
  auto found = findExtension(*extensions, name);
  return found != extensions->end() && found->first == name ? found->second.get() : nullptr;
}

jv::JV* Node::extension(std::string_view name) {
  const jv::JV* held = std::as_const(*this).extension(name);
  // Handing out a mutable value counts as a change, but a name that is not found marks nothing.
  if (held != nullptr) touch();
  return const_cast<jv::JV*>(held);
}

bool Node::hasExtension(std::string_view name) const { return extension(name) != nullptr; }

jv::JV* Node::addExtension(std::string_view name) {
  touch();
  if (jv::JV* present = extension(name)) {
    return present;
  }
  return setExtension(name, std::make_unique<jv::JV>());
}

void Node::setExtension(std::string_view name, const jv::JV* value) { touch(); setExtension(name, value->clone()); }

// Replacing a value destroys the old one, so pointers to it end here. Inserting moves only the
// owning pointers, so values handed out for other names stay where they are.
jv::JV* Node::setExtension(std::string_view name, std::unique_ptr<jv::JV> value) {
  touch();
  Extensions& extensions = extras().blocks.make<Extensions>();
  extensionsMade_ = 1;
  auto found = findExtension(extensions, name);
  if (found != extensions.end() && found->first == name) {
    found->second = std::move(value);
    return found->second.get();
  }
  return extensions.emplace(found, std::string(name), std::move(value))->second.get();
}

void Node::removeExtension(std::string_view name) {
  touch();
  Extensions* extensions = extensionsBlock();
  if (extensions == nullptr) {
    return;
  }
  auto found = findExtension(*extensions, name);
  if (found != extensions->end() && found->first == name) {
    extensions->erase(found);
  }
}

void Node::clearExtensions() {
  touch();
  if (Extensions* extensions = extensionsBlock()) {
    extensions->clear();
  }
}

const References& Node::references() const {
  static const References none{};
  const Extras* held = extrasBlock();
  return held ? held->references : none;
}

std::unique_ptr<Reference> Node::addReference(Node* parent) { return std::make_unique<Reference>(parent, this); }

void Node::clearReferences() {
  if (Extras* held = extrasBlock()) {
    held->references.clear();
  }
}

void Node::enterReference(Reference* reference) {
  References& references = extras().references;
  // The size before the push is the new reference's index: the fourth one gets slot 3. Indexes
  // from unknownSlot up are all stored as unknownSlot.
  reference->referenceSlot_ = static_cast<std::uint32_t>(std::min<std::size_t>(references.size(), unknownSlot));
  references.push_back(reference);
}

void Node::leaveReference(Reference* reference) {
  Extras* held = extrasBlock();
  if (held == nullptr) {
    return;
  }
  References& references = held->references;
  std::size_t slot = reference->referenceSlot_;
  // Only references at or past unknownSlot store that value, so the search can start there.
  // Finding nothing gives the list's size, which the next check turns away.
  if (slot == unknownSlot && references.size() > unknownSlot) {
    slot = static_cast<std::size_t>(std::find(references.begin() + unknownSlot, references.end(), reference) -
                                    references.begin());
  }
  // After clearReferences the reference may no longer be listed.
  if (slot >= references.size() || references[slot] != reference) {
    return;
  }
  references.removeAt(slot);
  // The last reference has moved into the gap and must learn its new place. With A, B, C at 0, 1,
  // 2, removing A puts C at 0 and sets its slot to 0; removing C leaves the size at 2, so nothing
  // needs correcting.
  if (slot < references.size()) {
    references[slot]->referenceSlot_ = static_cast<std::uint32_t>(std::min<std::size_t>(slot, unknownSlot));
  }
}

const ReferenceTexts* Node::referenceTexts() const {
  return findExtra<ReferenceTexts>();
}

ReferenceTexts& Node::makeReferenceTexts() { return extras().blocks.make<ReferenceTexts>(); }

const std::optional<std::string>& Node::referenceSummary() const {
  const ReferenceTexts* texts = referenceTexts();
  return texts ? texts->summary : absentBlock<ReferenceTexts>.summary;
}

const std::optional<std::string>& Node::referenceDescription() const {
  const ReferenceTexts* texts = referenceTexts();
  return texts ? texts->description : absentBlock<ReferenceTexts>.description;
}

void Node::setReferenceSummary(std::string text) { touch(); makeReferenceTexts().summary = std::move(text); }

void Node::setReferenceDescription(std::string text) { touch(); makeReferenceTexts().description = std::move(text); }

void Node::handleEvent(NodeEvent&) {}

void Node::dispatchEvent(NodeEvent& event) {
  // The parent is read after the handler returns, so a handler must not destroy the node it runs
  // on.
  for (Node* node = this; node; node = node->parent()) {
    node->handleEvent(event);
  }
}

// The target must not be null here, though setNode accepts null to leave the reference without
// one.
Reference::Reference(Node* parent, Node* target) : Node(parent, NodeType::Reference), target_(target) {
  target_->enterReference(this);
  noteModelChange();
}

Reference::~Reference() {
  noteModelChange();
  if (target_) {
    target_->leaveReference(this);
  }
}

void Reference::noteTargetChange() const {
  // Only operations and path items list parameters; an operation's other references (its
  // request body, its callbacks) cost no more than an index made again.
  const Node* owner = parent();
  if (owner && (owner->nodeType() == NodeType::Operation || owner->nodeType() == NodeType::PathItem)) {
    noteParameterEntryChange();
  }
}

std::unique_ptr<Reference> Reference::addReference(Node* parent) {
  if (!target_) {
    throw std::runtime_error("Reference has no target");
  }
  // The new reference is made by the target, so it points there directly and not at this
  // reference.
  return target_->addReference(parent);
}

void Reference::setNode(Node* target) {
  if (target == target_) {
    return;
  }
  touch();
  noteModelChange();
  noteTargetChange();
  if (target_) {
    // Leaving comes before entering, because referenceSlot_ holds a single place and entering the
    // new target overwrites the one the old target needs.
    target_->leaveReference(this);
  }
  target_ = target;
  if (target_) {
    target_->enterReference(this);
  }
}

// Called by the target's destructor while it walks its list, so this must not call leaveReference.
// With target_ null, the reference's own destructor later leaves the dead node alone.
void Reference::removeNode(const Node*) {
  touch();
  noteModelChange();
  noteTargetChange();
  target_ = nullptr;
}

}  // namespace zarvane::openapi
