/*
 * Compares the keys of the document's texts with the translations given to the run.
 * checkTranslationLocales throws on a file for a locale the site lacks, while reportTranslations
 * only writes lists and lets the run go on. The report combines the keys the site recorded as
 * missing with a check of its own over the document's keys, so it needs the site to be generated
 * first.
 */
#include "openapi_generator_doc_html/src/translation_report.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "openapi/src/node_visitor.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator_doc_html/src/context.h"
#include "openapi_i18n/src/translator.h"
#include "openapi_i18n/src/visitor_handler.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// The keys of the document's texts, as the i18n command writes them, in byte order.
std::vector<std::string> documentTextKeys(const openapi_generator::Context& run, const Context& site) {
  using TextPlace = openapi_i18n::VisitorHandler::TextPlace;
  // The two kinds of place need different keys: beside a "$ref", a node at "/a/b" with the field
  // "summary" gives "/a/b/summary", while other texts get the key the run's translationKey
  // chooses.
  openapi_i18n::VisitorHandler handler([&run](const openapi::Node* node, const std::string& field, const std::string&,
                                              TextPlace place) -> std::optional<std::string> {
    // A text beside a "$ref" stands in the "$ref" object, the value of the node standing for it.
    return place == TextPlace::BesideReference ? run.nodePointer(node) + "/" + field : run.translationKey(node, field);
  });
  openapi::visitNodes(site.openapi(), handler);
  return handler.takeKeys();
}

// The heading has to end in a newline itself; only the keys get one added here.
void printKeys(std::ostream& err, const std::string& heading, const std::set<std::string>& keys) {
  err << heading;
  for (const std::string& key : keys) err << key << '\n';
}

}  // namespace

// Stops at the first file that does not fit, so further ones come to light only after that one is
// corrected.
void checkTranslationLocales(const openapi_generator::Context& run, const Context& site) {
  const std::vector<std::string>& locales = site.configuration().locales();
  for (const auto& file : run.translationFiles()) {
    if (site.configuration().hasLocale(file.locale)) continue;
    throw std::runtime_error(fmt::format(
        "{}: the translation file is for the locale {}, which the site does not have (its locales: {}); "
        "list it under doc_html.i18n.locales in the configuration file",
        file.path, file.locale, locales.empty() ? "none" : fmt::format("{}", fmt::join(locales, ", "))));
  }
}

void reportTranslations(std::ostream& err, const openapi_generator::Context& run, const Context& site) {
  const std::vector<std::string>& locales = site.configuration().locales();
  const bool translated = std::any_of(locales.begin(), locales.end(), [&site](const std::string& locale) {
    return locale != site.configuration().defaultLocale();
  });
  // A site in its default locale only, without translation files, has nothing to compare, so the
  // document is not walked and nothing is printed.
  if (!translated && run.translationFiles().empty()) return;
  const std::vector<std::string> textKeys = documentTextKeys(run, site);
  // Texts the site does not show are listed too: a translator works from what i18n extracts.
  std::set<std::string> missing = site.missingTranslationKeys();
  for (const std::string& locale : locales) {
    if (locale == site.configuration().defaultLocale()) continue;
    for (const std::string& key : textKeys) {
      // The set holds keys without their locale: a text that both "de" and "fr" lack is one line
      // and counts once in the heading. A text that only one of them lacks is listed as well,
      // without saying which.
      if (!run.translator().hasTranslation(locale, key)) missing.insert(key);
    }
  }
  if (!missing.empty()) {
    printKeys(err,
              fmt::format("{}: {} texts have no translation and stay as the document has them:\n", run.inputPath(),
                          missing.size()),
              missing);
  }
  for (const auto& file : run.translationFiles()) {
    std::set<std::string> unknown;
    for (const std::string& key : file.keys) {
      // Binary search relies on documentTextKeys returning its keys in byte order; unsorted keys
      // would be reported as unknown although they exist.
      if (!std::binary_search(textKeys.begin(), textKeys.end(), key)) unknown.insert(key);
    }
    // A file whose keys all match a text gets no heading.
    if (unknown.empty()) continue;
    printKeys(err,
              fmt::format("{}: {} keys match no text of {} and are not used:\n", file.path, unknown.size(),
                          run.inputPath()),
              unknown);
  }
  err.flush();
}

}  // namespace zarvane::openapi_generator::doc_html
