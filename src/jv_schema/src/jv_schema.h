#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "jv_schema/src/jv_validation_result.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::jv::schema {

class SchemaContext;
class JVSchema;

// How plainly a schema is written for values of another kind than a given value: not at all,
// by a member it requires that the value lacks, or by the one value it admits (a "const", an
// "enum" of one) for the value or for a member of it, such as the "type" of a security scheme.
// From least to most plain: a value that a member of a member holds refuses less plainly than
// a member the value lacks.
enum class KindRefusal { None, DeeperValue, MissingMember, OtherValue };

// One compiled keyword (or group of keywords that depend on one another).
class JVKeyword {
 public:
  virtual ~JVKeyword() = default;
  virtual bool validate(const JV* value, JVValidationResult& result) const = 0;
  // How plainly the keyword tells that its schema is written for values of another kind: see
  // JVSchema::kindRefusal. Not at all, unless a keyword tells otherwise.
  virtual KindRefusal kindRefusal(const JV*, bool /*members*/, unsigned /*steps*/) const { return KindRefusal::None; }
};

using KeywordList = std::vector<std::unique_ptr<JVKeyword>>;

// A schema resource (a document's root schema, or a schema with its own id), as dynamic
// references see it: its dynamic anchors and whether it is a recursive anchor.
struct SchemaResource {
  const JVSchema* root = nullptr;
  std::map<std::string, const JVSchema*, std::less<>> dynamicAnchors;
  bool recursiveAnchor = false;

  // Whether validation keeps it in the dynamic scope: only resources that a dynamic
  // reference can land on.
  bool joinsDynamicScope() const { return recursiveAnchor || !dynamicAnchors.empty(); }
};

// A compiled JSON Schema: a boolean, or the ordered keywords that the schema object's
// dialect recognised. Compiled once, then validated any number of times.
class JVSchema {
 public:
  // A root schema with a new context, holding true until load() compiles a value into it.
  JVSchema();
  explicit JVSchema(const JV* schema);
  // A root schema of a document retrieved from `retrievalUrl`, the base of its references.
  JVSchema(const JV* schema, const std::string& retrievalUrl);
  // A sub-schema sharing its parent's context.
  JVSchema(std::shared_ptr<SchemaContext> context, const JV* schema);
  ~JVSchema();
  JVSchema(const JVSchema&) = delete;
  JVSchema& operator=(const JVSchema&) = delete;

  void load(const JV* schema);

  // Compiles `value` into this schema's context as the sub-schema at `segment`/`name` below
  // its base, so that references of the context's schemas reach it and its own reach theirs.
  // The result must not outlive this schema.
  std::unique_ptr<JVSchema> compileMember(const JV* value, const std::string& segment, const std::string& name) const;
  // Hands the absolute URLs of references that no schema of this schema's context answers to
  // `loader`, which may compile the schema named (with compileMember) and return it: a
  // document of many schemas is then compiled one schema at a time, as validation first
  // reaches each. What the loader raises is the reference's issue.
  void setLoader(std::function<JVSchema*(const std::string& absoluteUrl)> loader);

  bool validate(const JV* value, JVValidationResult& result) const;
  bool validate(const JVDoc* document, JVValidationResult& result) const;
  // How plainly the schema is written for values of another kind than this one: by a "const",
  // or an "enum" of one value, that the value does not hold, or, with `members`, that a member
  // of the value does not hold under "properties"; else, with `members`, by a member it
  // requires that the value lacks; else, with `members`, by such a value that a member's
  // member, at any depth, does not hold. Found in the schema itself or through up to `steps`
  // references, "allOf" members and alternatives ("anyOf", "oneOf": as plainly as the least
  // plain of them), apart from the schema's other keywords, which validation may never reach.
  KindRefusal kindRefusal(const JV* value, bool members = true, unsigned steps = 8) const;

  // Installs the keywords compiled by a dialect; an empty list makes the schema true.
  void setKeywords(KeywordList&& keywords);

  // Makes this schema the root of a new schema resource (a document root, or an id).
  SchemaResource* startResource();
  // The schema of this schema's context registered under the absolute URL, or null.
  JVSchema* registeredSchema(const std::string& absoluteUrl) const;
  // The resource this schema belongs to.
  const SchemaResource* resource() const { return resourceOfSchema; }

 private:
  std::shared_ptr<SchemaContext> context;
  std::variant<bool, KeywordList> body;
  std::unique_ptr<SchemaResource> ownResource;
  SchemaResource* resourceOfSchema = nullptr;
  // Whether the schema object has "unevaluatedProperties" or "unevaluatedItems".
  bool readsMarks = false;
};

// Compiles `value` as a sub-schema with one more path segment, so that it is registered
// under its place below the current base URL.
std::unique_ptr<JVSchema> compileSubSchema(const std::shared_ptr<SchemaContext>& context, const JV* value,
                                           const std::string& segment);

}  // namespace zarvane::jv::schema
