// The large generated document of the OpenAPI benchmarks (the pet store of the reader's
// test corpus, copied with renamed components and paths until its JSON text passes a size)
// and the formats that real descriptions use.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::bench {

// Points every component reference of a copied value at the copy's own components.
inline void renameReferences(jv::JV& value, const std::string& suffix) {
  std::vector<jv::JV*> pending{&value};
  while (!pending.empty()) {
    jv::JV* node = pending.back();
    pending.pop_back();
    if (node->type() == jv::JV::Type::Array) {
      for (const auto& element : node->array()) pending.push_back(element.get());
    } else if (node->type() == jv::JV::Type::Object) {
      jv::JV* ref = node->property("$ref");
      if (ref && ref->type() == jv::JV::Type::String && ref->string().starts_with("#/components/")) {
        ref->setString(ref->string() + suffix);
      }
      for (const auto& member : node->object()) pending.push_back(member.second.get());
    }
  }
}

inline std::unique_ptr<jv::JVDoc> generateDocument(std::size_t minimumBytes = 10 * 1000 * 1000) {
  const std::filesystem::path corpusFile =
      std::filesystem::path(__FILE__).parent_path() / "../../src/openapi/tests/corpus/petstore_30.yaml";
  auto corpus = jv::readFile(corpusFile);
  const jv::JV& source = *corpus->root();
  auto doc = std::make_unique<jv::JVDoc>();
  jv::JV* root = doc->setRoot(jv::JV::Type::Object);
  for (const char* member : {"openapi", "info", "servers", "tags", "security"}) {
    root->setProperty(member, source.property(member)->clone());
  }
  jv::JV* paths = root->setObjectProperty("paths");
  jv::JV* components = root->setObjectProperty("components");
  components->setProperty("securitySchemes", source.property("components")->property("securitySchemes")->clone());
  std::string text;
  for (int copy = 0;; ++copy) {
    const std::string suffix = std::to_string(copy).insert(0, 1, '_');
    for (const auto& [kind, entries] : source.property("components")->object()) {
      if (kind == "securitySchemes") continue;
      jv::JV* target =
          components->property(kind) ? components->property(kind) : components->setObjectProperty(kind);
      for (const auto& [name, entry] : entries->object()) {
        renameReferences(*target->setProperty(name + suffix, entry->clone()), suffix);
      }
    }
    for (const auto& [path, item] : source.property("paths")->object()) {
      renameReferences(*paths->setProperty("/copy" + std::to_string(copy) + path, item->clone()), suffix);
    }
    if (copy % 100 == 99) {
      jv::writeString(*doc, text, FileFormat::JSON);
      if (text.size() >= minimumBytes) return doc;
    }
  }
}

// The formats of real descriptions that are not built in.
inline const openapi::SchemaFormatRegistry& realFormats() {
  static openapi::SchemaFormatRegistry registry;
  static const bool filled = [] {
    for (const char* name : {"binary", "byte", "uri-template", "decimal", "timestamp", "repo.nwo"}) {
      if (!registry.has(name)) registry.add(name, openapi::SchemaType::String);
    }
    return true;
  }();
  (void)filled;
  return registry;
}

}  // namespace zarvane::bench
