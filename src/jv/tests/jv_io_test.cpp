/*
 * Tests reading and writing documents as strings, streams and files, in JSON and YAML. Reading
 * chooses a format from the options, the extension or the text, runs that format's reader and may
 * replace references through a loader; writing runs the matching writer and hands its text on in
 * pieces. The file tests work in a temporary directory and check messages word for word, as well
 * as that a failed write leaves the old file as it was. The last tests hold both readers to the
 * same limits, so that a document taken in one format can be written and read back in the other.
 */
#include "jv/src/jv_io.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "foundation/tests/temporary_directory.h"
#include "jv/src/json_reader.h"
#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_writer.h"
#include "number/src/number.h"

namespace zarvane::jv {
namespace {

TEST(GuessFormat, FollowsTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    std::optional<FileFormat> format;
  };
  // Only the last extension of the last path part counts, so "dir.yaml/a.Yml" goes by ".Yml" and
  // "a.json.bak" has no known format. A name that is nothing but ".json" has no extension.
  for (auto [path, format] : std::initializer_list<Case>{
           {"spec.JSON", FileFormat::JSON},
           {"dir.yaml/a.Yml", FileFormat::YAML},
           {"a.yaml", FileFormat::YAML},
           {"a.txt", std::nullopt},
           {"json", std::nullopt},
           {".json", std::nullopt},
           {"a.json.bak", std::nullopt},
       }) {
    SCOPED_TRACE(path);
    EXPECT_EQ(guessFormat(path), format);
  }
  EXPECT_STREQ(extensionForFormat(FileFormat::JSON), ".json");
  EXPECT_STREQ(extensionForFormat(FileFormat::YAML), ".yaml");
}

TEST(ReadWriteString, KeepsSourceOrderAndLayout) {
  auto doc = readString(R"({"b": 1, "a": 2})", FileFormat::JSON);
  // Filled beforehand to show that the output replaces the string's content and is not appended to
  // it.
  std::string text = "earlier content";
  // A bare format stands for the default options, which indent by two blanks and keep the source
  // order.
  writeString(*doc, text, FileFormat::JSON);
  EXPECT_EQ(text, "{\n  \"b\": 1,\n  \"a\": 2\n}\n");
  std::ostringstream compact;
  writeStream(*doc, compact, StreamWriteOptions{FileFormat::JSON, 0, {}});
  EXPECT_EQ(compact.str(), R"({"b":1,"a":2})");
  std::ostringstream byteOrder;
  // A factory given in the options takes the place of the recorded source order.
  writeStream(*doc, byteOrder, StreamWriteOptions{FileFormat::JSON, 0, defaultSortedPropertiesFactory});
  EXPECT_EQ(byteOrder.str(), R"({"a":2,"b":1})");
  EXPECT_THROW(readString("[1,", FileFormat::JSON), JSONReaderError);
}

TEST(ReadString, InlinesLoneReferencesThroughTheLoader) {
  std::vector<std::string> asked;
  // Notes each target in the order asked for; a null result means that the reference cannot be
  // loaded.
  const RefLoader loader = [&asked](const std::string& target) -> std::unique_ptr<JVDoc> {
    asked.push_back(target);
    if (target == "none.json") return nullptr;
    return readString(R"({"type": "string"})", FileFormat::JSON);
  };
  auto doc = readString(R"({"a": {"$ref": "x.json"}, "b": {"$ref": "x.json", "description": "d"},
                            "c": [{"$ref": "y.json"}], "d": {"$ref": "none.json"}})",
                        StreamReadOptions{FileFormat::JSON, loader});
  const JV& root = *doc->root();
  // "x.json" is asked for once although two objects name it: the one in "b" has a "description"
  // beside its "$ref", so it is not a lone reference and stays.
  EXPECT_EQ(asked, (std::vector<std::string>{"x.json", "y.json", "none.json"}));
  EXPECT_EQ(root.property("a")->stringPropertyValue("type"), "string");
  // The inlined value takes the place of the object that held the reference, column 7 of the outer
  // text, not its place in the loaded one.
  EXPECT_EQ(root.property("a")->pos, (Pos{1, 7}));
  EXPECT_TRUE(root.property("b")->hasProperty("$ref"));
  EXPECT_EQ(root.property("c")->at(0)->stringPropertyValue("type"), "string");
  // When the loader returns null, the reference stays as it was and reading goes on.
  EXPECT_TRUE(root.property("d")->hasProperty("$ref"));
  // A "$ref" that is not a string is an error rather than an ordinary member, as long as it stands
  // alone.
  EXPECT_THROW(readString(R"({"$ref": 1})", StreamReadOptions{FileFormat::JSON, loader}), JVError);
}

