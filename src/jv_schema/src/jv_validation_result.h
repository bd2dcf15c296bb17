#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jv/src/jv.h"

namespace zarvane::jv::schema {

struct SchemaResource;
class JVSchema;
class JVValidationResult;

// What one keyword leaves for another keyword about one value node.
class JVAnnotation {
 public:
  virtual ~JVAnnotation() = default;
};

// Which members of one object, or items of one array, keywords have evaluated, for
// "unevaluatedProperties" and "unevaluatedItems": per position, the moment it was last
// marked (0: never), so that a schema sees only what was marked while it validated.
class EvaluationMarks : public JVAnnotation {
 public:
  // The marks of an object's members or of an array's items, made empty when there are
  // none yet; they are never replaced, so that undoing a mark can always find them.
  static EvaluationMarks& ofProperties(JVValidationResult& result, const JV* object);
  static EvaluationMarks& ofItems(JVValidationResult& result, const JV* array);

 private:
  friend class JVValidationResult;
  friend class BranchTrial;
  static EvaluationMarks& of(JVValidationResult& result, const JV* value, const std::string& name);

  std::vector<std::uint64_t> markedAt;
};

// The outcome of validating one value: the issues found, in order, and the annotations
// that keywords leave for one another during the run.
class JVValidationResult {
 public:
  // One failed keyword: its name ("false" for the false schema), a message for users and
  // where the value that failed stands in its document.
  struct Issue {
    std::string message;
    zarvane::Pos pos;
    std::string_view keyword;
    const JV* instance = nullptr;
    // The JSON Pointer of the failed value, worked out when asked for (only while the
    // validated document lives), since most issues of tried branches are dropped unread.
    std::string instanceLocation() const { return instance ? instance->pointer() : std::string(); }
  };
  std::vector<Issue> issues;
  // The issue marks taken before each alternative of the "anyOf" and "oneOf" keywords being
  // validated, the innermost keyword's last: room that one keyword after another reuses.
  std::vector<std::size_t> alternativeMarks;
  // `keyword` names a keyword for the life of the program (a name the keyword class holds).
  void addIssue(std::string_view keyword, std::string message, const JV* value);

  void addAnnotation(const JV* value, const std::string& name, std::unique_ptr<JVAnnotation>&& annotation);
  JVAnnotation* findAnnotation(const JV* value, std::string_view name) const;
  void removeAnnotation(const JV* value, std::string_view name);

  // A branch that is tried without deciding the result (a passing anyOf alternative's
  // failed siblings, a passing not) must leave no issue behind: callers take a mark
  // before trying and drop what was added after it.
  std::size_t issueMark() const { return issues.size(); }
  void dropIssuesFrom(std::size_t mark);
  // Issues added since the mark about `from`, a value that stands in no document (a
  // member name validated as a string), are told about `to` instead.
  void moveIssuesFrom(std::size_t mark, const JV* from, const JV* to);

  // The schemas the run may still apply: once none are left each schema fails with an
  // issue, so that a caller checking many values against layered alternatives (whose
  // validation may apply schemas as many times as the paths through them) bounds the cost.
  // A run left with none has no verdict to trust. Unbounded unless the caller sets it.
  std::uint64_t stepsLeft = UINT64_MAX;

  // Whether a reference whose target passed a value once passes it again at once, for a
  // caller whose schemas apply one target to one value along many paths (members merged by
  // an allOf that each describe one property by a reference, ring after ring): checked anew
  // each time, such a value costs a count of schemas that multiplies with every level. A
  // target's verdict on a value depends on nothing else while no schema reads evaluation
  // marks and no dynamic scope is open, so only passes made and asked for then count.
  bool remembersPasses = false;
  bool passedBefore(const JVSchema* target, const JV* value) const;
  void notePass(const JVSchema* target, const JV* value);

  // Whether a schema that reads evaluation marks is validating, so that marks are worth
  // recording.
  bool countsEvaluation() const { return readers != 0; }
  // Marks positions [from, to) of a value of `size` positions as evaluated now.
  void markEvaluated(EvaluationMarks& marks, std::size_t from, std::size_t to, std::size_t size);
  // Whether the position was marked while the innermost schema being validated ran.
  bool evaluatedHere(const EvaluationMarks& marks, std::size_t position) const {
    return position < marks.markedAt.size() && marks.markedAt[position] > schemaStart;
  }

