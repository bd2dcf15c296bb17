/*
 * Answers schema URLs from a fixed table of embedded JSON documents, with registered loaders as
 * the fallback. A lookup finds the table entry for the URL, then parses and compiles its resource
 * on the first request; the result stays in a static array whose slots run parallel to the table.
 * Loaders sit in a static map keyed by name and are asked only when the table has no match.
 */
#include "jv_schema/src/built_in_schemas.h"

#include <array>
#include <memory>
#include <string_view>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema_resources.h"

namespace zarvane::jv::schema {
namespace {

constexpr const char* openapi30Id = "https://spec.openapis.org/oas/3.0/schema/2021-09-28";
constexpr const char* openapi31Id = "https://spec.openapis.org/oas/3.1/schema/2022-10-07";

struct BuiltInDocument {
  std::string_view resource;
  std::string_view id;  // as published, a trailing "#" left out
  bool idEndsInHash;    // then the id is accepted with and without it
};

// The size must equal the number of entries: too small does not compile, and too large leaves
// trailing entries with an empty id, which an empty URL would match in findDocument.
constexpr std::array<BuiltInDocument, 20> builtInDocuments{{
    {"draft4_meta_schema.json", "http://json-schema.org/draft-04/schema", true},
    {"draft6_meta_schema.json", "http://json-schema.org/draft-06/schema", true},
    {"draft7_meta_schema.json", "http://json-schema.org/draft-07/schema", true},
    {"draft2019_09_meta_schema.json", "https://json-schema.org/draft/2019-09/schema", false},
    {"draft2019_09_vocab_applicator.json", "https://json-schema.org/draft/2019-09/meta/applicator", false},
    {"draft2019_09_vocab_content.json", "https://json-schema.org/draft/2019-09/meta/content", false},
    {"draft2019_09_vocab_core.json", "https://json-schema.org/draft/2019-09/meta/core", false},
    {"draft2019_09_vocab_format.json", "https://json-schema.org/draft/2019-09/meta/format", false},
    {"draft2019_09_vocab_meta_data.json", "https://json-schema.org/draft/2019-09/meta/meta-data", false},
    {"draft2019_09_vocab_validation.json", "https://json-schema.org/draft/2019-09/meta/validation", false},
    {"draft2020_12_meta_schema.json", "https://json-schema.org/draft/2020-12/schema", false},
    {"draft2020_12_vocab_applicator.json", "https://json-schema.org/draft/2020-12/meta/applicator", false},
    {"draft2020_12_vocab_content.json", "https://json-schema.org/draft/2020-12/meta/content", false},
    {"draft2020_12_vocab_core.json", "https://json-schema.org/draft/2020-12/meta/core", false},
    {"draft2020_12_vocab_format_annotation.json", "https://json-schema.org/draft/2020-12/meta/format-annotation",
     false},
    {"draft2020_12_vocab_meta_data.json", "https://json-schema.org/draft/2020-12/meta/meta-data", false},
    {"draft2020_12_vocab_unevaluated.json", "https://json-schema.org/draft/2020-12/meta/unevaluated", false},
    {"draft2020_12_vocab_validation.json", "https://json-schema.org/draft/2020-12/meta/validation", false},
    {"openapi_30_meta_schema.json", openapi30Id, false},
    {"openapi_31_meta_schema.json", openapi31Id, false},
}};

const BuiltInDocument* findDocument(std::string_view url) {
  // One trailing "#" is dropped before comparing, so ".../draft/2020-12/schema#" finds the same
  // entry as the form without it.
  if (!url.empty() && url.back() == '#') url.remove_suffix(1);
  for (const BuiltInDocument& document : builtInDocuments) {
    if (url == document.id) return &document;
    if (document.idEndsInHash && url.size() == document.id.size() + 1 && url.back() == '#' &&
        url.substr(0, document.id.size()) == document.id)
      return &document;
  }
  return nullptr;
}

// One compiled schema per document, however its id was spelled.
std::array<std::unique_ptr<JVSchema>, builtInDocuments.size()>& compiledDocuments() {
  static std::array<std::unique_ptr<JVSchema>, builtInDocuments.size()> compiled;
  return compiled;
}

JVSchema* compileDocument(const BuiltInDocument& document) {
  // The slot index is the entry's distance from the start of the table, so the argument must refer
  // into builtInDocuments and not to a copy. Draft 7 is the third entry and gets slot 2.
  auto& slot = compiledDocuments()[static_cast<std::size_t>(&document - builtInDocuments.data())];
  if (!slot) {
    auto schema = std::make_unique<JVSchema>();
    auto parsed = readString(resources::jv_schema(document.resource), FileFormat::JSON);
    schema->load(parsed->root());
    // Filled only after load returns, so an exception while parsing or compiling leaves the slot
    // empty and the next request starts over.
    slot = std::move(schema);
  }
  return slot.get();
}

}  // namespace

std::unordered_map<std::string, SchemaLoader>& schemaLoaders() {
  static std::unordered_map<std::string, SchemaLoader> loaders;
  return loaders;
}

void registerSchemaLoader(const std::string& name, SchemaLoader loader) {
  // A second registration under the same name is ignored; to replace a loader, unregister it
  // first.
  schemaLoaders().try_emplace(name, std::move(loader));
}

void unregisterSchemaLoader(const std::string& name) { schemaLoaders().erase(name); }

JVSchema* loadBuiltInSchema(const std::string& url) {
  if (const BuiltInDocument* document = findDocument(url)) return compileDocument(*document);
  // The map has no defined order, so when several loaders know a URL, whichever comes first
  // answers. A loader must not register or unregister loaders while it runs, as that changes the
  // map under this loop.
  for (const auto& [name, loader] : schemaLoaders())
    if (JVSchema* schema = loader(url)) return schema;
  return nullptr;
}

JVSchema* openapi30MetaSchema() { return loadBuiltInSchema(openapi30Id); }

JVSchema* openapi31MetaSchema() { return loadBuiltInSchema(openapi31Id); }

}  // namespace zarvane::jv::schema
