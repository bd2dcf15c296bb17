#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zarvane::jv {

class JV;
class WrittenTree;
struct FragmentReference;

// Changes meant for a document, made on the values read from its text rather than on a model
// built from them: a rewrite then holds the author's values with these changes and no other
// (no member a model would add, rename or normalise). A collection's entries are taken away,
// put in another order, renamed or added; a value is replaced by another.
class SourceEdits {
 public:
  // An entry as a collection is to hold it: one of its own values (under key, in an object)
  // or a new one the edits keep.
  struct Entry {
    std::string key;
    const JV* value = nullptr;
  };

  SourceEdits();
  SourceEdits(const SourceEdits&) = delete;
  SourceEdits& operator=(const SourceEdits&) = delete;
  ~SourceEdits();

  // The entries the collection holds now: as read, or as last arranged.
  std::vector<Entry> entries(const JV& collection) const;
  // The collection (an array or an object) is to hold these entries, in this order.
  void arrange(const JV& collection, std::vector<Entry> entries);
  // The value is to be written as replacement (an added value, or one of the document's).
  void replace(const JV& value, const JV& replacement);
  // Keeps a new value for arrange or replace; it lives as long as the edits.
  const JV* keep(std::unique_ptr<JV> value);

  // Rewrites each reference whose target the edits moved (a renamed key, entries in another
  // order) to lead to its new place, spelled as it was. The first reference whose target the
  // edits take away, or null when every one still leads to its target.
  const FragmentReference* followMovedTargets(std::span<const FragmentReference> references);

  // The document under root as it is meant after the edits, into written: each value with
  // no edit in it whole, as read.
  void write(const JV& root, WrittenTree& written) const;

 private:
  class Writing;

  // The value the pointer tokens lead to from root once edited: the document's value at that
  // place (also where a replacement stands there), or one the edits keep; null for none.
  const JV* find(const JV& root, std::span<const std::string> tokens) const;
  // The tokens of the pointer that leads to the value once edited; none where the edits take
  // it away.
  std::optional<std::vector<std::string>> pointerTokens(const JV& value) const;

  std::unordered_map<const JV*, std::vector<Entry>> arranged_;
  std::unordered_map<const JV*, const JV*> replaced_;
  std::vector<std::unique_ptr<JV>> kept_;
};

}  // namespace zarvane::jv
