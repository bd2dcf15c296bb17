#include "openapi_generator/src/context.h"

#include <stdexcept>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/schema_format.h"
#include "openapi_i18n/src/translator.h"

namespace zarvane::openapi_generator {

Context::Context()
    : fileSystem_(localFileSystem()),
      formats_(std::make_unique<openapi::SchemaFormatRegistry>()),
      translator_(std::make_unique<openapi_i18n::Translator>()) {}

Context::~Context() = default;

void Context::addTranslationFile(const std::string& locale, const std::string& path) {
  const std::unique_ptr<jv::JVDoc> texts = jv::readFile(path);
  // An empty file reads as no document at all: no object of texts, as for any other value.
  if (!texts || !texts->root()) throw std::runtime_error("Invalid locale data");
  translator_->addTranslations(locale, texts->root());
  TranslationFile& file = translationFiles_.emplace_back(TranslationFile{.locale = locale, .path = path, .keys = {}});
  for (const auto& [key, text] : texts->root()->object()) file.keys.push_back(key);
}

}  // namespace zarvane::openapi_generator
