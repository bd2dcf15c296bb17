/*
 * Checks the YAML text written for whole documents, and what is left behind when writing fails.
 * Documents are read from JSON or built with setters, then written to a string, a file or a
 * YAMLWriter. Most results are compared as exact text; where the value matters more than its
 * spelling, the text is read back and the trees are compared. The cases cover layout, quoting,
 * numbers, indentation, errors and key order, and end with trees and words larger than the output
 * buffer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/yaml_writer.h"

namespace zarvane::jv::yaml {
namespace {

std::string yamlOf(const JVDoc& doc) {
  std::string text;
  writeString(doc, text, FileFormat::YAML);
  return text;
}

// The text must be valid JSON, as the result is dereferenced at once. The temporary document lives
// until yamlOf() has returned.
std::string yamlOfJson(std::string_view json) { return yamlOf(*readString(json, FileFormat::JSON)); }

// Items of a list stand in the same column as its key, and a nested list starts on its parent's
// dash line. Empty containers have no block form and appear as [] and {}. The key 200 is quoted
// because it would read as a number, whereas 3.1.0 with its two points would not.
TEST(YAMLWriter, WritesADocumentInBlockStyleAndSourceOrder) {
  EXPECT_EQ(yamlOfJson(R"({"openapi": "3.1.0", "info": {"title": "New API", "version": 1.0}, "tags": [], "x": {},
     "paths": {"/a": {"get": {"responses": {"200": {"description": ""}}}}},
     "list": [1, [2, 3], {"k": null}], "flag": true})"),
            "openapi: 3.1.0\n"
            "info:\n"
            "  title: New API\n"
            "  version: 1.0\n"
            "tags: []\n"
            "x: {}\n"
            "paths:\n"
            "  /a:\n"
            "    get:\n"
            "      responses:\n"
            "        \"200\":\n"
            "          description: \"\"\n"
            "list:\n"
            "- 1\n"
            "- - 2\n"
            "  - 3\n"
            "- k: null\n"
            "flag: true\n");
}

TEST(YAMLWriter, WritesScalarRoots) {
  EXPECT_EQ(yamlOfJson("\"x\""), "x\n");
  EXPECT_EQ(yamlOfJson("null"), "null\n");
  EXPECT_EQ(yamlOfJson("[]"), "[]\n");
}

struct QuotingCase {
  std::string value;
  std::string written;
};

// Double quotes mark texts that some reader would take for another kind; single quotes mostly mark
// those that merely break the syntax, though "*x" and "#x" get double ones. Near misses show the
// limits: "12:30" is a base-60 number in YAML 1.1 and gets double quotes, "12:30:" is none and
// gets single ones for its last colon, and "0b102" stays plain because 2 is no binary digit.
TEST(YAMLWriter, QuotesEveryStringThatWouldReadBackAsAnotherKind) {
  for (const auto& [value, written] : std::initializer_list<QuotingCase>{
           // Read back as null, booleans or numbers by our reader.
           {"", "\"\""},
           {"null", "\"null\""},
           {"true", "\"true\""},
           {"false", "\"false\""},
           {"42", "\"42\""},
           {"200", "\"200\""},
           {"-3.5", "\"-3.5\""},
           {"1e5", "\"1e5\""},
           {"-2.5e-3", "\"-2.5e-3\""},
           {"+1", "\"+1\""},
           {"1.", "\"1.\""},
           {"5.", "\"5.\""},
           {".5", "\".5\""},
           // Read back as other kinds by other YAML readers.
           {"TRUE", "\"TRUE\""},
           {"Null", "\"Null\""},
           {"~", "\"~\""},
           {"yes", "\"yes\""},
           {"No", "\"No\""},
           {"on", "\"on\""},
           {"OFF", "\"OFF\""},
           {"0x1F", "\"0x1F\""},
           {"0o17", "\"0o17\""},
           {".inf", "\".inf\""},
           {"-.Inf", "\"-.Inf\""},
           {".NaN", "\".NaN\""},
           {"-0", "\"-0\""},
           {"1e3", "\"1e3\""},
           {"+.5e-3", "\"+.5e-3\""},
           {"1_000", "\"1_000\""},
           {"0x_1F", "\"0x_1F\""},
           {"12:30", "\"12:30\""},
           {"1:20:30.5", "\"1:20:30.5\""},
           {"2024-01-01", "\"2024-01-01\""},
           {"2024-01-01T10:00:00Z", "\"2024-01-01T10:00:00Z\""},
           {"2001-12-14 21:59:43.10 -5", "\"2001-12-14 21:59:43.10 -5\""},
           {"<<", "\"<<\""},
           {"=", "\"=\""},
           // Indicators.
           {"*x", "\"*x\""},
           {"#x", "\"#x\""},
           {"&x", "'&x'"},
           {"a: b", "'a: b'"},
           // Plain.
           {"3.1.0", "3.1.0"},
           {"abc", "abc"},
           {"0xyz", "0xyz"},
           {"1,5", "1,5"},
           {"nan", "nan"},
           {"y", "y"},
           {"1.2.3", "1.2.3"},
           {"12:30:", "'12:30:'"},
           {"2024-01", "2024-01"},
           {"20240101x", "20240101x"},
           {"0b102", "0b102"},
           {"<", "<"},
           {"==", "=="},
           {"e5", "e5"},
       }) {
    SCOPED_TRACE(value);
    JVDoc asValue;
    asValue.setRoot(JV::Type::Object)->setStringProperty("k", value);
    EXPECT_EQ(yamlOf(asValue), "k: " + written + "\n");
    // A key is typed by other readers as a value is.
    JVDoc asKey;
    asKey.setRoot(JV::Type::Object)->setStringProperty(value, "v");
    EXPECT_EQ(yamlOf(asKey), written + ": v\n");
  }
}

// A key with a line break cannot stand on one line before its colon, so it takes the explicit form
// with "? " and ": ". Unquoted, "<<" would be a merge key to YAML 1.1 readers.
TEST(YAMLWriter, WritesKeysAsTheirTextReadsBack) {
  EXPECT_EQ(yamlOfJson(R"({"200": 1, "": 2, "true": 3, "a: b": 4, "- x": 5, "a\nb": 6, "<<": {"m": 7}, "<": 8})"),
            "\"200\": 1\n"
            "\"\": 2\n"
            "\"true\": 3\n"
            "'a: b': 4\n"
            "'- x': 5\n"
            "? 'a\n\n  b'\n"
            ": 6\n"
            "\"<<\":\n"
            "  m: 7\n"
            "<: 8\n");
}

TEST(YAMLWriter, WritesNumbersAtFullPrecisionAsJsonDoes) {
  EXPECT_EQ(yamlOfJson("[123456789012345678901234, 0.1000000000000000000001, -0, 1.0, 1e16]"),
            "- 123456789012345678901234\n"
            "- 0.1000000000000000000001\n"
            "- -0\n"
            "- 1.0\n"
            "- 1.0e+16\n");
  // JSON's text, but an exponent form's mantissa keeps a point, which YAML 1.1 readers need
  // to read a float; either way the text reads back as the same value.
  struct Case {
    std::string_view json, yaml;
  };
  // The cases include values beyond a double (1e400), the smallest subnormal (5e-324) and the ends
  // of the 64-bit integer ranges.
  for (auto [json, yaml] : std::initializer_list<Case>{{"1e400", "1.0e+400"},
                                                       {"-1.5e-300", "-1.5e-300"},
                                                       {"5e-324", "5.0e-324"},
                                                       {"18446744073709551615", "18446744073709551615"},
                                                       {"-9223372036854775808", "-9223372036854775808"},
                                                       {"3.141592653589793238462643383279", "3.141592653589793238462643383279"},
                                                       {"0.1", "0.1"},
                                                       {"-0.0", "-0.0"}}) {
    SCOPED_TRACE(json);
    auto doc = readString(json, FileFormat::JSON);
    EXPECT_EQ(yamlOf(*doc), std::string(yaml) + "\n");
    // Compares values rather than text, since the spelling may change, as from 1e400 to 1.0e+400.
    EXPECT_TRUE(readString(yaml, FileFormat::YAML)->root()->equal(*doc->root()));
  }
}

TEST(YAMLWriter, IndentsByTheConfiguredSize) {
  auto doc = readString(R"({"a": {"b": [{"c": 1, "d": 2}]}})", FileFormat::JSON);
  std::string text;
  writeString(*doc, text, StreamWriteOptions{.format = FileFormat::YAML, .indent = 4, .propertyFactory = {}});
  // The dash is padded to a full step so that all keys of the item line up: with an indent of 4 it
  // stands in column 4, and both c and d start in column 8.
  EXPECT_EQ(text, "a:\n    b:\n    -   c: 1\n        d: 2\n");
  // text still holds the previous result, so this also shows that writeString() replaces its
  // target instead of appending.
  writeString(*doc, text, StreamWriteOptions{.format = FileFormat::YAML, .indent = 10, .propertyFactory = {}});
  EXPECT_EQ(text, "a:\n          b:\n          -         c: 1\n                    d: 2\n");
  // The values just outside the range of 2 to 10, and zero. The target must keep its old content,
  // so the indent has to be rejected before anything is stored.
  for (std::uint32_t indent : {0u, 1u, 11u}) {
    SCOPED_TRACE(indent);
    std::string untouched = "old";
    try {
      writeString(*doc, untouched, StreamWriteOptions{.format = FileFormat::YAML, .indent = indent, .propertyFactory = {}});
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Indent size must be between 2 and 10");
    }
    EXPECT_EQ(untouched, "old");
  }
}

// The byte 0xFF occurs nowhere in UTF-8. Key and value are tried separately, and both must end in
// the same error.
TEST(YAMLWriter, RefusesTextThatIsNotUtf8) {
  for (bool inKey : {false, true}) {
    SCOPED_TRACE(inKey);
    JVDoc doc;
    JV* root = doc.setRoot(JV::Type::Object);
    if (inKey) {
      root->setStringProperty("a\xFF", "x");
    } else {
      root->setStringProperty("a", "b\xFF");
    }
    std::string text;
    try {
      writeString(doc, text, FileFormat::YAML);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Failed to initialize string scalar event");
    }
  }
}

TEST(YAMLWriter, LeavesTheFileAsItWasWhenWritingFails) {
  // The process id keeps test processes running at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("zarvane_yaml_writer_" + std::to_string(::getpid()) + ".yaml");
  // Opens the file anew on each call, so it sees what is on disk at that moment.
  auto contents = [&] {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the first attempt to write.
  std::ofstream(path) << "old: text\n";

  JVDoc broken;
  broken.setRoot(JV::Type::Object)->setStringProperty("a", "b\xFF");
  EXPECT_THROW(writeFile(broken, path), std::runtime_error);
  EXPECT_EQ(contents(), "old: text\n");

  auto doc = readString(R"({"a": {"b": 1}})", FileFormat::JSON);
  // The document itself is fine here, which leaves the indent of 11 as the only cause of the
  // error.
  EXPECT_THROW(writeFile(*doc, path, FileWriteOptions{.format = std::nullopt, .indent = 11, .propertyFactory = {}}),
               std::invalid_argument);
  EXPECT_EQ(contents(), "old: text\n");

  // A valid call does replace the old text. No format is named, and a path ending in .yaml yields
  // YAML.
  writeFile(*doc, path, FileWriteOptions{.format = std::nullopt, .indent = 4, .propertyFactory = {}});
  EXPECT_EQ(contents(), "a:\n    b: 1\n");
  std::filesystem::remove(path);
}

// One tree in three orders. Written with its document, it keeps the order of the source. Written
// from the bare root, its keys come out sorted. With a factory, the listed keys lead: z goes
// before a in the root, and b before y in the inner object, which shows that the factory applies
// to nested objects too.
TEST(YAMLWriter, OrdersKeysByTheFactory) {
  auto doc = readString(R"({"z": 1, "a": {"y": 2, "b": 3}})", FileFormat::JSON);
  EXPECT_EQ(yamlOf(*doc), "z: 1\na:\n  y: 2\n  b: 3\n");

  YAMLWriter bareTree;
  bareTree.write(*doc->root());
  EXPECT_EQ(bareTree.toString(), "a:\n  b: 3\n  y: 2\nz: 1\n");

  YAMLWriter ordered;
  ordered.setPropertyFactory([](const JV& node) { return SortedProperties(node, std::vector<std::string>{"b", "z"}); });
  ordered.write(*doc);
  EXPECT_EQ(ordered.toString(), "z: 1\na:\n  b: 3\n  y: 2\n");
}

TEST(YAMLWriter, WritesDeepTreesWithoutRecursion) {
  constexpr int depth = 3000;
  JVDoc doc;
  JV* node = doc.setRoot(JV::Type::Array);
  // Starts at 1 because the root is the first level. With 3000 nested arrays the text is a single
  // line of 3000 dashes, the last of which belongs to the item "x".
  for (int level = 1; level < depth; ++level) node = node->addArray();
  node->addString("x");
  std::string text = yamlOf(doc);
  std::string dashes;
  for (int level = 0; level < depth; ++level) dashes += "- ";
  EXPECT_EQ(text, dashes + "x\n");
}

// The deepest lines here start with more blanks than the output buffer holds.
TEST(YAMLWriter, IndentsDeeperThanItsOutputBuffer) {
  constexpr int depth = 1650;
  // The largest indent allowed, which reaches the wanted width with the fewest levels: the last
  // line starts with 1649 * 10 = 16490 blanks.
  constexpr std::uint32_t step = 10;
  const auto blanks = [](int level) { return std::string(static_cast<std::size_t>(level) * step, ' '); };
  JVDoc doc;
  JV* node = doc.setRoot(JV::Type::Object);
  std::string expected;
  for (int level = 1; level < depth; ++level) {
    node = node->setObjectProperty("k");
    // The line for a level is indented by the levels above it, so the first has no blanks. With
    // one line per level the whole text grows to about 13.6 million characters.
    expected += blanks(level - 1) + "k:\n";
  }
  node->setStringProperty("k", "x");
  expected += blanks(depth - 1) + "k: x\n";
  std::string text;
  writeString(doc, text, StreamWriteOptions{FileFormat::YAML, step, {}});
  EXPECT_EQ(text, expected);
}

// A word without blanks offers no place to fold. The lengths put its end just before, just past
// and far beyond 16384 bytes, counting the three bytes of "x: " in front. Reading the text back
// shows whether a byte was lost or repeated on the way.
TEST(YAMLWriter, WritesWordsLongerThanItsOutputBuffer) {
  for (std::size_t length : {16378u, 16384u, 40000u}) {
    SCOPED_TRACE(length);
    JVDoc doc;
    doc.setRoot(JV::Type::Object)->setStringProperty("x", std::string(length, 'a'));
    const std::string text = yamlOf(doc);
    EXPECT_TRUE(readString(text, FileFormat::YAML)->root()->equal(*doc.root()));
  }
}

}  // namespace
}  // namespace zarvane::jv::yaml
