#include "openapi_generator/src/context.h"

#include <stdexcept>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/placed_message.h"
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
  const jv::JV* root = texts ? texts->root() : nullptr;
  if (root == nullptr || root->type() != jv::JV::Type::Object) {
    throw std::runtime_error(placedMessage("Invalid locale data", path, root ? root->pos : Pos::invalid(),
                                           "an object of texts by key is expected"));
  }
  // The translator names no place: the file's author is told where the text is missing.
  for (const auto& [key, text] : root->object()) {
    if (text->type() != jv::JV::Type::String) {
      throw std::runtime_error(placedMessage("Invalid literal for key: " + key, path, text->pos, "a text is expected"));
    }
  }
  translator_->addTranslations(locale, root);
  TranslationFile& file = translationFiles_.emplace_back(TranslationFile{.locale = locale, .path = path, .keys = {}});
  for (const auto& [key, text] : texts->root()->object()) file.keys.push_back(key);
}

}  // namespace zarvane::openapi_generator
