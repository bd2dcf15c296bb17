// A generator never writes over a file it reads (the document, the configuration, a
// translation file), whatever name, link or hard link its output reaches it by: the run is
// refused before anything is written, naming both.
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// JSON, which reads as YAML too: the document can take any name a generator writes that
// ends in .json or .yaml.
const std::string petsDocument = R"({"openapi": "3.1.0", "info": {"title": "Pets", "version": "1"},
 "paths": {"/pets": {"get": {"operationId": "listPets", "tags": ["pets"],
  "responses": {"200": {"description": "ok",
   "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Pet"}}}}}}}},
 "components": {"schemas": {"Pet": {"type": "object", "properties": {"name": {"type": "string"}}}}}}
)";

// Every entry below folder (a folder with a trailing "/"), by its path from folder, but the
// trace that every command leaves in its working folder.
std::set<std::string> entriesUnder(const std::filesystem::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (name == ".zarvane.telemetry") continue;
    entries.insert(entry.is_directory() && !entry.is_symlink() ? name + "/" : name);
  }
  return entries;
}

bool readsAsDocument(const std::filesystem::path& name) {
  const std::string extension = name.extension().string();
  return extension == ".json" || extension == ".yaml" || extension == ".yml";
}

struct Target {
  std::vector<std::string> words;
  std::string output;
};

const std::vector<Target>& everyGenerator() {
  static const std::vector<Target> targets{
      {{"doc", "html"}, "out"},
      {{"server", "express"}, "out"},
      {{"server", "nestjs"}, "out"},
      {{"server", "spring"}, "out"},
      {{"client", "fetch"}, "out"},
      {{"data", "-p", "/components/schemas/Pet"}, "out/pets.json"}};
  return targets;
}

std::vector<std::string> commandLine(const Target& target, const std::string& input,
                                     const std::vector<std::string>& extra = {}) {
  std::vector<std::string> arguments{"generate"};
  arguments.insert(arguments.end(), target.words.begin(), target.words.end());
  arguments.insert(arguments.end(), {input, "-o", target.output});
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

}  // namespace

class GenerateReadFilesRun : public ZarvaneRun {
 protected:
  // The files the target writes into an empty place, by their paths from the working folder.
  std::vector<std::string> namesWritten(const Target& target) {
    writeFile("pets.json", petsDocument);
    const RunResult result = run(commandLine(target, "pets.json"));
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> names;
    for (const std::string& entry : entriesUnder(workDir)) {
      if (entry != "pets.json" && !entry.ends_with('/')) names.push_back(entry);
    }
    clear();
    return names;
  }

  void clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(workDir)) std::filesystem::remove_all(entry.path());
  }

  // Runs arguments and checks they are refused as writing over read, which holds text, and
  // that the working folder is left as it was.
  void expectRefused(const std::vector<std::string>& arguments, const std::string& written, const std::string& kind,
                     const std::string& read, const std::string& text) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const std::set<std::string> before = entriesUnder(workDir);
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("Cannot write " + written + ": it is the " + kind + " file " + read +
                                      "; choose another output"));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(read), text);
    EXPECT_EQ(entriesUnder(workDir), before);
  }
};

// Each name a generator writes is given the document: as the input itself under that name
// where it reads as one, else through a hard link or a symbolic link to it, in turn.
TEST_F(GenerateReadFilesRun, NoGeneratorWritesOverItsDocumentUnderAnyNameItWrites) {
  for (const Target& target : everyGenerator()) {
    bool hardLink = true;
    for (const std::string& name : namesWritten(target)) {
      std::filesystem::create_directories((workDir / name).parent_path());
      std::string input = name;
      if (readsAsDocument(name)) {
        writeFile(name, petsDocument);
      } else {
        input = "pets.json";
        writeFile(input, petsDocument);
        if (hardLink) {
          std::filesystem::create_hard_link(workDir / input, workDir / name);
        } else {
          std::filesystem::create_symlink(workDir / input, workDir / name);
        }
        hardLink = !hardLink;
      }
      expectRefused(commandLine(target, input), name, "input", input, petsDocument);
      clear();
    }
  }
}

// The configuration and a translation file given on the command line are kept the same way,
// whether the output folder holds them or is one of them.
TEST_F(GenerateReadFilesRun, NoGeneratorWritesOverItsConfigurationOrTranslations) {
  const std::string configuration = "{\"version\": \"1.0\"}\n";
  for (const Target& target : everyGenerator()) {
    const std::string name = namesWritten(target).front();
    writeFile("pets.json", petsDocument);
    writeFile("config.json", configuration);
    std::filesystem::create_directories((workDir / name).parent_path());
    std::filesystem::create_hard_link(workDir / "config.json", workDir / name);
    expectRefused(commandLine(target, "pets.json", {"-c", "config.json"}), name, "configuration", "config.json",
                  configuration);
    clear();
  }
  writeFile("pets.json", petsDocument);
  writeFile("config.json", configuration);
  expectRefused({"generate", "server", "express", "pets.json", "-c", "config.json", "-o", "config.json"},
                "config.json", "configuration", "config.json", configuration);

  const std::string translations = "{\"/info/title\": \"Haustiere\"}\n";
  writeFile("locales.json", R"({"version": "1.0", "commands": {"generate": {"doc_html": {"i18n": {"locales": ["en", "de"]}}}}})");
  std::filesystem::create_directories(workDir / "site");
  writeFile("site/package.json", translations);
  for (const std::string output : {"site", "site/package.json"}) {
    expectRefused({"generate", "doc", "html", "pets.json", "-c", "locales.json", "--i18n", "de=site/package.json",
                   "-o", output},
                  "site/package.json", "translation", "site/package.json", translations);
  }
}
