/*
 * Compares the printed text of whole files and classes with exact strings, so a changed space or
 * line break shows. The first test is a table: each case fills a new file through a callback, and
 * content() is compared with the expected text. The later tests cover classes, the places of files
 * in a project, refused duplicates and repeated saves. A case that needs a type object uses
 * TextType, as the production Type prints nothing specific of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "code_morph/src/typescript_project.h"
#include "code_morph/tests/recording_file_system.h"

namespace zarvane::code_morph::typescript {
namespace {

using testing::ElementsAre;

// A minimal type that prints the text it was given, to exercise the paths that take a Type
// pointer.
class TextType : public Type {
 public:
  TextType(std::string text) : Type(nullptr), text_(std::move(text)) {}
  void emit(std::string& out) const override { out += text_; }

 private:
  std::string text_;
};

TEST(TypeScriptEmit, FilesPrintTheirDeclarations) {
  // Declared before the table because functions and parameters keep only a pointer to it; it must
  // live until the text is printed.
  const TextType pet("Pet");
  struct Case {
    const char* what;
    std::function<void(SourceFile&)> build;
    const char* text;
  };
  for (const auto& [what, build, text] : std::initializer_list<Case>{
           {"nothing", [](SourceFile&) {}, ""},
           {"imports, functions and exports",
            [](SourceFile& file) {
              // Two calls for one module give a single import line with both names.
              file.addImport("./utils", "a");
              file.addImport("./utils", "b");
              auto* list = file.addFunction("list");
              list->exported = list->async = true;
              list->addParameter("params", std::string("Record<string, unknown>"));
              list->addBlock("return params;");
              file.addFunction("g")->addBlock("return 1;");
              // The export follows the closing brace of g directly, while the imports and the two
              // functions are parted by blank lines.
              file.addExport("./types", "x");
            },
            "import { a, b } from \"./utils\";\n"
            "\n"
            "export async function list(params: Record<string, unknown>) {\n"
            "  return params;\n"
            "}\n"
            "\n"
            "function g() {\n"
            "  return 1;\n"
            "}\n"
            "export { x } from \"./types\";\n"},
           {"identifiers once, in order of first addition; type imports share the declaration",
            [](SourceFile& file) {
              file.addImport("m", "c");
              file.addTypeImport("m", "a");
              // The repeated "c" changes nothing; it keeps the first place, and the type import
              // "a" stays ahead of "b".
              file.addImport("m", "c");
              file.addImport("m", "b");
              file.addImport("n", "d");
            },
            "import { c, a, b } from \"m\";\nimport { d } from \"n\";\n"},
           {"a star export hides the named ones; exports follow imports directly",
            [](SourceFile& file) {
              file.addImport("m", "a");
              // "Pet" is added first and still vanishes from the output, since the star of the
              // same declaration replaces it.
              file.addExport("./pets", "Pet");
              file.addStarExport("./pets");
            },
            "import { a } from \"m\";\nexport * from \"./pets\";\n"},
           {"type exports in a declaration of their own, apart from the values of the module",
            [](SourceFile& file) {
              // The calls alternate between the two kinds, yet each kind gathers its names in one
              // line; the type line comes first because it was begun first.
              file.addTypeExport("./utils", "Kind");
              file.addExport("./utils", "init");
              file.addTypeExport("./utils", "Options");
              file.addExport("./utils", "Error");
            },
            "export type { Kind, Options } from \"./utils\";\nexport { init, Error } from \"./utils\";\n"},
           {"a module specifier cannot end its string",
            [](SourceFile& file) { file.addImport("./x\";alert(1);\"\n", "a"); },
            "import { a } from \"./x\\\";alert(1);\\\"\\n\";\n"},
           {"an empty function", [](SourceFile& file) { file.addFunction("f"); }, "function f() {\n}\n"},
           {"parameters: optional, by type text, by type, bare; a return type",
            [&](SourceFile& file) {
              // Goes through the three overloads of addParameter: a bare name, a type object and a
              // type text. The question mark goes before the colon, as in "b?: Pet".
              auto* f = file.addFunction("f");
              f->addParameter("a");
              f->addParameter("b", &pet)->optional = true;
              f->addParameter("c", std::string("string"))->optional = true;
              f->returnType = &pet;
            },
            "function f(a, b?: Pet, c?: string): Pet {\n}\n"},
           {"blocks re-indented from their first line, two spaces in",
            [](SourceFile& file) {
              auto* f = file.addFunction("f");
              // The first line with text is six spaces in, so six are taken off each line: "a"
              // keeps none and "b", at eight, keeps two. The function then adds its own two, which
              // puts "b" at four. The blank first and last lines vanish.
              f->addBlock("\n      a\n        b\n    ");
              f->addBlock("c");
            },
            "function f() {\n  a\n    b\n  c\n}\n"},
           {"a doc comment, which cannot close early",
            [](SourceFile& file) {
              auto* f = file.addFunction("f");
              f->exported = true;
              f->docComment = "Lists pets.\n\nEnds here */ alert(1); /*   ";
            },
            "/**\n * Lists pets.\n *\n * Ends here *\\/ alert(1); /*\n */\nexport function f() {\n}\n"},
           {"a text, then the declarations",
            [](SourceFile& file) {
              // The text ends in a line break of its own; none is put between it and the
              // declarations.
              file.setText("// fixed\n");
              file.addExport("./a", "a");
            },
            "// fixed\nexport { a } from \"./a\";\n"},
       }) {
    SCOPED_TRACE(what);
    // A new project for each case, so that the name a.ts is free every time.
    RecordingFileSystem files;
    Project project(&files);
    auto* file = project.addSourceFile("a.ts");
    build(*file);
    EXPECT_EQ(file->content(), text);
  }
}

