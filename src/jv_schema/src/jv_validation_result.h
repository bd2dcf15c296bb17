#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/jv.h"

namespace zarvane::jv::schema {

struct SchemaResource;

// What one keyword leaves for another keyword about one value node.
class JVAnnotation {
 public:
  virtual ~JVAnnotation() = default;
};

// The outcome of validating one value: the issues found, in order, and the annotations
// that keywords leave for one another during the run.
class JVValidationResult {
 public:
  struct Issue {
    std::string message;
    zarvane::Pos pos;
  };

  std::vector<Issue> issues;

  void addIssue(const std::string& message, const JV* value);

  void addAnnotation(const JV* value, const std::string& name, std::unique_ptr<JVAnnotation>&& annotation);
  JVAnnotation* findAnnotation(const JV* value, std::string_view name) const;
  void removeAnnotation(const JV* value, std::string_view name);

  // A branch that is tried without deciding the result (a passing anyOf alternative's
  // failed siblings, a passing not) must leave no issue behind: callers take a mark
  // before trying and drop what was added after it.
  std::size_t issueMark() const { return issues.size(); }
  void dropIssuesFrom(std::size_t mark);

  // The schema resources entered so far in this run that dynamic references may land
  // on, the outermost first.
  const std::vector<const SchemaResource*>& dynamicScope() const { return scope; }

 private:
  friend class NestingGuard;
  friend class DynamicScopeGuard;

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

}  // namespace zarvane::jv::schema
