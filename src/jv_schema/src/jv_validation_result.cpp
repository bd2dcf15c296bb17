/*
 * Keeps the record of one validation run: the issues, the annotations keywords leave on a value,
 * and the marks telling which members or items were evaluated. A mark is a tick of the run's
 * clock, and it counts for a schema when it is later than the tick at which that schema started.
 * BranchTrial notes the lengths of the issue list and the journal when it begins, and rolls back
 * to them when a branch fails.
 */
#include "jv_schema/src/jv_validation_result.h"

#include "jv_schema/src/jv_schema.h"

namespace zarvane::jv::schema {

void JVValidationResult::addIssue(std::string_view keyword, std::string message, const JV* value) {
  issues.push_back({std::move(message), value ? value->pos : zarvane::Pos::invalid(), keyword, value});
}

void JVValidationResult::addAnnotation(const JV* value, const std::string& name,
                                       std::unique_ptr<JVAnnotation>&& annotation) {
  // Looking up with a string_view avoids building a string key; one is built only when a new entry
  // is stored.
  auto found = annotations.find(std::pair<const JV*, std::string_view>(value, name));
  if (found != annotations.end()) {
    found->second = std::move(annotation);
    return;
  }
  annotations.emplace(std::pair<const JV*, std::string>(value, name), std::move(annotation));
}

JVAnnotation* JVValidationResult::findAnnotation(const JV* value, std::string_view name) const {
  auto found = annotations.find(std::pair<const JV*, std::string_view>(value, name));
  return found == annotations.end() ? nullptr : found->second.get();
}

void JVValidationResult::removeAnnotation(const JV* value, std::string_view name) {
  auto found = annotations.find(std::pair<const JV*, std::string_view>(value, name));
  if (found != annotations.end()) annotations.erase(found);
}

// A remembered pass skips validation and so records no marks, which a schema reading them would
// miss; with a dynamic scope open, the same target may resolve its references differently.
bool JVValidationResult::passedBefore(const JVSchema* target, const JV* value) const {
  if (!remembersPasses || readers != 0 || !scope.empty()) return false;
  return passes.contains({target, value});
}

void JVValidationResult::notePass(const JVSchema* target, const JV* value) {
  if (remembersPasses && readers == 0 && scope.empty()) passes.emplace(target, value);
}

void JVValidationResult::dropIssuesFrom(std::size_t mark) {
  if (mark < issues.size()) issues.erase(issues.begin() + static_cast<std::ptrdiff_t>(mark), issues.end());
}

// Issues about values other than `from` keep their place; `to` must not be null once an issue
// matches.
void JVValidationResult::moveIssuesFrom(std::size_t mark, const JV* from, const JV* to) {
  for (std::size_t i = mark; i < issues.size(); ++i) {
    if (issues[i].instance != from) continue;
    issues[i].instance = to;
    issues[i].pos = to->pos;
  }
}

EvaluationMarks& EvaluationMarks::of(JVValidationResult& result, const JV* value, const std::string& name) {
  if (auto* found = dynamic_cast<EvaluationMarks*>(result.findAnnotation(value, name))) return *found;
  auto annotation = std::make_unique<EvaluationMarks>();
  // The reference stays good after the move, since only the pointer changes hands, not the object.
  EvaluationMarks& stored = *annotation;
  result.addAnnotation(value, name, std::move(annotation));
  return stored;
}

EvaluationMarks& EvaluationMarks::ofProperties(JVValidationResult& result, const JV* object) {
  return of(result, object, "evaluatedProperties");
}

EvaluationMarks& EvaluationMarks::ofItems(JVValidationResult& result, const JV* array) {
  return of(result, array, "unevaluatedIndices");
}

// `size` must be at least `to`, or the loop writes past the vector. One tick serves the whole
// range: with clock and schemaStart at 4, marking [0, 2) of 3 gives {5, 5, 0}, so evaluatedHere
// holds for positions 0 and 1 only.
void JVValidationResult::markEvaluated(EvaluationMarks& marks, std::size_t from, std::size_t to,
                                       std::size_t size) {
  if (from >= to) return;
  if (marks.markedAt.size() < size) marks.markedAt.resize(size, 0);
  const std::uint64_t now = ++clock;
  for (std::size_t position = from; position < to; ++position) {
    std::uint64_t& markedAt = marks.markedAt[position];
    if (openTrials != 0) journal.push_back({&marks, position, markedAt});
    markedAt = now;
  }
}

BranchTrial::~BranchTrial() {
  // Without an enclosing trial no mark can be undone any more.
  if (--result.openTrials == 0) result.journal.clear();
}

bool BranchTrial::run(const JVSchema& schema, const JV* value) {
  if (schema.validate(value, result)) return true;
  dropMarks();
  return false;
}

// Undoes the newest change first, so a position marked twice gets back its oldest value: after 0,
// 5, 7 the journal holds 0 and 5, and undoing restores 5, then 0.
void BranchTrial::dropMarks() {
  auto& journal = result.journal;
  while (journal.size() > changes) {
    const auto& change = journal.back();
    change.marks->markedAt[change.position] = change.previous;
    journal.pop_back();
  }
}

// `entered` records whether this guard pushed, so that its destructor pops no entry of an
// enclosing schema.
DynamicScopeGuard::DynamicScopeGuard(JVValidationResult& result, const SchemaResource* resource) : result(result) {
  if (resource && resource->joinsDynamicScope() && (result.scope.empty() || result.scope.back() != resource)) {
    result.scope.push_back(resource);
    entered = true;
  }
}

}  // namespace zarvane::jv::schema
