/*
 * Compiles a schema value into a tree of JVSchema objects and applies that tree to values. Loading
 * registers the schema with its context, settles which resource it belongs to, and then stores a
 * plain boolean or lets the dialect fill in a keyword list. Subschemas share the context of their
 * parent. During validation the keywords can call back into validate for their subschemas, and the
 * one result passed along carries the nesting, the remaining steps and the scopes of the whole
 * run.
 */
#include "jv_schema/src/jv_schema.h"

#include <fmt/format.h>

#include "foundation/src/interrupt_cleanup.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/schema_context.h"
#include "jv_schema/src/value_access.h"

namespace zarvane::jv::schema {

JVSchema::JVSchema() : context(std::make_shared<SchemaContext>()), body(true) {
  context->addSchema(this);
}

JVSchema::JVSchema(const JV* schema) : context(std::make_shared<SchemaContext>()), body(true) {
  load(schema);
}

JVSchema::JVSchema(const JV* schema, const std::string& retrievalUrl)
    : context(std::make_shared<SchemaContext>(retrievalUrl)), body(true) {
  load(schema);
}

JVSchema* JVSchema::registeredSchema(const std::string& absoluteUrl) const {
  return context->registeredSchema(absoluteUrl);
}

// Used for subschemas: sharing the context is what lets load find the enclosing resource.
JVSchema::JVSchema(std::shared_ptr<SchemaContext> context, const JV* schema)
    : context(std::move(context)), body(true) {
  load(schema);
}

JVSchema::~JVSchema() {
  // Keywords go from the last to the first, the reverse of their creation.
  if (auto* keywords = std::get_if<KeywordList>(&body)) {
    while (!keywords->empty()) keywords->pop_back();
  }
}

void JVSchema::load(const JV* schema) {
  context->addSchema(this);
  // A current resource means this schema lies inside another and joins its resource; otherwise it
  // is the root and starts its own.
  if (SchemaResource* enclosing = context->currentResource())
    resourceOfSchema = enclosing;
  else
    context->setCurrentResource(startResource());  // the root of the context
  SchemaNestingGuard nesting(*context, schema);
  switch (kindOf(schema)) {
    case JV::Type::Object: {
      // Only the presence of the members counts, not their values. The flag is handed to
      // EvaluationScope on every validation.
      readsMarks = schema->hasProperty("unevaluatedProperties") || schema->hasProperty("unevaluatedItems");
      auto dialect = context->getDialect(schema->property("$schema"));
      dialect->process(context, this, schema);
      break;
    }
    case JV::Type::Boolean:
      body = booleanOf(schema);
      break;
    default:
      throw JVError("schema must be a boolean or an object", schema);
  }
}

// Pushes two segments, segment first and name inside it, and both are gone again when the compiled
// schema is returned.
std::unique_ptr<JVSchema> JVSchema::compileMember(const JV* value, const std::string& segment,
                                                 const std::string& name) const {
  ContextPushHelper outer(context, segment);
  return compileSubSchema(context, value, name);
}

void JVSchema::setLoader(std::function<JVSchema*(const std::string& absoluteUrl)> loader) {
  context->setLoader(std::move(loader));
}

// The returned pointer is owned by this schema, and a second call destroys the resource made by
// the first.
SchemaResource* JVSchema::startResource() {
  ownResource = std::make_unique<SchemaResource>();
  ownResource->root = this;
  resourceOfSchema = ownResource.get();
  return resourceOfSchema;
}

// Storing true for an empty list sends the schema {} down the boolean path of validate, which
// costs no step and no nesting level.
void JVSchema::setKeywords(KeywordList&& keywords) {
  if (keywords.empty())
    body = true;
  else
    body = std::move(keywords);
}

bool JVSchema::validate(const JV* value, JVValidationResult& result) const {
  if (const bool* answer = std::get_if<bool>(&body)) {
    if (!*answer) result.addIssue("false", "No value is allowed here", value);
    return *answer;
  }
  // A large value or schema takes a while to check: a run with things to clear heeds a
  // signal at every schema applied.
  throwIfInterrupted();
  // Stays alive until the method returns, so schemas applied by the keywords below count as nested
  // inside this one.
  NestingGuard nesting(result);
  if (nesting.exceeded()) {
    // Compiled schemas nest far less deep: only references lead this far.
    result.addIssue("$ref", fmt::format("schemas are nested more than {} deep", NestingGuard::limit), value);
    return false;
  }
  // Steps are not given back on return, so they bound the total work, where the nesting limit
  // bounds only the depth. Testing for zero before the decrement keeps the counter from passing
  // below it: with 1 left this schema still runs, and the next one is refused.
  if (result.stepsLeft == 0) {
    result.addIssue("$ref", "the check's budget of schemas to apply is spent", value);
    return false;
  }
  --result.stepsLeft;
  DynamicScopeGuard scope(result, resourceOfSchema);
  EvaluationScope evaluation(result, readsMarks);
  // The boolean case has returned above, so the variant surely holds a keyword list here.
  for (const auto& keyword : std::get<KeywordList>(body))
    if (!keyword->validate(value, result)) return false;
  return true;
}

// Combines the answers of the keywords by taking the greatest in the order of the enum, and stops
// early at OtherValue. A boolean schema answers None, even when it is false.
KindRefusal JVSchema::kindRefusal(const JV* value, bool members, unsigned steps) const {
  const auto* keywords = std::get_if<KeywordList>(&body);
  if (keywords == nullptr) return KindRefusal::None;
  KindRefusal plainest = KindRefusal::None;
  for (const auto& keyword : *keywords) {
    plainest = std::max(plainest, keyword->kindRefusal(value, members, steps));
    if (plainest == KindRefusal::OtherValue) break;
  }
  return plainest;
}

bool JVSchema::validate(const JVDoc* document, JVValidationResult& result) const {
  // A document without content is validated as null, the value it stands for.
  static const JV absent;
  const JV* root = document->root();
  return validate(root ? root : &absent, result);
}

std::unique_ptr<JVSchema> compileSubSchema(const std::shared_ptr<SchemaContext>& context, const JV* value,
                                           const std::string& segment) {
  // The segment is needed only while the constructor runs, since that is where the whole subschema
  // is compiled.
  ContextPushHelper pushed(context, segment);
  return std::make_unique<JVSchema>(context, value);
}

}  // namespace zarvane::jv::schema