// Gives the tests that need real files a group of their own on top of the temporary directory.
class Files : public TemporaryDirectoryTest {};

TEST_F(Files, WritesAndReadsByExtension) {
  auto doc = readString(R"({"b": [1, {"c": null}], "a": "x"})", FileFormat::JSON);
  writeFile(*doc, path("out.JSON"));
  EXPECT_EQ(contents(path("out.JSON")), "{\n  \"b\": [\n    1,\n    {\n      \"c\": null\n    }\n  ],\n  \"a\": \"x\"\n}\n");
  auto [back, format] = readFileAndFormat(path("out.JSON"));
  EXPECT_EQ(format, FileFormat::JSON);
  EXPECT_TRUE(back->root()->equal(*doc->root()));
  // Positions are those of the written layout, not of the one-line string: null stands on the
  // fifth line after six blanks, the key, the colon and a blank.
  EXPECT_EQ(back->findNode("/b/1/c")->pos, (Pos{5, 12}));
  // ".txt" names no format, so both the write and the read below have to be given one.
  writeFile(*doc, path("compact.txt"), FileWriteOptions{FileFormat::JSON, 0, {}});
  EXPECT_EQ(contents(path("compact.txt")), R"({"b":[1,{"c":null}],"a":"x"})");
  EXPECT_TRUE(readFile(path("compact.txt"), FileReadOptions{FileFormat::JSON})->root()->equal(*doc->root()));
}

