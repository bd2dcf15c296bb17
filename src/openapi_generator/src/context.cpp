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
  constexpr std::string_view objectExpected = "an object of texts by key is expected";
  if (root == nullptr) {
    throw std::runtime_error(placedMessage("Invalid locale data", path, Pos::invalid(), objectExpected));
  }
  // The translator names the value; the file's author is told where it is.
  try {
    translator_->addTranslations(locale, root);
  } catch (const jv::JVError& error) {
    const std::string_view reason = error.node == root ? objectExpected : "a text is expected";
    throw std::runtime_error(placedMessage(error.what(), path, error.node->pos, reason));
  }
  TranslationFile& file = translationFiles_.emplace_back(TranslationFile{.locale = locale, .path = path, .keys = {}});
  for (const auto& [key, text] : texts->root()->object()) file.keys.push_back(key);
}

}  // namespace zarvane::openapi_generator
