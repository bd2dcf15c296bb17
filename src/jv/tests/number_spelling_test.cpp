#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::jv {
namespace {

// The text of the document's single array element as written in the format.
std::string writtenElement(const JVDoc& doc, FileFormat format) {
  std::string text;
  writeString(doc, text, format);
  const std::string_view prefix = format == FileFormat::JSON ? "[\n  " : "- ";
  const std::string_view suffix = format == FileFormat::JSON ? "\n]\n" : "\n";
  EXPECT_TRUE(text.starts_with(prefix) && text.ends_with(suffix)) << text;
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

TEST(NumberSpelling, NumbersAreWrittenAsReadWhereTheOutputFormatTakesTheText) {
  struct Case {
    FileFormat source;
    std::string_view number, json, yaml;
  };
  constexpr FileFormat JSON = FileFormat::JSON;
  constexpr FileFormat YAML = FileFormat::YAML;
  for (auto [source, number, json, yaml] : std::initializer_list<Case>{
           {JSON, "1.0", "1.0", "1.0"},
           {JSON, "2.50", "2.50", "2.50"},
           {JSON, "0.10", "0.10", "0.10"},
           {JSON, "-0.0", "-0.0", "-0.0"},
           {JSON, "-0", "-0", "-0"},
           {JSON, "12", "12", "12"},
           // YAML 1.1 readers take an exponent form without a point or exponent sign for a string.
           {JSON, "1e2", "1e2", "100"},
           {JSON, "1E+2", "1E+2", "100"},
           {JSON, "1.0e2", "1.0e2", "100"},
           {JSON, "1.0E+2", "1.0E+2", "1.0E+2"},
           {JSON, "1e16", "1e16", "1.0e+16"},
           // Spellings of any length.
           {JSON, "12345.00", "12345.00", "12345.00"},
           {JSON, "3.14159265358979323846264338327950288", "3.14159265358979323846264338327950288",
            "3.14159265358979323846264338327950288"},
           {JSON, "1.5000000000000000000000000000000000", "1.5000000000000000000000000000000000",
            "1.5000000000000000000000000000000000"},
           {JSON, "1.00000000000000000000e+400", "1.00000000000000000000e+400", "1.00000000000000000000e+400"},
           {JSON, "12345.00e2", "12345.00e2", "1234500"},
           // YAML forms JSON has no grammar for.
           {YAML, "+1", "1", "+1"},
           {YAML, "1.", "1", "1."},
           {YAML, "+2.50", "2.5", "+2.50"},
           {YAML, "1.0", "1.0", "1.0"},
           {YAML, "1.0e+2", "1.0e+2", "1.0e+2"},
       }) {
    const std::string text = std::string(source == JSON ? "[" : "- ") + std::string(number) + (source == JSON ? "]" : "\n");
    SCOPED_TRACE(text);
    const auto doc = readString(text, source);
    ASSERT_EQ(doc->root()->at(0)->type(), JV::Type::Number);
    EXPECT_EQ(writtenElement(*doc, JSON), json);
    EXPECT_EQ(writtenElement(*doc, YAML), yaml);
  }
}

// The floats of YAML 1.2's core schema without a digit beside the point are numbers; a YAML
// document written back as YAML keeps every spelling a number holds (written to other
// formats, or where the format changes, only those that every reader takes alike).
TEST(NumberSpelling, AYamlDocumentWrittenBackAsYamlKeepsItsSpellings) {
  struct Case {
    std::string_view yaml, value, json, inPlace;
  };
  for (auto [yaml, value, json, inPlace] : std::initializer_list<Case>{
           {".5", "0.5", "0.5", ".5"},
           {"-.5", "-0.5", "-0.5", "-.5"},
           {"+.5", "0.5", "0.5", "+.5"},
           {".5e1", "5", "5", ".5e1"},
           {"1.e2", "100", "100", "1.e2"},
           {"1e3", "1000", "1e3", "1e3"},
           {"1E+3", "1000", "1E+3", "1E+3"},
           {"0123", "123", "123", "0123"},
           {"-007", "-7", "-7", "-007"},
           {"+1", "1", "1", "+1"},
           // Longer than the bytes a number has spare.
           {"014931000129700", "14931000129700", "14931000129700", "014931000129700"},
           {"-.50000000000000000000000000001", "-0.50000000000000000000000000001", "-0.50000000000000000000000000001",
            "-.50000000000000000000000000001"},
           {"+1234567.000", "1234567", "1234567", "+1234567.000"},
       }) {
    SCOPED_TRACE(yaml);
    const auto doc = readString("- " + std::string(yaml) + "\n", FileFormat::YAML);
    const JV& element = *doc->root()->at(0);
    ASSERT_EQ(element.type(), JV::Type::Number);
    EXPECT_EQ(element.number().compare(number::Number(std::string(value).c_str())), 0);
    EXPECT_EQ(writtenElement(*doc, FileFormat::JSON), json);
    std::string text;
    StreamWriteOptions keeping{FileFormat::YAML, 2, {}};
    keeping.keepNumberSpellings = true;
    writeString(*doc, text, keeping);
    EXPECT_EQ(text, "- " + std::string(inPlace) + "\n");
  }
}

TEST(NumberSpelling, AChangedValueIsWrittenCanonically) {
  const auto doc = readString("[1.0, 2.50, 1e2, 7.0]", FileFormat::JSON);
  JV& root = *doc->root();
  root.at(0)->setNumericValue(1.0);  // the same value, set by the program
  root.at(1)->setNumericValue(3);
  root.at(2)->setString("1e2");
  root.at(2)->setNumericValue(100);
  // A copy holds the value read, so it keeps the spelling.
  root.add(root.at(3)->clone());
  std::string text;
  writeString(*doc, text, FileFormat::JSON);
  EXPECT_EQ(text, "[\n  1,\n  3,\n  100,\n  7.0,\n  7.0\n]\n");
}

}  // namespace
}  // namespace zarvane::jv
