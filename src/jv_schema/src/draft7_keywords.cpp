/*
 * Implements the conditional group and the content group of draft 7. Each maybeCreate adds at most
 * one keyword for its whole set of related members. The constructors compile the subschemas or
 * check the encoding and media type names, so a bad schema already throws while it is compiled.
 * Validation then works from the stored members alone and reports failures as issues on the shared
 * result.
 */
#include "jv_schema/src/draft7_keywords.h"

#include "foundation/src/base64.h"
#include "foundation/src/validators.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/format_checks.h"

namespace zarvane::jv::schema::draft7 {
namespace {

// Returns null for an absent member, and the keyword stores that null to mean that there is no
// such schema.
std::unique_ptr<JVSchema> compileMember(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject,
                                        const char* name) {
  const JV* member = schemaObject->property(name);
  if (!member) return nullptr;
  // Has to be a named local, since it must outlive the construction of the JVSchema on the next
  // line, where the compiling happens.
  ContextPushHelper segment(context, name);
  return std::make_unique<JVSchema>(context, member);
}

// An absent member gives an empty optional, while a present one that fails isValid throws with the
// offending text appended to the message.
std::optional<std::string> readContentMember(const JV* schemaObject, const char* name,
                                             bool (*isValid)(std::string_view), const char* invalidMessage) {
  const JV* member = schemaObject->optionalStringProperty(name);
  if (!member) return std::nullopt;
  if (!isValid(textOf(member))) throw JVError(invalidMessage + textOf(member), member);
  return textOf(member);
}

// Whether the encoding (named in any case) is name.
bool encodedAs(const std::optional<std::string>& encoding, std::string_view name) {
  // False for an absent encoding too, so a caller for whom absence matters has to test it
  // separately.
  return encoding && sameEncoding(*encoding, name);
}

// Parses the whole text and drops the resulting document; only whether the parser threw matters.
bool isJsonText(const std::string& text) {
  try {
    readString(text, FileFormat::JSON);
    return true;
  } catch (const std::exception&) {  // not JSON: the keyword reports it
    return false;
  }
}

}  // namespace

void ConditionalKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                          const JV* schemaObject) {
  // A lone "then" or "else" also creates the group, so its schema is compiled and its errors
  // surface, although validate accepts every value without "if".
  if (schemaObject->hasProperty("if") || schemaObject->hasProperty("then") || schemaObject->hasProperty("else"))
    keywords.push_back(std::make_unique<ConditionalKeywordGroup>(context, schemaObject));
}

ConditionalKeywordGroup::ConditionalKeywordGroup(const std::shared_ptr<SchemaContext>& context,
                                                 const JV* schemaObject)
    : ifSchema(compileMember(context, schemaObject, "if")),
      thenSchema(compileMember(context, schemaObject, "then")),
      elseSchema(compileMember(context, schemaObject, "else")) {}

ConditionalKeywordGroup::~ConditionalKeywordGroup() {
  elseSchema.reset();
  thenSchema.reset();
}

bool ConditionalKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (!ifSchema) return true;
  BranchTrial trial(result);
  const bool condition = trial.run(*ifSchema, value);
  trial.dropIssues();  // the condition's failures only choose the branch
  // A missing branch is null and passes: with "if" and "else" only, a value that meets "if" is
  // accepted without further checks.
  const JVSchema* branch = condition ? thenSchema.get() : elseSchema.get();
  if (!branch || branch->validate(value, result)) return true;
  result.addIssue(condition ? "then" : "else",
                  condition ? "values does not match the then schema" : "values does not match the else schema", value);
  return false;
}

void ContentKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                      const JV* schemaObject, bool annotationOnly) {
  // "contentSchema" by itself does not create the group.
  if (schemaObject->hasProperty("contentEncoding") || schemaObject->hasProperty("contentMediaType"))
    keywords.push_back(std::make_unique<ContentKeywordGroup>(context, schemaObject, annotationOnly));
}

ContentKeywordGroup::ContentKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject,
                                         bool annotationOnly)
    : encoding(readContentMember(schemaObject, "contentEncoding", &isValidEncoding, "Invalid encoding: ")),
      mediaType(readContentMember(schemaObject, "contentMediaType", &isValidMediaType, "Invalid media type: ")),
      annotationOnly(annotationOnly),
      contentSchema(annotationOnly ? compileMember(context, schemaObject, "contentSchema") : nullptr) {}

bool ContentKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  // Content rules concern strings only, so a value of another kind passes.
  if (annotationOnly || kindOf(value) != JV::Type::String) return true;
  const bool base64 = encodedAs(encoding, "base64");
  bool valid = true;
  if (base64 && !validateBase64(value)) {
    result.addIssue("contentEncoding", "invalid base64 string", value);
    // Does not return yet, so a value that is neither valid base64 nor readable JSON gets both
    // issues in one run.
    valid = false;
  }
  // The content is read from base64 text decoded, or from the text itself where it is not
  // encoded into other characters; under another encoding (base32, quoted-printable, ...) it is
  // not read.
  const bool readable = base64 || !encoding || encodedAs(encoding, "7bit") || encodedAs(encoding, "8bit") ||
                        encodedAs(encoding, "binary");
  // The comparison is exact, and an absent media type is unequal to the text, so the content is
  // then not parsed.
  if (readable && mediaType == "application/json") {
    // Empty when decoding fails, which counts as invalid JSON below.
    std::optional<std::string> text = base64 ? decodeBase64(textOf(value)) : textOf(value);
    if (!text || !isJsonText(*text)) {
      result.addIssue("contentMediaType", "invalid JSON string", value);
      return false;
    }
  }
  return valid;
}

}  // namespace zarvane::jv::schema::draft7
