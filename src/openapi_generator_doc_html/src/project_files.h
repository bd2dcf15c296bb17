#pragma once

#include <string>
#include <string_view>

#include "openapi_generator_doc_html/src/part.h"

// The files that make the site an Astro project wired to the template package.
namespace zarvane::openapi_generator::doc_html {

// A part whose template needs no data of its own.
class FixedPart : public Part {
 public:
  FixedPart(Context* context, code_morph::astro::SourceFile* file, std::string_view templateName)
      : Part(context, file, std::nullopt) {
    compile(templateName);
  }
};

// package.json: the site's name and version and the template package it depends on.
class PackageJson : public FixedPart {
 public:
  PackageJson(Context* context, code_morph::astro::SourceFile* file) : FixedPart(context, file, "package_json.jinja") {}
  void collectData() override;
};

// tsconfig.json with the @components alias the pages import through.
class TypeScriptConfig : public FixedPart {
 public:
  TypeScriptConfig(Context* context, code_morph::astro::SourceFile* file)
      : FixedPart(context, file, "typescript_config.jinja") {}
};

// astro.config.mjs: the template package's configuration, with i18n routing for locales.
class AstroConfig : public FixedPart {
 public:
  AstroConfig(Context* context, code_morph::astro::SourceFile* file) : FixedPart(context, file, "astro_config.jinja") {}
  void collectData() override;
};

// tailwind.config.cjs scanning the template package's and the site's sources.
class TailwindConfig : public FixedPart {
 public:
  TailwindConfig(Context* context, code_morph::astro::SourceFile* file)
      : FixedPart(context, file, "tailwind_config.jinja") {}
};

// src/middleware/index.ts: tells the pages the default locale.
class I18nMiddleware : public FixedPart {
 public:
  I18nMiddleware(Context* context, code_morph::astro::SourceFile* file)
      : FixedPart(context, file, "i18n_middleware.jinja") {}
  void collectData() override;
};

// src/pages/index.astro when every locale is prefixed: Astro redirects from it.
class MultiLocaleIndexPage : public FixedPart {
 public:
  MultiLocaleIndexPage(Context* context, code_morph::astro::SourceFile* file)
      : FixedPart(context, file, "multi_locale_index_page.jinja") {}
};

// The input document copied byte for byte, keeping the author's format and comments.
class OpenAPISchemaFile : public Part {
 public:
  // text: the input document's, as the run read it.
  OpenAPISchemaFile(Context* context, code_morph::astro::SourceFile* file, std::string_view text)
      : Part(context, file, std::nullopt), text(text) {}
  void generateCode() override;

 private:
  std::string_view text;
};

}  // namespace zarvane::openapi_generator::doc_html
