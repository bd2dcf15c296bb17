#pragma once

#include <string>

#include "code_morph/src/base_model.h"

// The documentation site's Astro project: files are plain texts rendered elsewhere, named
// here by kind.
namespace zarvane::code_morph::astro {

class SourceFile : public base::SourceFile {
 public:
  using base::SourceFile::SourceFile;
};

class Project : public base::ProjectOf<SourceFile> {
 public:
  using ProjectOf::ProjectOf;

  // src/components/{name}.astro and src/pages/{name}.astro; names may hold slashes
  // (de/index).
  SourceFile* addComponentFile(const std::string& name);
  SourceFile* addPageFile(const std::string& name);
  SourceFile* tsConfigFile() { return getOrCreateSourceFile("tsconfig.json"); }
  SourceFile* packageJsonFile() { return getOrCreateSourceFile("package.json"); }
  SourceFile* astroConfigFile() { return getOrCreateSourceFile("astro.config.mjs"); }
  SourceFile* tailwindConfigFile() { return getOrCreateSourceFile("tailwind.config.cjs"); }
  SourceFile* readmeFile() { return getOrCreateSourceFile("README.md"); }
};

}  // namespace zarvane::code_morph::astro
