/*
 * Writes the status, changelog and detailed reports as JSON, straight to the stream and without
 * building a document in memory. The format methods drive a JsonText, which pairs keys with values
 * and passes the writer's pieces on, while the helper functions write one object or array each.
 * Nothing sorts the members afterwards, so the order of the calls is the order in the output.
 * After the root is closed, finish() has to be called, or the last piece stays in the writer.
 */
#include "openapi_diff/src/formatters/json_formatters.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "jv/src/json_writer.h"
#include "number/src/number.h"
#include "foundation/src/strings.h"
#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

// Passes the text on to the stream in pieces while it is made. Members are written in
// byte order of their keys, the order the document writer gives objects without a
// recorded order, so every function below lists them sorted.
class JsonText {
 public:
  // The consumer captures this, so the object must stay where it was built: a copy's writer would
  // still call the original. The format methods keep it as a local and pass it by reference.
  explicit JsonText(std::ostream& out) : out_(out) {
    writer_.setOutputConsumer([this](std::string_view piece) { write(piece); });
  }
  // Writes what the writer still holds; the text is complete only after this call.
  void finish() { write(writer_.output()); }

  // The writer takes a member's key as an ordinary string, so a key must be followed by exactly
  // one value. The helpers below keep the two together.
  void text(std::string_view key, std::string_view value) {
    writer_.writeString(key);
    writer_.writeString(value);
  }
  void integer(std::string_view key, long long value) {
    writer_.writeString(key);
    writer_.writeNumber(number::Number(value));
  }
  void count(std::string_view key, std::size_t value) {
    writer_.writeString(key);
    // The cast settles which Number constructor is used, whatever type std::size_t is on the
    // platform.
    writer_.writeNumber(number::Number(static_cast<unsigned long long>(value)));
  }
  void flag(std::string_view key, bool value) {
    writer_.writeString(key);
    writer_.writeBoolean(value);
  }
  // Writes the flags in the order given, false ones included, so the caller has to list the names
  // sorted.
  void flags(std::string_view key, std::initializer_list<std::pair<std::string_view, bool>> flags) {
    openObject(key);
    for (auto [name, value] : flags) flag(name, value);
    writer_.writeObjectEnd();
  }
  // Leaves the object open; the caller closes it through writer(), as it does after openArray.
  void openObject(std::string_view key) {
    writer_.writeString(key);
    writer_.writeObjectStart();
  }
  void openArray(std::string_view key) {
    writer_.writeString(key);
    writer_.writeArrayStart();
  }
  // For what has no key: array elements, the root value and the closing of objects and arrays.
  jv::JSONWriter& writer() { return writer_; }

 private:
  void write(std::string_view piece) { out_.write(piece.data(), static_cast<std::streamsize>(piece.size())); }

  std::ostream& out_;
  jv::JSONWriter writer_;
};

// The members after "column" and "line" (method, severity, url) follow the caller's own.
void writeOperationTail(JsonText& json, const ChangelogReport::Operation& operation) {
  // Must follow "method", which sorts before both members written here.
  json.text("severity", severityToString(operation.severity));
  json.text("url", operation.url);
}

// The file a position is in, when the report knows it.
void writeFile(JsonText& json, const Report& report, bool inSource) {
  // Without a known file the member is left out, not written empty. Callers place it between
  // "column" and "line" to keep the keys sorted.
  if (const auto& file = report.fileOf(inSource)) json.text("file", *file);
}

void writeOperations(JsonText& json, const Report& report, std::string_view key,
                     const std::vector<ChangelogReport::Operation>& operations) {
  // The array is written even when there are no operations, so a reader finds the key in every
  // changelog.
  json.openArray(key);
  for (const auto& operation : operations) {
    json.writer().writeObjectStart();
    json.integer("column", operation.position.column);
    writeFile(json, report, operation.inSource);
    json.integer("line", operation.position.line);
    json.text("method", operation.method);
    writeOperationTail(json, operation);
    json.writer().writeObjectEnd();
  }
  json.writer().writeArrayEnd();
}