TEST(TypeScriptEmit, ClassesPrintBasesPropertiesAndMethods) {
  Class pet(nullptr, "Pet");
  pet.addBase("Animal");
  pet.addBase("Named");
  pet.addBase("Gone");
  // Index 2 is the third base, "Gone"; the two before it keep their order.
  pet.removeBase(2);
  pet.addProperty("id")->setType("number");
  // The returned pointer sets the type; "tag" below gets none and prints as the name alone.
  pet.addProperty("tag");
  pet.addProperty("gone");
  pet.removeProperty(2);
  pet.addMethod("speak");
  std::string out;
  pet.emit(out);
  EXPECT_EQ(out, "class Pet extends Animal, Named {\n  id: number;\n  tag;\n  speak() {}\n}\n");
  // One method is left, so index 1 is just past the end, the smallest index that must raise.
  EXPECT_THROW(pet.removeMethod(1), std::out_of_range);
  pet.clearBases();
  pet.clearProperties();
  pet.clearMethods();
  // emit appends, so the earlier text has to go before the second comparison.
  out.clear();
  pet.emit(out);
  EXPECT_EQ(out, "class Pet {\n}\n");
}

TEST(TypeScriptProject, PlacesFilesAndRefusesDuplicates) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  auto* index = project.addModuleFile("modules/pets/index");
  EXPECT_EQ(index->path(), "out/src/modules/pets/index.ts");
  EXPECT_EQ(project.sourceFile("out/src/modules/pets/index.ts"), index);
  // Asking twice gives one file, whereas addModuleFile raises for a name that is taken.
  EXPECT_EQ(project.tsConfigFile(), project.tsConfigFile());
  EXPECT_EQ(project.packageJsonFile()->path(), "out/package.json");
  // The message names the file relative to the root, with the src/ and .ts that addModuleFile put
  // around the name.
  EXPECT_EQ(errorOf([&] { project.addModuleFile("modules/pets/index"); }),
            "Source file already exists: src/modules/pets/index.ts");
  EXPECT_EQ(errorOf([&] { project.sourceFile("src/x.ts"); }), "Source file not found: src/x.ts");

  index->addFunction("getPet");
  EXPECT_EQ(errorOf([&] { index->addFunction("getPet"); }), "Function already exists getPet");
  auto* function = index->addFunction("listPets");
  function->addParameter("a");
  function->addParameter("b");
  // After the removal "b" moves to index 0, so index 1 lies past the end for both the access and
  // the next removal.
  function->removeParameter(0);
  EXPECT_EQ(function->parameter(0)->name, "b");
  EXPECT_THROW(function->parameter(1), std::out_of_range);
  EXPECT_THROW(function->removeParameter(1), std::out_of_range);
}

// Printing must not change the file: if a save added the declarations to the stored text, the
// second write would hold the export twice.
TEST(TypeScriptProject, SavingTwiceWritesTheSameText) {
  RecordingFileSystem files;
  Project project(&files);
  auto* file = project.addModuleFile("index");
  file->setText("// head\n");
  file->addExport("./a", "a");
  project.save();
  project.save();
  const char* written = "write src/index.ts = // head\nexport { a } from \"./a\";\n";
  EXPECT_THAT(files.calls, ElementsAre("mkdirp src/index.ts", written, "mkdirp src/index.ts", written));
}

}  // namespace
}  // namespace zarvane::code_morph::typescript
