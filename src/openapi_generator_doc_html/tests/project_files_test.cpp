/*
 * Runs the documentation plugin end to end on a one-operation pet store and checks which files it
 * writes and what the project files among them say. A shared fixture keeps the two inputs, the API
 * document and the YAML configuration, in a real temporary directory, while the generator writes
 * into an in-memory file system that the tests read back. A test sets options on the plugin or
 * writes a configuration section, runs the generator, then compares the set of written paths or
 * the text of single files. Options and configuration must be in place before the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "code_morph/tests/command_output.h"
#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_doc_html/src/plugin.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// The leading YAML comment, the flow style and the quoted version matter: the document copy is
// compared with this text byte for byte, so a copy made by parsing and writing again would differ.
// The operation listPets and the schema Pet give the expected file names ListPets and Pet.
const char* const petsDocument = R"(# The pets of the store
openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: pets}]
paths:
  /pets:
    get: {operationId: listPets, tags: [pets], responses: {'200': {description: ok}}}
components:
  schemas:
    Pet: {type: object}
)";

// Compared as a whole, so key order, the two-space indent and the missing newline after the last
// brace are part of the expectation.
const char* const packageJson = R"({
  "name": "@tolvern/api-html-doc",
  "type": "module",
  "private": true,
  "version": "0.1.0",
  "scripts": {
    "dev": "astro dev",
    "start": "astro dev",
    "build": "astro check && astro build",
    "preview": "astro preview",
    "astro": "astro"
  },
  "dependencies": {
    "@tolvern/zarvane-doc-html-template": "^0.1.0",
    "@astrojs/check": "^0.3.4",
    "@astrojs/tailwind": "^5.1.0",
    "astro": "^4.0.8",
    "astro-icon": "^1.0.1",
    "tailwindcss": "^3.4.0",
    "typescript": "^5.3.3"
  }
})";

// The comma after the last entry of "paths" belongs to the expected text. TypeScript accepts it in
// its configuration, a strict JSON reader would not, so don't feed this file to one.
const char* const typescriptConfig = R"({
  "extends": "astro/tsconfigs/base",
  "compilerOptions": {
    "strictNullChecks": true,
    "baseUrl": "src",
    "types": [
      "astro/client"
    ],
    "paths": {
      "@components/*": [
        "components/*"
      ],
      "@layouts/*": [
        "layouts/*"
      ],
    }
  }
}
)";

// The raw string opens with a line break, so the expected file starts with an empty line. This is
// the form without locales; with locales the file wraps the base configuration in defineConfig
// instead.
const char* const plainAstroConfig = R"(
import baseConfig from '@tolvern/zarvane-doc-html-template/astro.config.mjs';


export default baseConfig;

)";

// The template package is looked up in two places, a node_modules folder two levels up and the
// project's own, so its classes are found wherever the package manager put it. Both paths have to
// follow a changed template package.
const char* const tailwindConfig = R"(/** @type {import('tailwindcss').Config} */
export default {
  content: [
    '../../node_modules/@tolvern/zarvane-doc-html-template/src/**/*.{astro,html,js,md,mdx,ts}',
    './node_modules/@tolvern/zarvane-doc-html-template/src/**/*.{astro,html,js,md,mdx,ts}',
    './src/**/*.{astro,html,js,md,mdx,ts}'
  ],
  theme: {
    extend: {
      backgroundColor: {
        sidebar: '#ccc',
      }
    },
  },
  plugins: [],
}
)";

