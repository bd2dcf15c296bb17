/*
 * Records changes to a tree of values beside it, keyed by the address of each value, and applies
 * them only while writing or resolving pointers; the tree itself is not modified. arrange and
 * replace fill two maps, which Writing, find and pointerTokens consult. followMovedTargets adds
 * replacements of its own, worked out from the arrangements made so far, so it belongs after the
 * other edits and before write. The values must outlive the use of the edits, since only their
 * addresses are held.
 */
#include "jv/src/source_edits.h"

#include <algorithm>
#include <unordered_set>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {

// One write: the values with an edit at or below them are walked entry by entry, every
// other one is taken whole. The walk goes no deeper than the readers nest collections.
class SourceEdits::Writing {
 public:
  Writing(const SourceEdits& edits, WrittenTree& written) : edits_(edits), written_(written) {
    const auto mark = [this](const JV* value) {
      // Stops at a value already marked, since its ancestors were marked with it; many edits under
      // one holder then climb the shared path once.
      for (; value != nullptr && edited_.insert(value).second; value = value->parent()) {
      }
    };
    for (const auto& [value, entries] : edits_.arranged_) mark(value);
    for (const auto& [value, replacement] : edits_.replaced_) mark(value);
  }

  void value(const JV& value) {
    // A replacement wins over an arrangement of the same value and is copied whole, so edits
    // recorded inside either of them are not written.
    if (const auto replaced = edits_.replaced_.find(&value); replaced != edits_.replaced_.end()) {
      written_.copy(*replaced->second);
      written_.standsFor(value);
      return;
    }
    if (!edited_.contains(&value)) {
      written_.copy(value);
      written_.standsFor(value);
      return;
    }
    // What gets here is a collection: it is arranged itself or holds an edited value further down.
    const bool object = value.type() == JV::Type::Object;
    if (object) written_.objectStart();
    else written_.arrayStart();
    written_.standsFor(value);
    for (const Entry& entry : edits_.entries(value)) {
      if (object) written_.key(entry.key);
      this->value(*entry.value);
    }
    if (object) written_.objectEnd();
    else written_.arrayEnd();
  }

 private:
  const SourceEdits& edits_;
  WrittenTree& written_;
  std::unordered_set<const JV*> edited_;
};

SourceEdits::SourceEdits() = default;
SourceEdits::~SourceEdits() = default;

std::vector<SourceEdits::Entry> SourceEdits::entries(const JV& collection) const {
  if (const auto arranged = arranged_.find(&collection); arranged != arranged_.end()) return arranged->second;
  std::vector<Entry> own;
  if (collection.type() == JV::Type::Object) {
    own.reserve(collection.object().size());
    for (const auto& member : collection.object().membersAsAdded()) own.push_back({member.first, member.second.get()});
  } else if (collection.type() == JV::Type::Array) {
    own.reserve(collection.array().size());
    for (const auto& element : collection.array()) own.push_back({{}, element.get()});
  }
  return own;
}

void SourceEdits::arrange(const JV& collection, std::vector<Entry> entries) {
  arranged_[&collection] = std::move(entries);
}

void SourceEdits::replace(const JV& value, const JV& replacement) { replaced_[&value] = &replacement; }

// The vector may move its unique_ptrs as it grows, but the values they own stay put, so the
// pointer remains good.
const JV* SourceEdits::keep(std::unique_ptr<JV> value) { return kept_.emplace_back(std::move(value)).get(); }

void SourceEdits::write(const JV& root, WrittenTree& written) const { Writing(*this, written).value(root); }

const JV* SourceEdits::find(const JV& root, std::span<const std::string> tokens) const {
  const JV* at = &root;
  for (const std::string& token : tokens) {
    // Only a value about to be stepped through gives way to its replacement; the last one reached
    // is returned as it is, so that followMovedTargets can compare it with a target by address.
    if (const auto replaced = replaced_.find(at); replaced != replaced_.end()) at = replaced->second;
    const auto arranged = arranged_.find(at);
    if (arranged == arranged_.end()) {
      at = pointerChild(*at, token);
    } else if (at->type() == JV::Type::Object) {
      const auto& entries = arranged->second;
      const auto entry =
          std::find_if(entries.begin(), entries.end(), [&token](const Entry& held) { return held.key == token; });
      at = entry == entries.end() ? nullptr : entry->value;
    } else {
      const std::optional<std::uint64_t> index = canonicalIndex(token);
      at = index && *index < arranged->second.size() ? arranged->second[*index].value : nullptr;
    }
    if (at == nullptr) return nullptr;
  }
  return at;
}

std::optional<std::vector<std::string>> SourceEdits::pointerTokens(const JV& value) const {
  std::vector<const JV*> chain;
  for (const JV* at = &value; at != nullptr; at = at->parent()) chain.push_back(at);
  std::vector<std::string> tokens = JVPointer(value.pointer()).tokens;
  // From the root down: the place of each value in its holder once edited.
  for (std::size_t depth = 0; depth < tokens.size(); ++depth) {
    // For a value at /a/2 the chain is value, a, root: depth 0 pairs root with a, depth 1 pairs a
    // with the value.
    const JV* holder = chain[chain.size() - 1 - depth];
    const JV* held = chain[chain.size() - 2 - depth];
    // A replaced holder is written as its replacement, so what it held has no place any more.
    if (replaced_.contains(holder)) return std::nullopt;
    const auto arranged = arranged_.find(holder);
    if (arranged == arranged_.end()) continue;
    const auto& entries = arranged->second;
    // Looked for by address, so a renamed or shifted entry is still found: x, y, z arranged as z,
    // x gives z the token 0 and y none.
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [held](const Entry& placed) { return placed.value == held; });
    if (entry == entries.end()) return std::nullopt;
    tokens[depth] = holder->type() == JV::Type::Object ? entry->key : std::to_string(entry - entries.begin());
  }
  return tokens;
}

const FragmentReference* SourceEdits::followMovedTargets(std::span<const FragmentReference> references) {
  for (const FragmentReference& reference : references) {
    const std::string_view text = reference.text->string();
    const JV* root = reference.target;
    while (root->parent() != nullptr) root = root->parent();
    const JVPointer pointer(*fragmentPointer(text));
    if (find(*root, pointer.tokens) == reference.target) continue;
    // A reference the edits took away with its holder leads nowhere from the text.
    if (!pointerTokens(*reference.text)) continue;
    const std::optional<std::vector<std::string>> moved = pointerTokens(*reference.target);
    // References rewritten before this one keep their replacements, so after a non-null result the
    // edits are only partly followed.
    if (!moved) return &reference;
    replace(*reference.text, *keep(std::make_unique<JV>(respelledFragment(text, *moved))));
  }
  return nullptr;
}

}  // namespace zarvane::jv
