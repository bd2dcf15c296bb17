#include "openapi_generator/src/imported_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvane::openapi_generator {
namespace {

// The files of a site, a TypeScript server and a Java server that a kept file may import.
const std::vector<std::string> candidates{
    "src/components/de/schemas/Pet.astro",
    "src/components/schemas/Pet.astro",
    "src/components/schema_usage/Pet.ts",
    "src/components/schema_usage/Owner.ts",
    "src/modules/pets/routes.ts",
    "src/modules/pets/index.ts",
    "src/modules/express/index.ts",
    "src/pets/pets.controller.ts",
    "src/main/java/com/acme/pets/PetsService.java",
    "src/main/java/com/acme/pets/PetsController.java",
    "src/main/java/com/acme/shared/dto/Owner.java",
    "src/main/java/com/acme/shared/dto/Pet.java",
    "src/main/java/com/acme/shared/Names.java",
    "README.md",
};

TEST(ImportedFiles, AreTheCandidatesAFileNamesInItsImports) {
  struct Case {
    std::string path;
    std::string text;
    std::vector<std::string> imported;
  };
  for (const auto& [path, text, imported] : std::initializer_list<Case>{
           // Through an alias, with the extension, in the folder the alias names (not a locale's
           // beside it); an npm package's file is none of the output's.
           {"src/pages/pet.astro",
            "---\nimport Resource from '@tolvern/template/src/components/Resource.astro';\n"
            "import Pet from \"@components/schemas/Pet.astro\";\n---\n<Pet />\n",
            {"src/components/schemas/Pet.astro"}},
           {"src/components/schemas/Pet.astro", "import usage from '@components/schema_usage/Pet.ts';",
            {"src/components/schema_usage/Pet.ts"}},
           // An alias that does not name its folder, and one that is a character alone.
           {"src/pages/owner.astro", "import usage from '@usage/Owner.ts';\nimport Pet from '~/schemas/Pet.astro';",
            {"src/components/de/schemas/Pet.astro", "src/components/schemas/Pet.astro",
             "src/components/schema_usage/Owner.ts"}},
           // Beside the file, without the extension, re-exported, or as a folder's index; a
           // package's name ('express') names no file of the output.
           {"src/modules/pets/index.ts", "export { includeMe, routes } from './routes';",
            {"src/modules/pets/routes.ts"}},
           {"src/modules/index.ts", "import { type Express } from 'express';\nimport * as pets from './pets';\n",
            {"src/modules/pets/index.ts"}},
           {"src/pets/pets.module.ts", "import { PetsController } from '../pets/pets.controller';",
            {"src/pets/pets.controller.ts"}},
           {"src/app.js", "const routes = require('./modules/pets/routes');\nconst lazy = import(\n  './pets');",
            {"src/modules/pets/routes.ts"}},
           // A path that climbs out of the output folder, a keyword that is part of a word, text
           // across lines and an unclosed quote name nothing.
           {"src/app.ts",
            "import x from '../../src/modules/pets/routes';\nconst imported = 'src/modules/pets/routes';\n"
            "import y from './modules/pets\n/routes';\nimport z from './modules/pets/routes",
            {}},
           // A class imported, a package imported whole, a static member, and a class of its own
           // package named in the text (PetsService, not PetsController).
           {"src/main/java/com/acme/pets/PetsServiceImpl.java",
            "package com.acme.pets;\n\nimport com.acme.shared.dto.Owner;\nimport java.util.List;\n\n"
            "public class PetsServiceImpl implements PetsService {}\n",
            {"src/main/java/com/acme/pets/PetsService.java", "src/main/java/com/acme/shared/dto/Owner.java"}},
           {"src/main/java/com/acme/App.java",
            "import com.acme.shared.dto.*;\nimport static com.acme.shared.Names.PET;\n",
            {"src/main/java/com/acme/shared/dto/Owner.java", "src/main/java/com/acme/shared/dto/Pet.java",
             "src/main/java/com/acme/shared/Names.java"}},
           // Files of other kinds import nothing.
           {"docs/notes.md", "import Pet from './src/components/schemas/Pet.astro';", {}},
       }) {
    SCOPED_TRACE(path);
    EXPECT_EQ(importedFiles(path, text, candidates), imported);
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator
