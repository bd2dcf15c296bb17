/*
 * Checks Java string literals in two ways: against the expected source text, and by letting javac
 * compile them and a running program print them back. The second test writes a Probe class that
 * holds every string as an array element and as an annotation value on a numbered field, then
 * compares hexadecimal dumps of the bytes. Output lines are matched to cases by position alone, so
 * the loops that write the class, the loop in its main and the loop that reads the output must
 * keep the same order.
 */
#include "code_morph_java/src/java_literal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/tests/run_java.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane::code_morph::java {
namespace {

TEST(JavaLiteral, WritesEscapesJavacReadsAsTheyAre) {
  struct Case {
    std::string_view text, literal;
  };
  for (const auto& [text, literal] : std::initializer_list<Case>{
           {"", "\"\""},
           {"a'b\"c\\d", "\"a'b\\\"c\\\\d\""},
           {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
           {std::string_view("\0\x01\x1f\x7f", 4), "\"\\000\\001\\037\\177\""},
           {"\xc3\xa9\xe2\x80\xa8\xf0\x9f\x90\xb1", "\"\\u00e9\\u2028\\ud83d\\udc31\""},
           {"\xff", "\"\\ufffd\""},
       }) {
    // PrintToString keeps control bytes readable in the trace.
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(toJavaLiteral(text), literal);
  }
}

class JavaLiteralCompiled : public TemporaryDirectoryTest {};

// javac compiles a class holding every literal, as a string and as a pattern annotation's
// value, from ASCII-only source; the class prints the UTF-8 bytes of each back. The widest
// size bounds compile beside them.
TEST_F(JavaLiteralCompiled, EveryStringComesBackFromJava) {
  struct Case {
    // Differs from text only in the last row, where each broken byte comes back as U+FFFD.
    std::string text, expected;
  };
  const std::vector<Case> hostile = {
      {"", ""},
      {"plain", "plain"},
      {"^\\d+$", "^\\d+$"},
      {"[\"']", "[\"']"},
      {"\"; System.exit(3); \"", "\"; System.exit(3); \""},
      {"back\\slash\\", "back\\slash\\"},
      {"\\u0022 \\u000a \\\\u005c", "\\u0022 \\u000a \\\\u005c"},
      {"*/ /* // comment", "*/ /* // comment"},
      {"line\nfeed\rreturn\r\n", "line\nfeed\rreturn\r\n"},
      {std::string("nul\0seven\0" "7", 11), std::string("nul\0seven\0" "7", 11)},
      {"\x01\x07\x0b\x1b\x1f\x7f", "\x01\x07\x0b\x1b\x1f\x7f"},
      {"caf\xc3\xa9 \xe2\x80\xa8 \xef\xbb\xbf \xf0\x9f\x90\xb1",
       "caf\xc3\xa9 \xe2\x80\xa8 \xef\xbb\xbf \xf0\x9f\x90\xb1"},
      {"broken \xff and cut \xc3", "broken \xef\xbf\xbd and cut \xef\xbf\xbd"},
  };
  std::ostringstream source;
  // The class declares Pattern and Size itself, so the JDK alone can compile it. Pattern needs
  // runtime retention because main reads it by reflection. Size takes ints, so the UINT64_MAX
  // bounds compile only if they were capped.
  source << "import java.lang.annotation.*;\n"
            "import java.nio.charset.StandardCharsets;\n"
            "import java.util.HexFormat;\n"
            "@Retention(RetentionPolicy.RUNTIME) @interface Pattern { String regexp(); }\n"
            "@interface Size { int min() default 0; int max() default Integer.MAX_VALUE; }\n"
            "public class Probe {\n"
         << "  " << jakarta::constraints::formatSizeValidation(UINT64_MAX, UINT64_MAX) << " static int size;\n";
  // The index in the field name is what main uses to look up "p" + i.
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    source << "  " << jakarta::constraints::formatPatternValidation(hostile[i].text) << " static int p" << i << ";\n";
  }
  source << "  static final String[] values = {\n";
  for (const auto& [text, expected] : hostile) source << "    " << toJavaLiteral(text) << ",\n";
  source << "  };\n"
            "  static void print(String value) {\n"
            "    System.out.println(HexFormat.of().formatHex(value.getBytes(StandardCharsets.UTF_8)));\n"
            "  }\n"
            "  public static void main(String[] args) throws Exception {\n"
            "    for (int i = 0; i < values.length; ++i) {\n"
            "      print(values[i]);\n"
            "      print(Probe.class.getDeclaredField(\"p\" + i).getAnnotation(Pattern.class).regexp());\n"
            "    }\n"
            "  }\n"
            "}\n";
  const auto result = compileAndRunJava(directory_, "Probe", source.str());
  // Stops here on failure, as there would be no output worth comparing, and shows the generated
  // source.
  ASSERT_EQ(result.status, 0) << result.text << source.str();
  std::istringstream lines(result.text);
  for (const auto& [text, expected] : hostile) {
    SCOPED_TRACE(testing::PrintToString(text));
    // main prints two lines for each value, first the array element and then the annotation's.
    for (const char* as : {"string", "annotation value"}) {
      SCOPED_TRACE(as);
      std::string line;
      ASSERT_TRUE(std::getline(lines, line));
      // Hexadecimal keeps a line break inside a value from splitting its line; the empty string
      // still yields one empty line.
      EXPECT_EQ(line, hexBytes(expected));
    }
  }
}

}  // namespace
}  // namespace zarvane::code_morph::java
