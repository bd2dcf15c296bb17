#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvane::openapi_generator {

// The files among candidates that the source file at path, holding text, imports: a file a
// regeneration leaves as the user left it keeps, through this, the files it needs to build
// (paths below one output folder, as candidates are). Read from the text, so that what the
// user added counts too; a file that reads as importing more is harmless, as the imported
// files are only kept.
// - A script, TypeScript or Astro file imports by the module specifiers after `from`,
//   `import` and `require`: one starting with ./ or ../ names a path beside the file, any
//   other that holds a / the candidates whose path ends with it; one starting with @, ~ or #
//   (an alias: @components/schemas/Pet.astro) those that end with it less that character
//   (components/schemas/Pet.astro) or, when none does, less its first segment; either with or
//   without the file's extension, or as the folder holding an index file.
// - A Java file imports the classes its import declarations name, every class of a package it
//   imports whole, and the classes of its own package whose names it holds as words.
// - Other files import nothing.
std::vector<std::string> importedFiles(std::string_view path, std::string_view text,
                                       const std::vector<std::string>& candidates);

}  // namespace zarvane::openapi_generator