  // The schema resources entered so far in this run that dynamic references may land
  // on, the outermost first.
  const std::vector<const SchemaResource*>& dynamicScope() const { return scope; }

 private:
  friend class NestingGuard;
  friend class DynamicScopeGuard;
  friend class EvaluationScope;
  friend class BranchTrial;

  struct MarkChange {
    EvaluationMarks* marks;
    std::size_t position;
    std::uint64_t previous;
  };

  struct AnnotationKeyLess {
    using is_transparent = void;
    template <class Left, class Right>
    bool operator()(const Left& left, const Right& right) const {
      if (left.first != right.first) return left.first < right.first;
      return std::string_view(left.second) < std::string_view(right.second);
    }
  };

  std::map<std::pair<const JV*, std::string>, std::unique_ptr<JVAnnotation>, AnnotationKeyLess> annotations;
  unsigned nesting = 0;
  std::vector<const SchemaResource*> scope;
  // Ticks once per schema entered and per marking; marks made after a schema started
  // carry a later tick than its start.
  std::uint64_t clock = 0;
  std::uint64_t schemaStart = 0;
  unsigned readers = 0;
  // The mark changes made while a branch is being tried, so that a failed branch's marks
  // can be undone in time linear in their number.
  std::vector<MarkChange> journal;
  unsigned openTrials = 0;
  struct PassHash {
    std::size_t operator()(const std::pair<const JVSchema*, const JV*>& pass) const {
      return std::hash<const void*>()(pass.first) * 31 + std::hash<const void*>()(pass.second);
    }
  };
  // The targets that passed values, each with the value.
  std::unordered_set<std::pair<const JVSchema*, const JV*>, PassHash> passes;
};

// Counts how deeply schemas are being applied within one run, so that a reference cycle
// or a very deep instance ends in an issue instead of exhausting the stack.
class NestingGuard {
 public:
  static constexpr unsigned limit = 1000;

  explicit NestingGuard(JVValidationResult& result) : result(result) { ++result.nesting; }
  ~NestingGuard() { --result.nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

  bool exceeded() const { return result.nesting > limit; }

 private:
  JVValidationResult& result;
};

// Enters a schema's resource into the dynamic scope while the schema validates, when
// dynamic references can land on it and it is not the innermost entry already.
class DynamicScopeGuard {
 public:
  DynamicScopeGuard(JVValidationResult& result, const SchemaResource* resource);
  ~DynamicScopeGuard() {
    if (entered) result.scope.pop_back();
  }
  DynamicScopeGuard(const DynamicScopeGuard&) = delete;
  DynamicScopeGuard& operator=(const DynamicScopeGuard&) = delete;

 private:
  JVValidationResult& result;
  bool entered = false;
};

// The evaluation scope of one schema while it validates: marks made from here on are
// its own; a schema that reads marks makes marking worthwhile meanwhile.
class EvaluationScope {
 public:
  EvaluationScope(JVValidationResult& result, bool readsMarks)
      : result(result), outerStart(result.schemaStart), readsMarks(readsMarks) {
    result.schemaStart = ++result.clock;
    if (readsMarks) ++result.readers;
  }
  ~EvaluationScope() {
    result.schemaStart = outerStart;
    if (readsMarks) --result.readers;
  }
  EvaluationScope(const EvaluationScope&) = delete;
  EvaluationScope& operator=(const EvaluationScope&) = delete;

 private:
  JVValidationResult& result;
  std::uint64_t outerStart;
  bool readsMarks;
};

// A sub-schema tried without deciding the result by itself (an alternative, a condition,
// a negation, an item tested by "contains"). A branch that fails leaves no evaluation
// mark behind; the caller decides whether its issues stay.
class BranchTrial {
 public:
  explicit BranchTrial(JVValidationResult& result)
      : result(result), issues(result.issues.size()), changes(result.journal.size()) {
    ++result.openTrials;
  }
  ~BranchTrial();
  BranchTrial(const BranchTrial&) = delete;
  BranchTrial& operator=(const BranchTrial&) = delete;

  // Validates the value against the schema; when it fails, its marks are undone.
  bool run(const JVSchema& schema, const JV* value);
  // Undoes the marks made since the trial began.
  void dropMarks();
  // Drops the issues added since the trial began.
  void dropIssues() { result.dropIssuesFrom(issues); }

 private:
  JVValidationResult& result;
  std::size_t issues;
  std::size_t changes;
};

}  // namespace zarvane::jv::schema
