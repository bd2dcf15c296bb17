#include "jv_schema/src/jv_validation_result.h"

#include "jv_schema/src/jv_schema.h"

namespace zarvane::jv::schema {

void JVValidationResult::addIssue(const std::string& message, const JV* value) {
  issues.push_back({message, value ? value->pos : zarvane::Pos::invalid()});
}

void JVValidationResult::addAnnotation(const JV* value, const std::string& name,
                                       std::unique_ptr<JVAnnotation>&& annotation) {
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

void JVValidationResult::dropIssuesFrom(std::size_t mark) {
  if (mark < issues.size()) issues.erase(issues.begin() + static_cast<std::ptrdiff_t>(mark), issues.end());
}

DynamicScopeGuard::DynamicScopeGuard(JVValidationResult& result, const SchemaResource* resource) : result(result) {
  if (resource && resource->joinsDynamicScope() && (result.scope.empty() || result.scope.back() != resource)) {
    result.scope.push_back(resource);
    entered = true;
  }
}

}  // namespace zarvane::jv::schema