template <typename Parameter>
void writeParameters(JsonText& json, std::string_view key, const std::vector<Parameter>& parameters) {
  json.openArray(key);
  for (const Parameter& parameter : parameters) {
    json.writer().writeObjectStart();
    json.text("location", parameter.location);
    // The name as the document has it: an empty one stays an empty string here, while the line
    // formats show it quoted.
    json.text("name", parameter.name);
    // Decided at compile time, so the type of the added and removed parameters needs no "required"
    // member. The key sorts after "name".
    if constexpr (std::is_same_v<Parameter, ChangelogReport::ModifiedParameter>) {
      json.flag("required", parameter.required);
    }
    json.writer().writeObjectEnd();
  }
  json.writer().writeArrayEnd();
}

// An object of the added, modified and removed entries of one part of an operation.
template <typename Added, typename Modified, typename Removed, typename Write>
void writeChangedParts(JsonText& json, std::string_view key, const Added& added, const Modified& modified,
                       const Removed& removed, Write write) {
  // The write callback receives a key and the matching part and has to write both. That lets one
  // function serve lists of parameters, lists of entries and plain counts.
  json.openObject(key);
  write("added", added);
  write("modified", modified);
  write("removed", removed);
  json.writer().writeObjectEnd();
}

// The keys of the entries that came, changed and went.
void writeChangedEntries(JsonText& json, std::string_view key, const ChangelogReport::ChangedEntries& entries) {
  writeChangedParts(json, key, entries.added, entries.modified, entries.removed,
                    [&](std::string_view list, const std::vector<ChangelogReport::Entry>& changed) {
                      json.openArray(list);
                      for (const auto& entry : changed) json.writer().writeString(entry.key);
                      json.writer().writeArrayEnd();
                    });
}

// Apart from "callbacks" and "file", the members are written whether or not that part changed,
// with false flags, empty arrays or zero counts.
void writeModifiedOperation(JsonText& json, const Report& report, const ChangelogReport::ModifiedOperation& operation) {
  json.writer().writeObjectStart();
  // Only an operation whose callbacks changed has them.
  if (!operation.callbacks.empty()) writeChangedEntries(json, "callbacks", operation.callbacks);
  json.integer("column", operation.position.column);
  writeFile(json, report, operation.inSource);
  json.integer("line", operation.position.line);
  // Listed by key and not by importance: "description", "operationId", "summary".
  json.flags("metadata", {{"description", operation.description},
                          {"operationId", operation.operationId},
                          {"summary", operation.summary}});
  json.text("method", operation.method);
  writeChangedParts(json, "parameters", operation.addedParameters, operation.modifiedParameters,
                    operation.removedParameters,
                    [&](std::string_view key, const auto& parameters) { writeParameters(json, key, parameters); });
  json.flag("request_body", operation.requestBody);
  writeChangedEntries(json, "responses", operation.responses);
  // The parts are counts here, so the callback writes numbers: one added requirement gives "added"
  // 1, "modified" 0 and "removed" 0.
  writeChangedParts(json, "security", operation.addedSecurityRequirements, operation.modifiedSecurityRequirements,
                    operation.removedSecurityRequirements,
                    [&](std::string_view key, std::size_t count) { json.count(key, count); });
  writeOperationTail(json, operation);
  json.writer().writeObjectEnd();
}

// The changes outside the operations of one heading: what changed and how, with its place.
void writeOtherChanges(JsonText& json, const ChangelogReport& report, bool components) {
  // Called once for each heading; the flag picks both the key and the changes that belong under
  // it.
  json.openArray(components ? "components" : "document");
  for (const auto& change : report.otherChanges) {
    if (change.component != components) continue;
    json.writer().writeObjectStart();
    // The word shared with the line formats, in lower case: "Added" becomes "added".
    json.text("change", asciiToLower(changeActionWord(change.type)));
    json.integer("column", change.position.column);
    writeFile(json, report, change.inSource);
    json.integer("line", change.position.line);
    json.text("severity", severityToString(change.severity));
    json.text("what", change.what);
    json.writer().writeObjectEnd();
  }
  json.writer().writeArrayEnd();
}

