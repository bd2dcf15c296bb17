#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_i18n {

// Translated texts of a document for any number of locales, looked up by locale and key;
// a key is the JSON Pointer of the text in the source document, as the text file holds it.
class Translator {
 public:
  Translator();
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // Adds the members of an object of texts under locale, replacing texts of the same key,
  // and registers the locale once every member is added. A jv::JVError at the value:
  // "Invalid locale data" for a value that is no object; "Invalid literal for key: {key}" for
  // a member that is no string, the members before it (in byte order) staying added.
  void addTranslations(const std::string& locale, const jv::JV* texts);

  // The text for exactly this locale and key; no fallback to other locales.
  std::optional<std::string> translate(const std::string& locale, const std::string& key) const;
  bool hasTranslation(const std::string& locale, const std::string& key) const;
  bool hasLocale(const std::string& locale) const;
  // The number of texts held over all locales.
  std::size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarvane::openapi_i18n
