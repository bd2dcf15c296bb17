#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/yaml_event.h"

// Turns the parser's events into a document: typed scalars, source key order and 1-based
// positions on every value; aliases become copies of their anchored node, merge keys are
// applied. Problems (a key repeated in a mapping, a second document among them) raise
// YAMLReaderError at the position of the offending node.
namespace zarvane::jv::yaml {

// The 1-based position of a mark.
Pos positionOf(YMark mark);

// Whether a scalar reads as a string whatever its text: quoted, or tagged as one.
bool readsAsString(const Event& scalar);
// Whether a scalar read as a key is the merge key "<<": plain and untagged.
bool readsAsMergeKey(const Event& scalar);
// A number of YAML's core schema past the readers' limit: refused, as the JSON reader refuses
// it, rather than read as a text that a JSON output would write as a string.
class NumberPastReadLimit : public std::runtime_error {
 public:
  NumberPastReadLimit() : std::runtime_error(number::kPastReadLimitMessage) {}
};

// A scalar's value: of a text that need not be a string, the null, boolean or number the
// text spells, if any. Throws NumberPastReadLimit for a number past the readers' limit.
JV typedScalar(std::string text, bool isString);

class YAMLDocumentBuilder {
 public:
  // Takes the texts out of the event.
  void handle(Event& event);
  // The stream's document once finished, or null.
  std::unique_ptr<JVDoc> takeResult() { return std::move(result_); }

  // Aliases may create this many values beyond ten times the values written out.
  static constexpr std::uint64_t aliasValueAllowance = 100000;

 private:
  // A collection under construction.
  struct NodeData {
    std::unique_ptr<JV> node;
    std::string key;  // the pending key of an object
    Pos keyPos;
    bool keyPending = false;
    bool mergePending = false;  // the pending key is the merge key "<<"
    bool merged = false;        // the mapping holds a merge key already
    std::size_t firstChild = 0;  // in openElements_ or openMembers_
    std::string anchor;
    std::int32_t height = 1;  // levels of collections, this one included
    // Members a merge key gave that no key written in the mapping replaced yet.
    std::vector<std::size_t> mergedMembers;
  };
  // What an alias stands for: a copy of an anchored collection, or a scalar's text.
  struct Anchor {
    std::unique_ptr<JV> collection;
    std::string text;
    bool isString = false;  // the scalar is a string whatever its text
    std::int32_t height = 0;
    bool complete = true;  // false while the anchored collection is being read
  };

  // Refuses a second document of the stream.
  void startDocument(const Event& event);
  void endDocument();
  void scalar(Event& event);
  void alias(const Event& event);
  void startCollection(Event& event, bool mapping);
  void endCollection();
  // True when the next scalar or alias is a key of the innermost mapping.
  bool expectsKey() const;
  void takeKey(std::string key, bool isMergeKey, Pos at);
  // Places a finished value: the root, an array element, an object member or a merge.
  void attach(std::unique_ptr<JV> node, std::int32_t height);
  void merge(NodeData& target, const JV& source, Pos at);
  // A key written after a merge that gave it: its value takes the merged one's place.
  bool takeMergedPlace(NodeData& top, std::unique_ptr<JV>& node);
  // A deep copy with positions and key order, counted against the alias allowance.
  std::unique_ptr<JV> copy(const JV& source, Pos at);
  void countCopy(Pos at);
  [[noreturn]] void fail(const std::string& reason, Pos at) const;

  std::unique_ptr<JVDoc> document_;
  std::unique_ptr<JVDoc> result_;
  std::vector<NodeData> stack_;
  // The children of the open collections, handed to each when it ends, as the JSON reader does.
  JVArray openElements_;
  std::vector<JVObject::Member> openMembers_;
  std::vector<Pos> openKeyPositions_;  // of openMembers_, for the error on a repeated key
  std::unordered_map<std::string, Anchor> anchors_;
  std::uint64_t ownValues_ = 0;
  std::uint64_t copiedValues_ = 0;
};

}  // namespace zarvane::jv::yaml