// The callbacks a change is in, outermost first, each with the parts the walk told.
void writeCallbacks(JsonText& json, const CallbackTrail& callbacks) {
  // Outside a callback the member is absent, not an empty array.
  if (!callbacks.inCallback()) return;
  json.openArray("callbacks");
  // Counts up from the outermost level, the reverse of the order callbackWords uses in the text
  // formats.
  for (std::size_t level = 0; level < callbacks.depth(); ++level) {
    const CallbackTrail::Named callback = callbacks.named(level);
    json.writer().writeObjectStart();
    // A part the walk has not reached is empty and left out, so a change to the callback as a
    // whole may carry just its name.
    if (!callback.expression.empty()) json.text("expression", callback.expression);
    if (!callback.method.empty()) json.text("method", callback.method);
    if (!callback.name.empty()) json.text("name", callback.name);
    json.writer().writeObjectEnd();
  }
  json.writer().writeArrayEnd();
}

// A change with the operation, component or webhook it was found in, when it is in one, and
// the callbacks of it: the same change in two of them is two entries.
void writeChange(JsonText& json, const Report& report, const Change& change, const OperationTracker& tracker) {
  json.writer().writeObjectStart();
  writeCallbacks(json, tracker.callbacks());
  // Without a valid position "column", "file" and "line" are all left out, as a file alone would
  // suggest a place that is not known. The three checks are apart because other keys sort between
  // them.
  const bool placed = change.position.isValid();
  if (placed) json.integer("column", change.position.column);
  json.text("config_key", configKeyName(change));
  if (placed) writeFile(json, report, change.inSource);
  // noIndex marks a change that has no index; an index of 0 is a real one and is written.
  if (change.index != noIndex) json.count("index", change.index);
  // The raw key, so an empty one is written as an empty string. A change whose type names no key
  // has no such member.
  if (namesKey(change.type)) json.text("key", change.key);
  if (placed) json.integer("line", change.position.line);
  // Changes to the document itself have an empty group and so no "operation", which otherwise may
  // also hold a path, webhook or component.
  if (const std::string operation = tracker.group(); !operation.empty()) json.text("operation", operation);
  if (change.namesOther) {
    // The node of the other version it pairs, placed as the change is, in that version's file.
    json.openObject("other");
    json.integer("column", change.otherPosition.column);
    // Negated because the paired node is in the other version: a change in the destination names
    // the source file here.
    writeFile(json, report, !change.inSource);
    json.integer("line", change.otherPosition.line);
    json.writer().writeObjectEnd();
  }
  json.text("severity", severityToString(change.severity));
  json.text("side", sideToString(change.side));
  json.text("target", targetToString(change.target()));
  json.text("type", changeTypeToString(change.type));
  json.writer().writeObjectEnd();
}

}  // namespace

void JSONStatusFormatter::format(const Report& report) {
  JsonText json(out_);
  json.writer().writeObjectStart();
  json.text("status", severityToString(report.maxSeverity));
  json.writer().writeObjectEnd();
  json.finish();
}

void JSONChangelogFormatter::format(const Report& report) {
  // Throws std::bad_cast for another kind of report, before anything has been written.
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  JsonText json(out_);
  json.writer().writeObjectStart();
  writeOperations(json, report, "added", changelog.addedOperations);
  // The flag true writes "components", which sorts between "added" and "deprecated"; the call with
  // false further down writes "document".
  writeOtherChanges(json, changelog, true);
  writeOperations(json, report, "deprecated", changelog.deprecatedOperations);
  writeOtherChanges(json, changelog, false);
  const auto& metadata = changelog.metadata;
  // All six flags are written even if the metadata did not change.
  json.flags("metadata", {{"contact", metadata.contact},
                          {"description", metadata.description},
                          {"license", metadata.license},
                          {"summary", metadata.summary},
                          {"termsOfService", metadata.termsOfService},
                          {"title", metadata.title}});
  json.openArray("modified");
  for (const auto& operation : changelog.modifiedOperations) writeModifiedOperation(json, report, operation);
  json.writer().writeArrayEnd();
  writeOperations(json, report, "removed", changelog.removedOperations);
  json.writer().writeObjectEnd();
  json.finish();
}

void JSONDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  JsonText json(out_);
  json.writer().writeArrayStart();
  // One tracker for the whole report, because the place of a change follows from the changes
  // before it.
  OperationTracker tracker;
  for (const Change& change : detailed.changes) {
    // Before writeChange, or the entry would show the place of the previous change.
    tracker.see(change);
    writeChange(json, report, change, tracker);
  }
  json.writer().writeArrayEnd();
  // Needed for an empty report too: its brackets may still be in the writer.
  json.finish();
}

}  // namespace zarvane::openapi_diff
