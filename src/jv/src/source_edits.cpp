#include "jv/src/source_edits.h"

#include <unordered_set>

#include "jv/src/jv.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {

// One write: the values with an edit at or below them are walked entry by entry, every
// other one is taken whole. The walk goes no deeper than the readers nest collections.
class SourceEdits::Writing {
 public:
  Writing(const SourceEdits& edits, WrittenTree& written) : edits_(edits), written_(written) {
    const auto mark = [this](const JV* value) {
      for (; value != nullptr && edited_.insert(value).second; value = value->parent()) {
      }
    };
    for (const auto& [value, entries] : edits_.arranged_) mark(value);
    for (const auto& [value, replacement] : edits_.replaced_) mark(value);
  }

  void value(const JV& value) {
    if (const auto replaced = edits_.replaced_.find(&value); replaced != edits_.replaced_.end()) {
      written_.copy(*replaced->second);
      return;
    }
    if (!edited_.contains(&value)) {
      written_.copy(value);
      return;
    }
    const bool object = value.type() == JV::Type::Object;
    if (object) written_.objectStart();
    else written_.arrayStart();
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

const JV* SourceEdits::keep(std::unique_ptr<JV> value) { return kept_.emplace_back(std::move(value)).get(); }

void SourceEdits::write(const JV& root, WrittenTree& written) const { Writing(*this, written).value(root); }

}  // namespace zarvane::jv
