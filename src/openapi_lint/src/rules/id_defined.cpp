/*
 * Checks that the info object carries an identifier of the configured form, and supplies a random
 * UUID where that form is "uuid". setOptions replaces the attribute name, the format word and the
 * compiled pattern together, and later runs and fixes work from them. The format decides whether a
 * fix exists, the pattern whether a value passes. run only reports, while autoFix changes both the
 * source edits and the model.
 */
#include "openapi_lint/src/rules/id_defined.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/src/ecma_script_regex.h"
#include "jv/src/jv.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

namespace {

// Either letter case passes and the version digit is not checked, so a UUID of another version is
// accepted as well.
constexpr const char* uuidPattern =
    "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$";

}  // namespace

IDDefined::IDDefined(Severity severity) : Rule(Id, severity), pattern(std::make_unique<EcmaScriptRegex>(uuidPattern)) {}

// Defined here, where EcmaScriptRegex is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
IDDefined::~IDDefined() = default;

void IDDefined::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", Id);
  }
  if (options->type() != jv::JV::Type::Object) throw RuleConfigurationError("Options must be an object", Id);
  rejectUnknownOptions(*options, {"attribute", "pattern"});
  const std::string& newAttribute = options->stringPropertyValue("attribute");
  if (newAttribute.empty()) throw RuleConfigurationError("Attribute name must not be empty", Id);
  if (!newAttribute.starts_with("x-")) throw RuleConfigurationError("Attribute name must start with 'x-'", Id);
  const std::string& newPattern = options->stringPropertyValue("pattern");
  if (newPattern.empty()) throw RuleConfigurationError("Pattern must not be empty", Id);
  // Everything is checked before anything is taken, so a rejected setting keeps the old one.
  std::unique_ptr<EcmaScriptRegex> compiled;
  try {
    // The word "uuid" stands for the built-in expression; any other text is compiled as it is.
    compiled = std::make_unique<EcmaScriptRegex>(newPattern == "uuid" ? uuidPattern : newPattern.c_str());
  } catch (const InvalidPatternError&) {
    throw RuleConfigurationError("Invalid pattern: " + newPattern, Id);
  }
  attribute = newAttribute;
  format = newPattern;
  pattern = std::move(compiled);
}

bool IDDefined::isValidIdentifier(const jv::JV* value) const {
  return value != nullptr && value->type() == jv::JV::Type::String && pattern->matchesWholeText(value->string());
}

void IDDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  if (isDisabled(info)) return;
  const jv::JV* identifier = info->extension(attribute);
  if (identifier == nullptr) {
    addIssue(context, "API identifier (" + attribute + ") is missing", info);
    return;
  }
  try {
    if (!isValidIdentifier(identifier)) addIssue(context, "API identifier (" + attribute + ") has invalid format", info);
  } catch (const PatternTooComplexError&) {
    // The configured pattern would backtrack without end on this text: say so rather than hang.
    addIssue(context, "API identifier (" + attribute + ") cannot be checked: the pattern is too complex", info);
  }
}

bool IDDefined::autoFix(Context& context) {
  openapi::Info* info = context.model().info();
  // The format test comes before the matching, so only the built-in pattern runs here and a custom
  // one cannot raise PatternTooComplexError. A missing identifier counts as invalid and goes on to
  // be fixed.
  if (isDisabled(info) || format != "uuid" || isValidIdentifier(info->extension(attribute))) return false;
  const jv::JV* source = context.fixableSource(info);
  if (source == nullptr || source->type() != jv::JV::Type::Object) return false;
  // A new identifier takes the place of one that is not valid, or goes last.
  const jv::JV* identifier = context.edits->keep(std::make_unique<jv::JV>(generateUuidV4()));
  std::vector<jv::SourceEdits::Entry> members = context.edits->entries(*source);
  const auto held = std::find_if(members.begin(), members.end(),
                                 [this](const jv::SourceEdits::Entry& member) { return member.key == attribute; });
  // The value was handed to the edits to keep, so the member list and the model can both be given
  // the bare pointer.
  if (held != members.end()) held->value = identifier;
  else members.push_back({attribute, identifier});
  context.edits->arrange(*source, std::move(members));
  // Brings the model in line with the edited source, so a later run on it finds the new
  // identifier.
  info->setExtension(attribute, identifier);
  return true;
}

}  // namespace zarvane::openapi_lint
