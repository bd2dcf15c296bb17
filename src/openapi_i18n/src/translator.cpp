/*
 * Keeps texts in one hash table keyed by the pair of locale and key, so a lookup is a single exact
 * match. A separate set records the locales, so one whose object had no members is still known.
 * Loading fills both; the queries only read them.
 */
#include "openapi_i18n/src/translator.h"

#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "jv/src/jv.h"

namespace zarvane::openapi_i18n {

namespace {

using LocaleKey = std::pair<std::string, std::string>;

}  // namespace

struct Translator::Impl {
  // Inside Impl, not in the anonymous namespace: Impl is the header's class.
  struct CustomHasher {
    std::size_t operator()(const LocaleKey& pair) const {
      std::size_t seed = std::hash<std::string>()(pair.first);
      // Mixing in the shifted seed makes order count: a plain XOR would give (a, b) and (b, a) the
      // same hash.
      seed ^= std::hash<std::string>()(pair.second) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
      return seed;
    }
  };
  std::unordered_set<std::string> locales;
  std::unordered_map<LocaleKey, std::string, CustomHasher> texts;
};

Translator::Translator() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Translator::~Translator() = default;

void Translator::addTranslations(const std::string& locale, const jv::JV* texts) {
  if (texts->type() != jv::JV::Type::Object) throw jv::JVError("Invalid locale data", texts);
  for (const auto& [key, text] : texts->object()) {
    if (text->type() != jv::JV::Type::String) throw jv::JVError("Invalid literal for key: " + key, text.get());
    impl_->texts.insert_or_assign(LocaleKey(locale, key), text->string());
  }
  // After a throw above, a new locale stays unregistered, though translate finds the members
  // already added.
  impl_->locales.insert(locale);
}

std::optional<std::string> Translator::translate(const std::string& locale, const std::string& key) const {
  const auto found = impl_->texts.find(LocaleKey(locale, key));
  if (found == impl_->texts.end()) return std::nullopt;
  return found->second;
}

bool Translator::hasTranslation(const std::string& locale, const std::string& key) const {
  return impl_->texts.contains(LocaleKey(locale, key));
}

bool Translator::hasLocale(const std::string& locale) const { return impl_->locales.contains(locale); }

// One key under two locales counts twice.
std::size_t Translator::size() const { return impl_->texts.size(); }

}  // namespace zarvane::openapi_i18n
