/*
 * Maps component and page names to their Astro source paths and adds them as new files, so a
 * repeated name throws.
 */
#include "code_morph/src/astro_project.h"

#include <fmt/format.h>

namespace zarvane::code_morph::astro {

SourceFile* Project::addComponentFile(const std::string& name) {
  return addSourceFile(fmt::format("src/components/{}.astro", name));
}

SourceFile* Project::addPageFile(const std::string& name) {
  return addSourceFile(fmt::format("src/pages/{}.astro", name));
}

}  // namespace zarvane::code_morph::astro