// Inputs live on disk under dir and outputs in memory under "out/", so a run leaves nothing behind
// but the temporary directory. GoogleTest builds a new fixture for each test, hence options and
// files never carry over from one test to the next, only between the cases of one loop.
class DocProjectFiles : public ::testing::Test {
 protected:
  // The order counts: the directory must exist before the document is written, and the file system
  // and input path are set before any test body calls run().
  void SetUp() override {
    // mkdtemp needs the six X at the end of the template and overwrites them in place, so the
    // string must be writable and dir may take its value only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-doc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    const std::string path = (dir / "specs" / "pets.yaml").string();
    std::filesystem::create_directories(dir / "specs");
    std::ofstream(path) << petsDocument;
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. From
    // then on the generator owns the file system and files merely observes it.
    auto memory = std::make_unique<MemoryFileSystem>();
    files = memory.get();
    files->write(path, petsDocument);  // where the document copy reads it from
    generator.setFS(std::move(memory));
    generator.setInputPath(path);
    // The plugin is built with a reference to the generator that then takes it over; the pointer
    // returned is kept so that tests can still change its options. The relative output path "out"
    // becomes the prefix of the paths the tests expect.
    plugin = generator.addPlugin(std::make_unique<Plugin>(generator));
    plugin->setOutputPath("out");
  }
  // Runs after a failed assertion too, so the document and the configuration on disk go away
  // either way.
  void TearDown() override { std::filesystem::remove_all(dir); }

