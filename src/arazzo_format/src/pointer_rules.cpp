/*
 * Finds the kind of an Arazzo object from nothing but its JSON pointer. A rule for a nested object
 * splits off the end of the pointer, checks its word and then tests the owner that remains, often
 * with the owner's own rule, so a kind is accepted only at its proper place in the document.
 * jpointerToConfigKey runs the table of rules and falls back to Default.
 */
#include <array>
#include <string_view>
#include <utility>

#include "arazzo_format/src/configuration.h"
#include "openapi_format/src/pointer_segments.h"

namespace zarvane::arazzo_format {

namespace {

using openapi_format::isEntryOf;
using openapi_format::isMember;

constexpr std::string_view components = "/components";

bool isArazzoPtr(std::string_view pointer) { return pointer.empty(); }

bool isInfoPtr(std::string_view pointer) { return pointer == "/info"; }

// The empty owner ties the list to the document root: "/workflows/0/sourceDescriptions/0" has the
// right word but the owner "/workflows/0", and is refused.
bool isSourceDescriptionPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "sourceDescriptions", owner) && owner.empty();
}

bool isWorkflowPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "workflows", owner) && owner.empty();
}

// For "/workflows/0/steps/1" the owner is "/workflows/0", whose own owner is empty, so both tests
// hold. "/workflows/0/steps" is the list and not an entry of it, so it is no step.
bool isStepPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "steps", owner) && isWorkflowPtr(owner);
}

// A parameter has three possible homes; under components its last part is a name and not an index,
// as in "/components/parameters/p".
bool isParameterPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "parameters", owner) && (owner == components || isWorkflowPtr(owner) || isStepPtr(owner));
}

bool isRequestBodyPtr(std::string_view pointer) {
  std::string_view owner;
  return isMember(pointer, "requestBody", owner) && isStepPtr(owner);
}

// An action reusable under /components, of a workflow, or taken by a step.
bool isActionPtr(std::string_view pointer, std::string_view listWord, std::string_view stepWord) {
  std::string_view owner;
  if (isEntryOf(pointer, listWord, owner) && (owner == components || isWorkflowPtr(owner))) return true;
  // The failed test above may have left its own result in owner, so isEntryOf has to succeed here
  // before isStepPtr reads it.
  return isEntryOf(pointer, stepWord, owner) && isStepPtr(owner);
}

bool isSuccessActionPtr(std::string_view pointer) { return isActionPtr(pointer, "successActions", "onSuccess"); }

bool isFailureActionPtr(std::string_view pointer) { return isActionPtr(pointer, "failureActions", "onFailure"); }

bool isComponentsPtr(std::string_view pointer) { return pointer == components; }

bool isPayloadReplacementPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "replacements", owner) && isRequestBodyPtr(owner);
}

// Criteria sit in actions and, under another word, directly in steps.
// "/components/successActions/done/criteria/0" leaves the owner "/components/successActions/done",
// which isSuccessActionPtr accepts.
bool isCriterionPtr(std::string_view pointer) {
  std::string_view owner;
  if (isEntryOf(pointer, "criteria", owner) && (isSuccessActionPtr(owner) || isFailureActionPtr(owner))) return true;
  return isEntryOf(pointer, "successCriteria", owner) && isStepPtr(owner);
}

bool isCriterionExpressionTypePtr(std::string_view pointer) {
  std::string_view owner;
  return isMember(pointer, "type", owner) && isCriterionPtr(owner);
}

// A reusable object cannot be told from its pointer, so this rule never holds.
bool isReusablePtr(std::string_view) { return false; }

// Tried in order; the first rule that holds gives the kind.
constexpr std::array<std::pair<openapi_format::PointerRule, ConfigKey>, 14> rules{{
    {isArazzoPtr, ConfigKey::Arazzo},
    {isInfoPtr, ConfigKey::Info},
    {isSourceDescriptionPtr, ConfigKey::SourceDescription},
    {isWorkflowPtr, ConfigKey::Workflow},
    {isStepPtr, ConfigKey::Step},
    {isParameterPtr, ConfigKey::Parameter},
    {isRequestBodyPtr, ConfigKey::RequestBody},
    {isSuccessActionPtr, ConfigKey::SuccessAction},
    {isFailureActionPtr, ConfigKey::FailureAction},
    {isComponentsPtr, ConfigKey::Components},
    {isPayloadReplacementPtr, ConfigKey::PayloadReplacement},
    {isCriterionPtr, ConfigKey::Criterion},
    {isCriterionExpressionTypePtr, ConfigKey::CriterionExpressionType},
    {isReusablePtr, ConfigKey::Reusable},
}};

}  // namespace

ConfigKey jpointerToConfigKey(const std::string& pointer) {
  return openapi_format::firstRuleKind(rules, pointer, ConfigKey::Default);
}

}  // namespace zarvane::arazzo_format
