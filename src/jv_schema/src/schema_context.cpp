/*
 * Tracks where compilation stands in a schema document and finds schemas by URL. Each stack entry
 * pairs a base URL with the path walked below it; an id pushes an entry and a sub-schema extends
 * the path of the top one. Schemas are registered from that position, and lookups go through the
 * registered ones, the loader and the built-in documents.
 */
#include "jv_schema/src/schema_context.h"

#include <fmt/format.h>

#include "jv/src/jv.h"
#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/schema_url.h"
#include "jv_schema/src/value_access.h"

namespace zarvane::jv::schema {

SchemaContext::SchemaContext(const std::string& baseUrl, std::string dialect) : dialect(std::move(dialect)) {
  // This bottom entry must stay for the context's whole life, as the other methods read the top of
  // the stack unchecked.
  stack.push_back({baseUrl, JVPointer(), nullptr});
}

SchemaContext::SchemaContext() : SchemaContext(defaultBaseUrl()) {}

const std::string& SchemaContext::currentBaseUrl() const { return stack.back().baseUrl; }

// Needs at least one pushed base URL: with a single entry the index would wrap around.
const std::string& SchemaContext::previousBaseUrl() const { return stack[stack.size() - 2].baseUrl; }

void SchemaContext::pushBaseUrl(const std::string& id) {
  stack.push_back({resolveUrl(id, currentBaseUrl()), JVPointer(), nullptr});
}

void SchemaContext::popBaseUrl() { stack.pop_back(); }

void SchemaContext::pushPath(const std::string& segment) { stack.back().path.append(segment); }

void SchemaContext::popPath() { stack.back().path = stack.back().path.parent(); }

void SchemaContext::addSchema(JVSchema* schema) {
  schemas.insert_or_assign(combineUrl(currentBaseUrl(), stack.back().path), schema);
  // A JSON Pointer from an outer base may cross the ids nested below it: the schema is
  // found by its whole path from each enclosing base too.
  if (stack.size() < 2) return;
  JVPointer crossing = stack.back().path;
  // Walks outwards, lengthening the path at each base: with /$defs/x below base A and /items below
  // base B, the schema is registered at /items of B and at /$defs/x/items of A. try_emplace leaves
  // an outer place that is already taken as it is.
  for (std::size_t entry = stack.size() - 1; entry-- > 0;) {
    JVPointer outer = stack[entry].path;
    outer.append(crossing.tokens);
    crossing = std::move(outer);
    schemas.try_emplace(combineUrl(stack[entry].baseUrl, crossing), schema);
  }
}

void SchemaContext::addSchema(JVSchema* schema, const std::string& anchor) {
  schemas.insert_or_assign(combineUrl(currentBaseUrl(), anchor), schema);
}

// With `builtInsFirst` a built-in schema wins over one registered under the same URL; without it,
// built-in schemas are not consulted here at all.
JVSchema* SchemaContext::findSchema(const std::string& url, bool builtInsFirst) const {
  if (builtInsFirst) {
    if (JVSchema* builtIn = loadBuiltInSchema(url)) return builtIn;
  }
  const std::string absolute = resolveUrl(url, currentBaseUrl());
  if (JVSchema* registered = registeredSchema(absolute)) return registered;
  if (loader_) {
    if (JVSchema* loaded = loader_(absolute)) return loaded;
  }
  if (!builtInsFirst) return nullptr;
  // A fragment of another document: that document is found whole, then the fragment in
  // its own context.
  const std::size_t hash = absolute.find('#');
  if (hash == std::string::npos) return nullptr;
  const JVSchema* document = loadBuiltInSchema(absolute.substr(0, hash));
  return document ? document->registeredSchema(absolute) : nullptr;
}

JVSchema* SchemaContext::registeredSchema(const std::string& absoluteUrl) const {
  auto found = schemas.find(absoluteUrl);
  return found == schemas.end() ? nullptr : found->second;
}

// The first schema object fixes the context's dialect, by its own member or by the registry's
// default. A later member selects the dialect returned for it but leaves the fixed one, which
// objects without a member go on using.
std::unique_ptr<JVSchemaDialect> SchemaContext::getDialect(const JV* schemaMember) {
  auto& registry = JVDialectRegistry::instance();
  if (!schemaMember) {
    if (dialect.empty()) dialect = registry.defaultDialect();
    return registry.findDialect(dialect);
  }
  auto found = registry.findDialect(schemaMember);
  if (dialect.empty()) dialect = textOf(schemaMember);
  return found;
}

// Only a reference to the caller's shared_ptr is kept, so that pointer must outlive the helper.
ContextPushHelper::ContextPushHelper(const std::shared_ptr<SchemaContext>& context, const std::string& segment)
    : context(context) {
  context->pushPath(segment);
}

ContextPushHelper::~ContextPushHelper() { context->popPath(); }

SchemaNestingGuard::SchemaNestingGuard(SchemaContext& context, const JV* schema) : context(context) {
  if (++context.nesting > limit) {
    // A constructor that throws gets no destructor call, so the count is taken back here. Level
    // 500 still compiles; level 501 throws.
    --context.nesting;
    throw JVError(fmt::format("schemas are nested more than {} deep", limit), schema);
  }
}

}  // namespace zarvane::jv::schema
