#pragma once

#include <string>

#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi_generator::doc_html {

// The API's overview component: title, version, summary and description (translated),
// terms, contact, licence, external documentation, servers, tags and security schemes.
class Overview : public Part {
 public:
  Overview(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)) {
    compile("overview.jinja");
  }
  void collectData() override;
};

// The index page that shows the overview when operations or schemas have pages of their own.
class OverviewPage : public PagePart {
 public:
  OverviewPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : PagePart(context, file, std::move(locale), "overview_page.jinja") {}
  void collectData() override;
};

// Compact JSON for an Astro expression: inside strings "<", ">", "&", "{" and "}" are
// written as \u escapes, so no text of the document can end the expression or the markup
// around it, while the value the component receives stays the same.
std::string toAstroExpressionJson(const nlohmann::json& value);

// Writes values as toAstroExpressionJson does, appended to one text, each as it stands at an
// indentation within a larger value: a caller that writes some parts of that value otherwise
// writes the rest with it.
class AstroExpressionWriter {
 public:
  explicit AstroExpressionWriter(std::string& out);
  void write(const nlohmann::json& value, unsigned indentation = 0);

 private:
  nlohmann::detail::serializer<nlohmann::json> serializer_;
};

}  // namespace zarvane::openapi_generator::doc_html
