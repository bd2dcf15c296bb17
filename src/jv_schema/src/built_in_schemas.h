#pragma once
#include <functional>
#include <string>
#include <unordered_map>

namespace zarvane::jv::schema {

class JVSchema;

using SchemaLoader = std::function<JVSchema*(const std::string&)>;

// Loaders asked for URLs that no built-in document answers; the program registers none,
// and no schema is ever fetched from the network or read from a path named in a document.
std::unordered_map<std::string, SchemaLoader>& schemaLoaders();
void registerSchemaLoader(const std::string& name, SchemaLoader loader);
void unregisterSchemaLoader(const std::string& name);

// The compiled built-in document (meta-schemas of the five drafts with their vocabularies,
// the OpenAPI 3.0 and 3.1 document schemas) whose id is the URL, compiled on first use and
// kept for the life of the process; else a loader's answer; else null. Not owned by the caller.
JVSchema* loadBuiltInSchema(const std::string& url);

JVSchema* openapi30MetaSchema();
JVSchema* openapi31MetaSchema();

}  // namespace zarvane::jv::schema
