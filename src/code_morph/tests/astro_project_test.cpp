/*
 * Checks where an Astro project puts each kind of file and what a save writes. A recording file
 * system stands in for the disk, so the expected values are the calls in their order, and nothing
 * is really written.
 */
#include "code_morph/src/astro_project.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "code_morph/tests/recording_file_system.h"

namespace zarvane::code_morph::astro {
namespace {

using testing::ElementsAre;

TEST(AstroProject, NamesFilesByKindAndWritesTheirTexts) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  project.addComponentFile("Operation")->setText("<div/>");
  project.addPageFile("de/index");
  project.readmeFile()->setText("# Pets");
  // The second call returns the file made above, which is also found under its full path, root
  // included.
  EXPECT_EQ(project.readmeFile(), project.sourceFile("out/README.md"));
  for (auto* file : {project.tsConfigFile(), project.packageJsonFile(), project.astroConfigFile(),
                     project.tailwindConfigFile()}) {
    file->setText("{}");
  }
  // The message gives the name as it was joined from folder and page, without the root "out".
  EXPECT_EQ(errorOf([&] { project.addPageFile("de/index"); }), "Source file already exists: src/pages/de/index.astro");
  project.save();
  // Saved in byte order of the paths, so the upper-case README.md comes before astro.config.mjs;
  // the page without a text is still written, empty.
  EXPECT_THAT(files.calls,
              ElementsAre("mkdirp out/README.md", "write out/README.md = # Pets", "mkdirp out/astro.config.mjs",
                          "write out/astro.config.mjs = {}", "mkdirp out/package.json", "write out/package.json = {}",
                          "mkdirp out/src/components/Operation.astro",
                          "write out/src/components/Operation.astro = <div/>",
                          "mkdirp out/src/pages/de/index.astro", "write out/src/pages/de/index.astro = ",
                          "mkdirp out/tailwind.config.cjs", "write out/tailwind.config.cjs = {}",
                          "mkdirp out/tsconfig.json", "write out/tsconfig.json = {}"));
}

// No setPath call here: the path is the bare name, with no slash in front.
TEST(AstroProject, WithoutARootFilesStayInTheWorkingDirectory) {
  RecordingFileSystem files;
  Project project(&files);
  EXPECT_EQ(project.readmeFile()->path(), "README.md");
}

}  // namespace
}  // namespace zarvane::code_morph::astro
