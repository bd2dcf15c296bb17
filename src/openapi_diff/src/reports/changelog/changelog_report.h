#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "openapi_diff/src/callback_trail.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

// A change of the document's own members, of a paths entry or of a path item outside its
// operations' insides: whatever follows belongs to no operation seen before it.
bool endsOperationDetails(ConfigKey key);

// A summary for release notes: changed metadata, servers of the document, and operations
// added, removed, deprecated or modified with their parameter, body, response, callback and
// security details. It relies on the walk's order (an entry's change precedes the changes
// inside it) and counts only the changes it records. Each operation shows the severity of its
// own change; nothing of severity none is listed.
class ChangelogReport : public Report {
 public:
  struct Metadata {
    bool empty() const { return !(title || summary || description || termsOfService || contact || license); }

    bool title = false;
    bool summary = false;
    bool description = false;
    bool termsOfService = false;
    bool contact = false;
    bool license = false;
    ChangeSeverity severity = ChangeSeverity::None;
  };

  struct Operation {
    Operation(const std::string& url, const std::string& method, ChangeSeverity severity, Pos position)
        : url(url), method(method), severity(severity), position(position) {}

    std::string url;
    std::string method;
    ChangeSeverity severity;
    Pos position;
    // A removed operation's position is in the source document.
    bool inSource = false;
  };

  struct Parameter {
    Parameter(const std::string& name, const std::string& location, ChangeSeverity severity)
        : name(name), location(location), severity(severity) {}

    std::string name;
    std::string location;
    ChangeSeverity severity;
  };

  struct ModifiedParameter : Parameter {
    using Parameter::Parameter;
    bool required = false;
  };

  // An entry of one of the operation's maps: a response by its code, a callback by its name.
  struct Entry {
    std::string key;
    ChangeSeverity severity;
  };

  // The entries of one of the operation's maps that came, went or changed.
  struct ChangedEntries {
    bool empty() const { return added.empty() && removed.empty() && modified.empty(); }

    std::vector<Entry> added;
    std::vector<Entry> removed;
    std::vector<Entry> modified;
  };

  // Each detail keeps the severity of its own change, which may be below the operation's.
  struct ModifiedOperation : Operation {
    using Operation::Operation;

    bool summary = false;
    bool description = false;
    bool operationId = false;
    ChangeSeverity metadataSeverity = ChangeSeverity::None;
    bool requestBody = false;
    ChangeSeverity requestBodySeverity = ChangeSeverity::None;
    std::size_t addedSecurityRequirements = 0;
    std::size_t removedSecurityRequirements = 0;
    std::size_t modifiedSecurityRequirements = 0;
    ChangeSeverity securitySeverity = ChangeSeverity::None;
    std::vector<Parameter> addedParameters;
    std::vector<Parameter> removedParameters;
    std::vector<ModifiedParameter> modifiedParameters;
    ChangedEntries responses;
    // What changes inside a callback is told as a change of that callback, not of the
    // operation's own parameters, body or responses.
    ChangedEntries callbacks;
  };

  // A change no operation shows: of a component that no operation uses (or that breaks
  // clients wherever it is used), or outside the operations and components: the document's
  // own members, a webhook, a path's own members. A failing verdict thus always has a line.
  struct OtherChange {
    // Listed under the components rather than under the document.
    bool component = false;
    // Of the added, removed or modified kind.
    ChangeType type = ChangeType::Modified;
    // What changed, as "schema Pet", "server https://example.com" or "path /pets".
    std::string what;
    ChangeSeverity severity = ChangeSeverity::None;
    Pos position;
    bool inSource = false;
  };

  void add(const Change& change) override;
  // The keys add looks at; a change of any other key leaves the report as it was.
  bool takesKey(ConfigKey key) const override;
  void processMetadataChange(const Change& change);
  void processServerListChange(const Change& change);
  void processOperationChange(const Change& change);

  Metadata metadata;
  std::vector<std::string> addedServers;
  std::vector<std::string> removedServers;
  std::vector<std::string> modifiedServers;
  std::optional<Change> pathChange;
  std::optional<Change> operationChange;
  std::vector<Operation> addedOperations;
  std::vector<Operation> removedOperations;
  std::vector<Operation> deprecatedOperations;
  std::vector<ModifiedOperation> modifiedOperations;
  std::vector<OtherChange> otherChanges;
  bool processed = false;

 private:
  // Where the walk is: the changes of the paths, the components and the rest of the
  // document are told apart, since the operations of webhooks and components have keys of
  // their own kind.
  enum class Part : std::uint8_t { Document, Paths, Components };

  // Details go to the last modified operation only while no change at the document, path
  // or operation level has come since it.
  void closeOperation();
  bool operationOpen = false;
  Part part_ = Part::Document;
  // The entry of an added or removed path, dropped once an operation of it is listed.
  std::optional<std::size_t> pathEntry_;
  ComponentUses componentUses_;
  CallbackTrail callbacks_;

  // Whether the operations show the change of the component the entry change is about: those
  // that refer to it compare it again, while a security scheme, named rather than referred
  // to, is compared only here. The change points at the components object it belongs to; a
  // removed component is used by none.
  bool shownUnderOperations(const Change& change);

  // Records the change as one no operation shows, when it is reported; processed. True
  // when it was listed.
  bool addOther(const Change& change, bool component, std::string what);
  // Follows the walk from part to part; true when the change is no operation's and was
  // dealt with.
  bool processOutsideOperations(const Change& change);
  void processOperationDetail(const Change& change, ModifiedOperation& operation);
  void recordOperationDetail(const Change& change, ModifiedOperation& operation);
};

}  // namespace zarvane::openapi_diff
