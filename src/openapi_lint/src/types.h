#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "jv/src/source_edits.h"
#include "openapi_lint/src/result.h"

namespace zarvane {
struct Pos;
}
namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class Node;
class OpenAPI;
struct OpenAPIReadResult;
}  // namespace zarvane::openapi

namespace zarvane::openapi_lint {

class Context;

// A rule's options, or a "rules" setting, that cannot be taken.
class RuleConfigurationError : public std::runtime_error {
 public:
  RuleConfigurationError(const std::string& message, std::string ruleId)
      : std::runtime_error(message), ruleId(std::move(ruleId)) {}

  std::string ruleId;
};

// One check of a document. A rule reports through addIssue and skips the nodes where an
// author switched it off (isDisabled).
class Rule {
 public:
  explicit Rule(std::string id, Severity severity = Severity::error) : id(std::move(id)), severity(severity) {}
  virtual ~Rule() = default;
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  virtual bool autoFixable() const { return false; }
  // A fix that puts entries in order runs after the fixes that change them (a renamed
  // path), so that it sorts what they made and a second run finds nothing to fix.
  virtual bool fixSorts() const { return false; }
  // The value is the caller's and may die right after the call: copy what is needed.
  virtual void setOptions(const jv::JV* options);
  virtual void run(Context& context);
  // Repairs the model in place; true when it changed anything, so that an untouched
  // document is never rewritten.
  virtual bool autoFix(Context& context);

  void addIssue(Context& context, const std::string& message, const openapi::Node* node) const;
  // A finding about a source value that no model node stands for.
  void addIssue(Context& context, const std::string& message, const jv::JV* value) const;
  // A finding of a fixable rule that its fix cannot change, so that the report does not
  // promise a fix.
  void addUnfixableIssue(Context& context, const std::string& message, const openapi::Node* node) const;
  // True when the node or one of its ancestors lists this rule under "x-zarvane-lint-disable"
  // (or, where that is absent, "x-lint-disable").
  bool isDisabled(const openapi::Node* node) const;
  // The test at one node: the value is an array holding this rule's id.
  bool isDisabled(const jv::JV* disableList, const std::string& ruleId) const;
  // Whether the node's own list names this rule, its ancestors aside.
  bool isDisabledHere(const openapi::Node* node) const;

  std::string id;
  Severity severity;
};

// What lint runs share: the document being linted and what was found in it.
class Context {
 public:
  Context() = default;

  // At the node's source value: its position and JSON Pointer. Fixable when the rule has a
  // fix and fixable is left true.
  void addIssue(const Rule* rule, const std::string& message, const openapi::Node* node, bool fixable = true);
  // At a source value; nowhere for null.
  void addIssue(const Rule* rule, const std::string& message, const jv::JV* value, bool fixable = true);
  // The model root of the document being linted; fixes change it in place.
  const openapi::OpenAPI& model() const;
  openapi::OpenAPI& model();
  // The value of the linted document the node was read from, where a fix can change its
  // text: null for a node read from another file or from no value.
  const jv::JV* fixableSource(const openapi::Node* node) const;
  // The same where that value is an object (a map whose members a fix moves or renames).
  const jv::JV* fixableObject(const openapi::Node* node) const;
  // Whether the edits a fix makes (as edit makes them) could be written into the linted
  // file's text: in YAML, the members a merge key ("<<") brings stay together where it
  // stands, in their order and under their keys, so a fix that would move them otherwise is
  // refused; a report calls its findings fixable only where it is not.
  bool fixCanBeWritten(const std::function<void(jv::SourceEdits&)>& edit) const;

  std::string file;
  openapi::OpenAPIReadResult* readResult = nullptr;
  // While fixing, what the fixes change in the document's source values: the file's new
  // text holds those changes and no other (the model's own forms never reach it).
  std::unique_ptr<jv::SourceEdits> edits;
  Result result{0};

 private:
  void addIssue(const Rule* rule, const std::string& message, const Pos& pos, std::optional<std::string> jsonPointer,
                bool fixable);
};

// A built-in selection of rules with their severities and options.
class Ruleset {
 public:
  explicit Ruleset(std::string id);
  virtual ~Ruleset();

  void addRule(const std::string& ruleId, Severity severity);
  void addRule(const std::string& ruleId, Severity severity, std::unique_ptr<jv::JV> options);

  std::string id;
  std::map<std::string, std::pair<Severity, std::unique_ptr<jv::JV>>> rules;
};

// Writes the report of a context.
class Formatter {
 public:
  explicit Formatter(std::ostream& out) : out(out) {}
  virtual ~Formatter() = default;
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  virtual void format(const Context& context) = 0;

 protected:
  std::ostream& out;
};

}  // namespace zarvane::openapi_lint
