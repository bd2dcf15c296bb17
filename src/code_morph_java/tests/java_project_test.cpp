/*
 * Tests how a Java project turns qualified class names into paths, packages and sorted imports,
 * and that a refused call leaves things as they were. Each test builds a Project over a
 * RecordingFileSystem and looks at the objects that its calls return, at its list of files and at
 * error texts. The file system is declared before the project that is given its address, so it is
 * destroyed after it.
 */
#include "code_morph_java/src/java_project.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "code_morph/tests/recording_file_system.h"

namespace zarvane::code_morph::java {
namespace {

using testing::ElementsAre;

// Dots become directories below src/main/java or src/test/java, with the project path in front.
TEST(JavaProject, PlacesClassesUnderTheSourceRootsByQualifiedName) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  auto* controller = project.addSourceFileFromQName("com.example.web.pets.PetsController");
  EXPECT_EQ(controller->path(), "out/src/main/java/com/example/web/pets/PetsController.java");
  EXPECT_EQ(controller->packageName(), "com.example.web.pets");
  auto* test = project.addTestFileFromQName("com.example.web.pets.PetsControllerTest");
  EXPECT_EQ(test->path(), "out/src/test/java/com/example/web/pets/PetsControllerTest.java");
  EXPECT_EQ(test->packageName(), "com.example.web.pets");
  // Compares pointers: a look-up by full path has to return the same object, and asking twice for
  // pom.xml must not create a second one.
  EXPECT_EQ(project.sourceFile("out/src/main/java/com/example/web/pets/PetsController.java"), controller);
  EXPECT_EQ(project.getOrCreateSourceFile("pom.xml"), project.getOrCreateSourceFile("pom.xml"));
}

// The package is checked before the class, so "Application", which has no dot, is refused for its
// empty package. No path is set here, so the path in the last error starts at src.
TEST(JavaProject, AnInvalidOrTakenNameAddsNoFile) {
  RecordingFileSystem files;
  Project project(&files);
  // Takes the name that the last row tries to add again.
  project.addSourceFileFromQName("com.example.Pets");
  struct Case {
    std::string_view qualifiedName, error;
  };
  for (const Case& refused : std::initializer_list<Case>{
           {"Application", "Invalid package name: ''"},
           {"com.Example.Pets", "Invalid package name: 'com.Example'"},
           {"com.default.Pets", "Invalid package name: 'com.default'"},
           {"com.example.pets", "Invalid class name: 'pets'"},
           {"com.example.", "Invalid class name: ''"},
           {"com.example.Pets", "Source file already exists: src/main/java/com/example/Pets.java"},
       }) {
    SCOPED_TRACE(refused.qualifiedName);
    EXPECT_EQ(errorOf([&] { project.addSourceFileFromQName(refused.qualifiedName); }), refused.error);
  }
  // Only the first file remains; none of the refused names left one behind.
  EXPECT_EQ(project.files().size(), 1u);
}

// Five of the eight names add nothing: one from the file's own package, one from java.lang, one
// without a package, an empty one and a repeat. The other three come back sorted.
TEST(JavaProject, ImportsOnlyWhatNeedsAnImportOnceAndInOrder) {
  RecordingFileSystem files;
  Project project(&files);
  auto* file = project.addSourceFileFromQName("com.a.Pets");
  for (const char* name : {"java.util.List", "com.a.B", "java.lang.String", "String", "", "java.util.List",
                           "com.b.C", "com.b.A"}) {
    file->addImport(name);
  }
  EXPECT_THAT(file->imports(), ElementsAre("com.b.A", "com.b.C", "java.util.List"));
  EXPECT_EQ(errorOf([&] { file->addImport("com.b.c"); }), "Invalid class name: 'c'");
  EXPECT_EQ(errorOf([&] { file->addImport("com.B.C"); }), "Invalid package name: 'com.B'");
  EXPECT_EQ(errorOf([&] { file->setPackageName("com.1"); }), "Invalid package name: 'com.1'");
  // The refused setPackageName call must not have replaced the old package.
  EXPECT_EQ(file->packageName(), "com.a");
  EXPECT_TRUE(file->hasImport("com.b.A"));
  file->removeImport("com.b.A");
  // Removing an import that isn't there is silently accepted.
  file->removeImport("com.b.Missing");
  EXPECT_THAT(file->imports(), ElementsAre("com.b.C", "java.util.List"));
  file->clearImports();
  EXPECT_TRUE(file->imports().empty());
}

}  // namespace
}  // namespace zarvane::code_morph::java