TEST_F(Files, ReportsWhatCannotBeRead) {
  store(path("notes.txt"), "{}");
  std::filesystem::create_directory(path("folder.json"));
  // The link names itself, so opening it can never reach a file.
  std::filesystem::create_symlink("loop.json", path("loop.json"));
  // Common file systems allow 255 bytes for a name; this one is well past that.
  const std::string longName = std::string(300, 'n') + ".json";
  store(path("bad.json"), "{\n  \"a\": [1,]\n}");
  struct Case {
    std::string name, message;
  };
  // A missing file is named without a reason, while other failures add one in brackets, mostly in
  // the system's own words. The slash after "bad.json" asks for a directory where there is a file.
  // "notes.txt" holds valid JSON, but without being asked to go by the text the reader refuses the
  // extension. In "bad.json" the bracket after the comma is column 11.
  for (const auto& [name, message] : std::initializer_list<Case>{
           {"missing.json", "Cannot open file: " + path("missing.json").string()},
           {"folder.json", "Cannot open file: " + path("folder.json").string() + " (a directory)"},
           {"bad.json/", "Cannot open file: " + path("bad.json/").string() + " (Not a directory)"},
           {"loop.json", "Cannot open file: " + path("loop.json").string() + " (Too many levels of symbolic links)"},
           {longName, "Cannot open file: " + path(longName).string() + " (File name too long)"},
           {"notes.txt", "Unsupported file format: " + path("notes.txt").string()},
           {"bad.json", "JSON parse error in " + path("bad.json").string() + " at line 2, column 11: a value expected"},
       }) {
    SCOPED_TRACE(name);
    try {
      readFile(path(name));
      ADD_FAILURE() << "read";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  // No name at all is no file, not the working folder.
  try {
    readFile("");
    ADD_FAILURE() << "read";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Cannot open file: ");
  }
}

// A name without a known extension (a pipe's) is read by its text where the caller asks: JSON
// for "{" or "[" after white space, whatever else it holds; YAML for anything else. The error
// of a text read so names its reader.
TEST_F(Files, ReadsTheFormatOfANameWithoutExtensionFromItsText) {
  struct Case {
    std::string text;
    FileFormat format;
  };
  // The fourth text contains a brace, but its first character is "#", so it is YAML; so is an
  // empty file, which is still read without an error.
  for (const auto& [text, format] : std::initializer_list<Case>{{" \r\n\t{\"a\": 1}", FileFormat::JSON},
                                                                 {"\n[1, 2]", FileFormat::JSON},
                                                                 {"a: 1\n", FileFormat::YAML},
                                                                 {"# {a}\n{a: 1}\n", FileFormat::YAML},
                                                                 {"", FileFormat::YAML}}) {
    SCOPED_TRACE(text);
    store(path("document"), text);
    const ReadDocument read = readDocument(path("document"), FileReadOptions{.formatFromText = true});
    EXPECT_EQ(read.format, format);
    // The result carries the source text along with the tree, unchanged to the byte.
    EXPECT_EQ(read.text.text(), text);
  }
  // The leading brace settles on JSON before the rest is looked at, so the bad comma gives a JSON
  // error and no second try as YAML.
  store(path("document"), "{\"a\": 1, }");
  try {
    readDocument(path("document"), FileReadOptions{.formatFromText = true});
    ADD_FAILURE() << "read";
  } catch (const JSONReaderError& error) {
    EXPECT_EQ(error.what(),
              "JSON parse error in " + path("document").string() + " at line 1, column 10: a key (a string) expected");
  }
  // The extension still decides where there is one.
  store(path("list.yaml"), "[1, 2]");
  // By its text alone this list would count as JSON.
  EXPECT_EQ(readDocument(path("list.yaml"), FileReadOptions{.formatFromText = true}).format, FileFormat::YAML);
}

// A large file is read in place and let go of behind the reader: the same values as from a
// string, and a fault far into it still named at its place.
TEST_F(Files, ReadsALargeFileAsItsText) {
  std::string text = "{\n";
  int lines = 1;
  // The count starts at 1 for the line of the opening brace and grows by one for each member, so
  // after the loop it equals the number of finished lines. The "last" member then stands on the
  // line after them, which is why the error below expects one more.
  for (; text.size() < 3 * JSONReader::progressStep; ++lines) text += "  \"key " + std::to_string(lines) + "\": [\"\u00e9\", 1],\n";
  store(path("large.json"), text + "  \"last\": {}\n}\n");
  // The two texts differ in blanks and newlines alone, so their trees have to be equal.
  EXPECT_TRUE(readFile(path("large.json"))->root()->equal(*readString(text + "\"last\": {}}", FileFormat::JSON)->root()));
  store(path("broken.json"), text + "  \"last\": {]\n}\n");
  try {
    readFile(path("broken.json"));
    ADD_FAILURE() << "read";
  } catch (const JSONReaderError& error) {
    // Two blanks, the key, the colon, a blank and the brace fill eleven columns, which puts the
    // bracket in column 12.
    EXPECT_EQ(error.what(), "JSON parse error in " + path("broken.json").string() + " at line " +
                                std::to_string(lines + 1) + ", column 12: a key (a string) expected");
  }
}

TEST_F(Files, FailedWritesLeaveTheOldFile) {
  auto doc = readString(R"({"a": 1})", FileFormat::JSON);
  store(path("keep.txt"), "old");
  try {
    // Without a format given, the extension has to name one; ".txt" does not, so the write fails
    // before the file is touched.
    writeFile(*doc, path("keep.txt"));
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "Unsupported file format: " + path("keep.txt").string());
  }
  EXPECT_EQ(contents(path("keep.txt")), "old");
  EXPECT_FALSE(std::filesystem::exists(path("new.txt")));

  store(path("keep.json"), "old");
  JVDoc unwritable;
  JV* node = unwritable.setRoot(JV::Type::Array);
  // Dividing by zero gives infinity, which JSON cannot express, so here it is the writer that
  // fails and not the choice of format.
  node->addNumber(number::Number(1.0 / 0.0));
  EXPECT_THROW(writeFile(unwritable, path("keep.json")), std::exception);
  EXPECT_EQ(contents(path("keep.json")), "old");

  // Missing directories are not created on the way.
  EXPECT_THROW(writeFile(*doc, path("no-such-directory/out.json")), std::runtime_error);
}

// A document whose text runs to many of the pieces writers pass on.
std::unique_ptr<JVDoc> largeDocument() {
  auto doc = std::make_unique<JVDoc>();
  JV* root = doc->setRoot(JV::Type::Object);
  JV* items = root->setArrayProperty("items");
  for (int index = 0; index < 4000; ++index) {
    JV* item = items->addObject();
    // The quotes and newlines have to be escaped in the output, so pieces also join across escaped
    // text. The sixty letters alone make 240,000 bytes over all the items.
    item->setStringProperty("name", "item \"" + std::to_string(index) + "\"\n" + std::string(60, 'x'));
    item->setIntProperty("index", index);
  }
  return doc;
}

TEST(WriteText, PiecesJoinToTheTextAWriterKeepsWhole) {
  const auto doc = largeDocument();
  JSONWriter json;
  json.write(*doc);
  yaml::YAMLWriter yaml;
  yaml.write(*doc);
  // The whole texts come from writers left at their defaults, so the indent of 2 given below has
  // to match the default of both.
  for (const auto& [format, whole] : {std::pair{FileFormat::JSON, json.output()}, {FileFormat::YAML, yaml.toString()}}) {
    SCOPED_TRACE(extensionForFormat(format));
    std::string joined;
    std::size_t pieces = 0;
    writeText(*doc, StreamWriteOptions{format, 2, {}}, [&](std::string_view piece) {
      joined.append(piece);
      ++pieces;
    });
    // A single piece would join to the right text as well; the count shows that the text really
    // goes out in parts.
    EXPECT_GT(pieces, 2u);
    EXPECT_EQ(joined, whole);
  }
}

// The writer refuses the last value, after much of the text has gone to the temporary file.
TEST_F(Files, AWriteRefusedLateLeavesTheOldFileAndNoTemporary) {
  for (const char* name : {"late.json", "late.yaml"}) {
    SCOPED_TRACE(name);
    auto doc = largeDocument();
    JV* items = doc->root()->requiredProperty("items");
    // Each format needs a value its own writer refuses: infinity for JSON, and for YAML a string
    // that is not UTF-8.
    if (std::string_view(name).ends_with(".json")) {
      items->addNumber(number::Number(1.0 / 0.0));
    } else {
      items->addString("\xff not UTF-8");
    }
    store(path(name), "old");
    EXPECT_THROW(writeFile(*doc, path(name)), std::exception);
    EXPECT_EQ(contents(path(name)), "old");
    // With the target removed, an empty directory proves that no temporary file was left beside
    // it. It also clears the way for the same check in the next round.
    std::filesystem::remove(path(name));
    EXPECT_TRUE(std::filesystem::is_empty(directory_));
  }
}

// The reason and place a reader gives for refusing a text, or "read" when it takes it.
std::pair<std::string, std::string> refusalOf(std::string_view text, FileFormat format) {
  // Errors other than the two readers' own are not caught and fail the test that called.
  try {
    readString(text, format);
    return {"read", ""};
  } catch (const JSONReaderError& error) {
    return {error.reason(), std::to_string(error.pos.line) + ":" + std::to_string(error.pos.column)};
  } catch (const yaml::YAMLReaderError& error) {
    return {error.reason(), std::to_string(error.pos.line) + ":" + std::to_string(error.pos.column)};
  }
}

// A depth of 2 gives "[[1]]"; the value in the middle does not count as a level.
std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Whatever one format's reader takes, its writer's text in the other format is taken too:
// both readers stop at the same depth, with the same message, at the container too deep.
TEST(Readers, ShareTheNestingLimit) {
  for (const FileFormat format : {FileFormat::JSON, FileFormat::YAML}) {
    SCOPED_TRACE(format == FileFormat::JSON ? "JSON" : "YAML");
    EXPECT_EQ(refusalOf(nestedArrays(maxNestingDepth), format).first, "read");
    // One bracket per column again: the container too deep is the one right after the last
    // allowed.
    EXPECT_EQ(refusalOf(nestedArrays(maxNestingDepth + 1), format),
              std::pair(std::string(nestingLimitMessage), "1:" + std::to_string(maxNestingDepth + 1)));
    // The object uses up one level, so only one array fewer fits inside it, and with the full
    // number of arrays the innermost is refused.
    EXPECT_EQ(refusalOf("{\"a\": " + nestedArrays(maxNestingDepth - 1) + "}", format).first, "read");
    EXPECT_EQ(refusalOf("{\"a\": " + nestedArrays(maxNestingDepth) + "}", format).first, nestingLimitMessage);
  }
  // The deepest document of each format, written in the other and in its own, reads back.
  std::string blockMappings;
  // Each mapping is indented by one blank more than the one around it, the least that nests it:
  // "k:", then " k:", and the scalar goes one deeper than the last key.
  for (std::size_t level = 0; level < maxNestingDepth; ++level) blockMappings += std::string(level, ' ') + "k:\n";
  blockMappings += std::string(maxNestingDepth, ' ') + "v\n";
  for (const auto& [text, format] : {std::pair{nestedArrays(maxNestingDepth), FileFormat::JSON},
                                     std::pair{blockMappings, FileFormat::YAML}}) {
    const auto deepest = readString(text, format);
    // Writing in the document's own format and in the other covers all four pairs, so neither
    // writer may add a level the readers would refuse.
    for (const FileFormat written : {FileFormat::JSON, FileFormat::YAML}) {
      std::string out;
      writeString(*deepest, out, written);
      EXPECT_TRUE(readString(out, written)->root()->equal(*deepest->root()));
    }
  }
}

// A number of the JSON grammar or of YAML's core schema past the readers' limit is refused
// by both readers alike, at its place, rather than read as a string or as another number.
TEST(Readers, ShareTheNumberLimit) {
  const std::pair<std::string, std::string> pastLimitOnLineTwo{number::kPastReadLimitMessage, "2:2"};
  for (const FileFormat format : {FileFormat::JSON, FileFormat::YAML}) {
    SCOPED_TRACE(format == FileFormat::JSON ? "JSON" : "YAML");
    for (const std::string text : {"1e80000001", "-1.0e+999999999", "1e100000000", "2.5e-80000001"}) {
      EXPECT_EQ(refusalOf("[0,\n " + text + "]", format), pastLimitOnLineTwo);
    }
    // The exponent 80000000 is the last one taken in either direction, while zero passes with any
    // exponent shown. What counts is the place of the first digit: ".5e-80000000" below is
    // 5e-80000001, one place too far, although "-9.9e-80000000" is read.
    EXPECT_EQ(refusalOf("[1e80000000, -9.9e-80000000, 0e999999999]", format).first, "read");
  }
  // YAML's own spellings of a float, and a plain scalar rather than a flow one.
  EXPECT_EQ(refusalOf("a: .5e-80000000\n", FileFormat::YAML),
            std::pair(std::string(number::kPastReadLimitMessage), std::string("1:4")));
  // Quotes make the scalar a string, so the number limit does not apply to it.
  EXPECT_EQ(refusalOf("a: \"1.0e+999999999\"\n", FileFormat::YAML).first, "read");
}

}  // namespace
}  // namespace zarvane::jv