  void useConfig(const std::string& section) {
    std::ofstream(dir / "config.yaml") << "commands:\n  generate:\n    doc_html:\n" << section;
    generator.setConfigFilePath((dir / "config.yaml").string());
  }
  // An empty result stands for a run that succeeded. Only exceptions derived from std::exception
  // are turned into text.
  std::string runError() {
    try {
      generator.run();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  // SetUp put the input document into the same in-memory file system, so its path is taken out
  // again to leave just what the generator wrote. The set is a copy, the file system itself stays
  // as it is.
  std::set<std::string> written() const {
    std::set<std::string> paths = files->files();
    paths.erase(generator.inputPath());
    return paths;
  }

  std::filesystem::path dir;
  Generator generator;
  // Not owned: the generator holds the plugin, and the pointer serves for setting options between
  // runs.
  openapi_generator::Plugin* plugin = nullptr;
  MemoryFileSystem* files = nullptr;
};

// Comparing the whole set also catches files that should not be there: without a configuration
// there is neither a middleware nor a copy of the input document.
TEST_F(DocProjectFiles, PetsSiteGetsTheProjectFilesWithTheDefaultPackage) {
  generator.run();
  EXPECT_EQ(written(), (std::set<std::string>{"out/astro.config.mjs", "out/package.json",
                                              "out/src/components/Overview.astro", "out/src/components/Sidebar.astro",
                                              "out/src/components/operation_usage/ListPets.ts",
                                              "out/src/components/operations/ListPets.astro",
                                              "out/src/components/schema_usage/Pet.ts",
                                              "out/src/components/schemas/Pet.astro",
                                              "out/src/components/sidebar/Operations.astro",
                                              "out/src/components/sidebar/Resources.astro",
                                              "out/src/components/usage_links.ts", "out/src/pages/index.astro",
                                              "out/src/pages/search.astro", "out/tailwind.config.cjs",
                                              "out/tsconfig.json"}));
  EXPECT_EQ(files->read("out/package.json"), packageJson);
  EXPECT_EQ(files->read("out/tsconfig.json"), typescriptConfig);
  EXPECT_EQ(files->read("out/astro.config.mjs"), plainAstroConfig);
  EXPECT_EQ(files->read("out/tailwind.config.cjs"), tailwindConfig);
}

// An empty option counts as not given. The same plugin serves all cases, so each one sets both
// options; the third empties the name again after the second gave one and must get the default
// back, which shows that an option does not stick in the output of later runs.
TEST_F(DocProjectFiles, PackageNameAndVersionOptionsReplaceTheDefaultsOnlyWhenGiven) {
  struct Case {
    std::string name, version, expectedName, expectedVersion;
  };
  for (const auto& [name, version, expectedName, expectedVersion] : std::vector<Case>{
           {"", "", "\"@tolvern/api-html-doc\"", "\"0.1.0\""},
           {"@acme/\"pets\"", "", "\"@acme/\\\"pets\\\"\"", "\"0.1.0\""},
           {"", "2.0.0", "\"@tolvern/api-html-doc\"", "\"2.0.0\""},
       }) {
    SCOPED_TRACE(name + " " + version);
    plugin->setPackageName(name);
    plugin->setPackageVersion(version);
    generator.run();
    const std::string text = files->read("out/package.json");
    // Key, quotes, comma and line break are part of the search, so the template dependency's
    // "^0.1.0" cannot pass for the version. The expected name is in its JSON form: @acme/"pets"
    // must appear with a backslash before both inner quotes.
    EXPECT_NE(text.find("\"name\": " + expectedName + ",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": " + expectedVersion + ",\n"), std::string::npos) << text;
  }
}

// The default locale is the second of the list, so taking the first one by mistake would show.
// With prefix_default_locale on, the default locale gets its own folder as well, and the root
// keeps just an index page, no search page.
TEST_F(DocProjectFiles, LocalesAddRoutingMiddlewareAndTheRootIndex) {
  useConfig("      i18n: {locales: [en, de], default_locale: de, prefix_default_locale: true}\n");
  generator.run();
  std::set<std::string> expected{"out/astro.config.mjs", "out/package.json", "out/src/middleware/index.ts",
                                 "out/src/pages/index.astro", "out/tailwind.config.cjs", "out/tsconfig.json"};
  for (const std::string locale : {"en", "de"}) {
    for (const std::string file :
         {"components/Overview.astro", "components/Sidebar.astro", "components/operation_usage/ListPets.ts",
          "components/operations/ListPets.astro", "components/schema_usage/Pet.ts", "components/schemas/Pet.astro",
          "components/sidebar/Operations.astro", "components/sidebar/Resources.astro", "components/usage_links.ts"}) {
      // The locale goes in after the first folder only: "components/operation_usage/ListPets.ts"
      // with "en" becomes "out/src/components/en/operation_usage/ListPets.ts".
      expected.insert("out/src/" + file.substr(0, file.find('/')) + "/" + locale + file.substr(file.find('/')));
    }
    expected.insert("out/src/pages/" + locale + "/index.astro");
    expected.insert("out/src/pages/" + locale + "/search.astro");
  }
  EXPECT_EQ(written(), expected);
  EXPECT_EQ(files->read("out/astro.config.mjs"), R"(import { defineConfig } from 'astro/config';
import baseConfig from '@tolvern/zarvane-doc-html-template/astro.config.mjs';

export default defineConfig({
    ...baseConfig,
    i18n: {
        locales: ['en', 'de'],
        defaultLocale: 'de',
        routing: {
            prefixDefaultLocale: true
        }
    }
});

)");
  EXPECT_EQ(files->read("out/src/middleware/index.ts"), R"(import { defineMiddleware } from 'astro:middleware';

export const onRequest = defineMiddleware(({ locals }, next) => {
  Object.assign(locals, {
    i18n: {
      defaultLocale: 'de',
    },
  });
  return next();
});

)");
  // The page holds nothing but front matter with a comment; it has no markup of its own.
  EXPECT_EQ(files->read("out/src/pages/index.astro"),
            "---\n// this page is required by Astro to make the redirect to default locale work\n---\n");
}

// Without a prefix the root holds both an index and a search page; with one, the index alone.
// Turning pages off removes that index but not the middleware, and a single locale gets neither of
// them, prefix or not.
TEST_F(DocProjectFiles, LocalesAndPagesDecideTheMiddlewareAndTheRootIndex) {
  const std::set<std::string> projectFiles = {"out/astro.config.mjs", "out/package.json", "out/tailwind.config.cjs",
                                              "out/tsconfig.json"};
  struct Case {
    std::string section;
    std::set<std::string> more;
  };
  for (const auto& [section, more] : std::vector<Case>{
           {"      i18n: {locales: [en, de]}\n",
            {"out/src/middleware/index.ts", "out/src/pages/index.astro", "out/src/pages/search.astro"}},
           {"      i18n: {locales: [en, de], prefix_default_locale: true}\n",
            {"out/src/middleware/index.ts", "out/src/pages/index.astro"}},
           {"      i18n: {locales: [en, de], prefix_default_locale: true}\n      pages: false\n",
            {"out/src/middleware/index.ts"}},
           {"      i18n: {locales: [en], prefix_default_locale: true}\n", {}},
       }) {
    SCOPED_TRACE(section);
    // Each case needs a generator and file system of its own, since files from an earlier case
    // would stay in memory and count as written. No document is put in this file system, so there
    // is no input path to take out afterwards.
    Generator run;
    auto memory = std::make_unique<MemoryFileSystem>();
    MemoryFileSystem* runFiles = memory.get();
    run.setFS(std::move(memory));
    run.setInputPath(generator.inputPath());
    // This also points the fixture's generator at the file, but that one is never run here; the
    // case's own generator gets the path in the next line.
    useConfig(section);
    run.setConfigFilePath((dir / "config.yaml").string());
    run.addPlugin(std::make_unique<Plugin>(run))->setOutputPath("out");
    run.run();
    std::set<std::string> expected = projectFiles;
    expected.insert(more.begin(), more.end());
    // The components, and the pages of prefixed locales, are the same in every case.
    std::set<std::string> written = runFiles->files();
    // The final "/" in the prefixes keeps "out/src/pages/index.astro" and
    // "out/src/pages/search.astro" in the set, and those are what the cases differ in.
    std::erase_if(written, [](const std::string& path) {
      return path.starts_with("out/src/components/") || path.starts_with("out/src/pages/en/") ||
             path.starts_with("out/src/pages/de/");
    });
    EXPECT_EQ(written, expected);
  }
}

// One locale leaves the component paths without a locale folder, yet the Astro configuration still
// gets its i18n part.
TEST_F(DocProjectFiles, OneLocaleRoutesWithoutMiddleware) {
  useConfig("      i18n: {locales: [en]}\n      pages: false\n");
  generator.run();
  EXPECT_EQ(written(), (std::set<std::string>{"out/astro.config.mjs", "out/package.json",
                                              "out/src/components/Overview.astro", "out/src/components/Sidebar.astro",
                                              "out/src/components/operation_usage/ListPets.ts",
                                              "out/src/components/operations/ListPets.astro",
                                              "out/src/components/schema_usage/Pet.ts",
                                              "out/src/components/schemas/Pet.astro",
                                              "out/src/components/sidebar/Operations.astro",
                                              "out/src/components/sidebar/Resources.astro",
                                              "out/src/components/usage_links.ts", "out/tailwind.config.cjs",
                                              "out/tsconfig.json"}));
  const std::string config = files->read("out/astro.config.mjs");
  // The search text spans two lines, so it checks order and indentation too. The section names no
  // default locale: the only locale takes that place, and the prefix setting is false when left
  // out.
  EXPECT_NE(config.find("locales: ['en'],\n        defaultLocale: 'en',"), std::string::npos) << config;
  EXPECT_NE(config.find("prefixDefaultLocale: false"), std::string::npos) << config;
}

// In YAML a plain text cannot start with "@", so the package name is quoted. The version needs no
// quotes: "~" means null only when it stands alone.
TEST_F(DocProjectFiles, TemplatePackageNamesTheDependencyAndTailwindPaths) {
  useConfig("      template: {package: '@acme/doc-theme', version: ~3.1.0}\n");
  generator.run();
  const std::string package = files->read("out/package.json");
  EXPECT_NE(package.find("\n    \"@acme/doc-theme\": \"~3.1.0\",\n"), std::string::npos) << package;
  const std::string tailwind = files->read("out/tailwind.config.cjs");
  EXPECT_NE(tailwind.find("'../../node_modules/@acme/doc-theme/src/**/*.{astro"), std::string::npos) << tailwind;
  EXPECT_NE(tailwind.find("'./node_modules/@acme/doc-theme/src/**/*.{astro"), std::string::npos) << tailwind;
  EXPECT_NE(files->read("out/astro.config.mjs").find("from '@acme/doc-theme/astro.config.mjs';"), std::string::npos);
}

TEST_F(DocProjectFiles, DocumentCopyKeepsTheInputTextAndStaysInTheOutputFolder) {
  struct Case {
    std::string setting, copy, error;
  };
  for (const auto& [setting, copy, error] : std::vector<Case>{
           {"true", "out/pets.yaml", ""},
           {"api/openapi.yaml", "out/api/openapi.yaml", ""},
           // Refused as the configuration is read, at its place, before anything is generated.
           {"../escape.yaml", "",
            " at line 5, column 23 (/commands/generate/doc_html/openapi_schema): openapi_schema must be a relative "
            "path inside the output folder: \"../escape.yaml\""},
       }) {
    SCOPED_TRACE(setting);
    useConfig("      i18n: {locales: [en, de]}\n      openapi_schema: " + setting + "\n");
    const std::string message = runError();
    // Needed beside the next check: every text ends with an empty one, so an unexpected failure in
    // a case that should succeed would pass there unnoticed.
    EXPECT_EQ(message.empty(), error.empty()) << message;
    EXPECT_TRUE(message.ends_with(error)) << message;
    if (!copy.empty()) {
      EXPECT_EQ(files->read(copy), petsDocument);
    }
  }
}

// Python's JSON reader and node's syntax check judge the files, not our own readers.
TEST_F(DocProjectFiles, OutsideToolsAcceptTheProjectFiles) {
  useConfig("      i18n: {locales: [en, de], default_locale: de}\n");
  // Both kinds of quotes and a backslash, so that a value pasted into the JSON without escaping
  // would break the file or come back changed.
  const std::string name = "@acme/\"it's\\pets\"", version = "1.0.0-\"rc\"";
  plugin->setPackageName(name);
  plugin->setPackageVersion(version);
  generator.run();
  // The tools need real files, so the text is taken from memory to the temporary directory. The
  // second name chooses the extension, by which node decides how to parse the file; the path is
  // returned for use in a command.
  const auto saved = [this](const std::string& file, const std::string& as) {
    const std::string path = (dir / as).string();
    std::ofstream(path) << files->read("out/" + file);
    return path;
  };
  // The Python code stands in single quotes for the shell and so uses double quotes inside. It
  // prints the decoded values, which must equal the options as they were set, not their escaped
  // form.
  const code_morph::CommandOutput package = code_morph::runCommand(
      "/usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(d[\"name\"]); "
      "print(d[\"version\"])' " +
      saved("package.json", "package.json"));
  EXPECT_EQ(package.status, 0) << package.text;
  EXPECT_EQ(package.text, name + "\n" + version + "\n");
  // Astro loads the middleware as a module and Tailwind its configuration through jiti,
  // so both are checked as modules.
  for (const auto& [file, as] : std::vector<std::pair<std::string, std::string>>{
           {"astro.config.mjs", "astro.config.mjs"},
           {"tailwind.config.cjs", "tailwind.mjs"},
           {"src/middleware/index.ts", "middleware.mjs"}}) {
    // With --check node parses the file without running it, so the imported Astro packages need
    // not be installed. The middleware is a .ts file but uses plain JavaScript syntax, so it
    // passes under the name .mjs.
    const code_morph::CommandOutput check = code_morph::runCommand("node --check " + saved(file, as));
    EXPECT_EQ(check.status, 0) << file << "\n" << check.text;
  }
}

TEST_F(DocProjectFiles, ConfigurationErrorsNameTheirLine) {
  struct Case {
    std::string section, message;
  };
  for (const auto& [section, message] : std::vector<Case>{
           {"      pages: true\n      operations: all\n",
            " at line 5, column 19 (/commands/generate/doc_html/operations): Unrecognized operation granularity; the "
            "values are merge, group, separate"},
           {"      sidebar:\n        items:\n          - overview\n          - 3\n",
            " at line 7, column 13 (/commands/generate/doc_html/sidebar/items/1): Invalid sidebar item"},
           {"      i18n:\n        locales: [en]\n        default_locale: fr\n",
            " at line 6, column 25 (/commands/generate/doc_html/i18n/default_locale): Value of the default_locale is not in the locales array"},
           {"      [a]\n",
            " at line 4, column 7 (/commands/generate/doc_html): An object value is expected for 'doc_html'."},
       }) {
    SCOPED_TRACE(section);
    useConfig(section);
    // The configuration file's own name, then the place and the reason.
    EXPECT_THAT(runError(), ::testing::AllOf(::testing::StartsWith("Invalid configuration file "),
                                             ::testing::EndsWith("config.yaml" + message)));
    // A refused configuration must leave the output empty: it fails before the first file is
    // written.
    EXPECT_EQ(written(), std::set<std::string>{});
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
