#pragma once

#include <iosfwd>

namespace zarvane::openapi_generator {
class Context;
}

namespace zarvane::openapi_generator::doc_html {

class Context;

// Stops the run when a translation file is for a locale the site does not have: its texts
// would be read and never shown. The message names the file, its locale and the configured
// locales.
void checkTranslationLocales(const openapi_generator::Context& run, const Context& site);

// Lists on err, after the site is made, every text of the document (as the i18n command
// extracts them) that a locale other than the default lacks, and for each translation file
// the keys that match no text of the document.
void reportTranslations(std::ostream& err, const openapi_generator::Context& run, const Context& site);

}  // namespace zarvane::openapi_generator::doc_html
