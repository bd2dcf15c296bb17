#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jv/src/jv_pointer.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::jv::schema {

class JVSchema;
class JVSchemaDialect;
struct SchemaResource;

// The compile-time state that a root schema shares with all of its sub-schemas: the base
// URLs in force with the path below each, the schemas by absolute URL, and the dialect.
class SchemaContext {
 public:
  // A context whose documents were retrieved from `baseUrl` (by default the system's own),
  // with the dialect fixed when `dialect` is not empty.
  explicit SchemaContext(const std::string& baseUrl, std::string dialect = {});
  SchemaContext();

  const std::string& currentBaseUrl() const;
  const std::string& previousBaseUrl() const;
  void pushBaseUrl(const std::string& id);
  void popBaseUrl();
  void pushPath(const std::string& segment);
  void popPath();
  // The dialect id the context has fixed; empty before its first schema object.
  const std::string& dialectId() const { return dialect; }
  // The schema resource of the current base: its root set the base (null before the
  // context's root schema is loaded).
  SchemaResource* currentResource() const { return stack.back().resource; }
  void setCurrentResource(SchemaResource* resource) { stack.back().resource = resource; }

  void addSchema(JVSchema* schema);
  // Registers the schema under the current base with the anchor as fragment.
  void addSchema(JVSchema* schema, const std::string& anchor);
  JVSchema* findSchema(const std::string& url, bool builtInsFirst) const;
  // The schema registered under the absolute URL, or null.
  JVSchema* registeredSchema(const std::string& absoluteUrl) const;

  std::unique_ptr<JVSchemaDialect> getDialect(const JV* schemaMember);

  // Answers the absolute URLs that no registered schema answers; null where it knows none.
  using Loader = std::function<JVSchema*(const std::string& absoluteUrl)>;
  void setLoader(Loader loader) { loader_ = std::move(loader); }

 private:
  friend class SchemaNestingGuard;

  struct Entry {
    std::string baseUrl;
    JVPointer path;
    SchemaResource* resource = nullptr;
  };

  std::vector<Entry> stack;
  std::map<std::string, JVSchema*> schemas;
  std::string dialect;
  unsigned nesting = 0;
  Loader loader_;
};

// Pushes one path segment for as long as it lives, also when compiling throws.
class ContextPushHelper {
 public:
  ContextPushHelper(const std::shared_ptr<SchemaContext>& context, const std::string& segment);
  ~ContextPushHelper();
  ContextPushHelper(const ContextPushHelper&) = delete;
  ContextPushHelper& operator=(const ContextPushHelper&) = delete;

 private:
  const std::shared_ptr<SchemaContext>& context;
};

// Bounds how deeply schema objects nest while compiling, so that a hostile schema
// document cannot exhaust the stack.
class SchemaNestingGuard {
 public:
  static constexpr unsigned limit = 500;

  SchemaNestingGuard(SchemaContext& context, const JV* schema);
  ~SchemaNestingGuard() { --context.nesting; }
  SchemaNestingGuard(const SchemaNestingGuard&) = delete;
  SchemaNestingGuard& operator=(const SchemaNestingGuard&) = delete;

 private:
  SchemaContext& context;
};

}  // namespace zarvane::jv::schema
