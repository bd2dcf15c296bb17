/*
 * Checks the TypeScript naming and literal helpers in two ways: against fixed tables of expected
 * results and against Node itself. Each Node test writes a script into its temporary directory,
 * runs it and reads the output beside the input list, so the script has to print one line per
 * input in the same order. Names reach Node through toJavaScriptLiteral, so the module test also
 * leans on the escaping that the literal test checks.
 */
#include "code_morph/src/typescript_names.h"

#include <gtest/gtest.h>

#include <sstream>

#include "code_morph/tests/command_output.h"
#include "foundation/src/literals.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane::code_morph::typescript {
namespace {

TEST(TypeScriptNames, DocumentNamesBecomeBindableIdentifiers) {
  struct Case {
    std::string_view name;
    bool valid;
    std::string_view identifier;
  };
  // Bytes past ASCII split words as punctuation does: the two bytes between p and t in the last
  // row make t start a new word, hence pT.
  for (const auto& [name, valid, identifier] : std::initializer_list<Case>{
           {"getPet", true, "getPet"},
           {"list_pets$2", true, "list_pets$2"},
           {"_", true, "_"},
           {"X-Request-ID", false, "xRequestID"},
           {"pets.list", false, "petsList"},
           {"2fa", false, "_2fa"},
           {"delete", false, "delete_"},
           {"eval", false, "eval_"},
           {"yield", false, "yield_"},
           {"De lete", false, "deLete"},
           {"new-", false, "new_"},
           {"", false, "_"},
           {"---", false, "_"},
           {"p\xc3\xa9t", false, "pT"},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(isIdentifier(name), valid);
    EXPECT_EQ(toIdentifier(name), identifier);
    // A made name must itself pass the check, even when it came from an empty name or a reserved
    // word.
    EXPECT_TRUE(isIdentifier(toIdentifier(name)));
  }
}

TEST(TypeScriptNames, KeysAreAccessedThroughLiterals) {
  EXPECT_EQ(propertyAccess("params", "X-Request-ID"), "params['X-Request-ID']");
  EXPECT_EQ(propertyAccess("params", "it's"), "params['it\\'s']");
}

class TypeScriptNamesInNode : public TemporaryDirectoryTest {};

// Node parses each name as a function and a constant of a module (strict code, where await
// is reserved too): exactly the names called identifiers parse, and every name made into one.
TEST_F(TypeScriptNamesInNode, ExactlyTheIdentifiersBindInModuleCode) {
  const std::vector<std::string> names = {
      "arguments", "await", "break", "case", "catch", "class", "const", "continue", "debugger", "default",
      "delete", "do", "else", "enum", "eval", "export", "extends", "false", "finally", "for", "function",
      "if", "implements", "import", "in", "instanceof", "interface", "let", "new", "null", "package",
      "private", "protected", "public", "return", "static", "super", "switch", "this", "throw", "true",
      "try", "typeof", "var", "void", "while", "with", "yield", "async", "of", "get", "set", "as", "type",
      "undefined", "constructor", "$", "_", "$1", "a$b", "getPet", "1a", "X-Request-ID", "pets.list", "",
  };
  std::ostringstream script;
  // The SourceTextModule constructor parses its text without running it, so a syntax error is the
  // one thing tested. The constant sits in a block of its own, where it may share the function's
  // name without a redeclaration error.
  script << "import vm from 'node:vm';\n"
            "const parses = (name) => {\n"
            "  try { new vm.SourceTextModule(`function ${name}() {}\\n{ const ${name} = 1; }`); return 1; }\n"
            "  catch { return 0; }\n"
            "};\n"
            "for (const [name, made] of [\n";
  for (const auto& name : names) {
    script << "  [" << toJavaScriptLiteral(name) << ", " << toJavaScriptLiteral(toIdentifier(name)) << "],\n";
  }
  script << "]) console.log(`${parses(name)} ${parses(made)}`);\n";
  store(path("names.mjs"), script.str());
  // The .mjs ending makes Node accept the import statement, and the flag is what makes
  // vm.SourceTextModule available.
  const auto result = runCommand("node --no-warnings --experimental-vm-modules " + path("names.mjs").string());
  ASSERT_EQ(result.status, 0) << result.text;
  std::istringstream lines(result.text);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The first digit is for the name as given, the second for the made one: getPet prints "1 1",
    // delete prints "0 1".
    EXPECT_EQ(line, isIdentifier(name) ? "1 1" : "0 1");
  }
}

class TypeScriptLiteral : public TemporaryDirectoryTest {};

// Node evaluates each literal and prints its bytes back, which must be the string's own.
TEST_F(TypeScriptLiteral, EveryStringComesBackFromNode) {
  // The string with a NUL passes its length, 3 + 1 + 5 = 9, because construction from a bare
  // literal would stop at the NUL.
  const std::vector<std::string> hostile = {
      "",
      "plain",
      "it's",
      "\"quoted\"",
      "back\\slash",
      "\\u0041 \\x41 \\0",
      "line\nfeed\rreturn\r\n",
      std::string("nul\0after", 9),
      "\x01\x07\x08\x0b\x0c\x1b\x1f\x7f",
      "tab\there",
      "${template} `backtick`",
      "'; process.exit(3); '",
      "</script><!--",
      "\xe2\x80\xa8line separators\xe2\x80\xa9",
      "caf\xc3\xa9 \xf0\x9f\x90\xb1 \xef\xbb\xbf",
  };
  std::ostringstream script;
  for (const auto& text : hostile) {
    // Hex keeps line breaks in a text from splitting its output line: "it's" prints 69742773, and
    // the empty string prints an empty line that getline still reads.
    script << "process.stdout.write(Buffer.from(" << toJavaScriptLiteral(text)
           << ", 'utf8').toString('hex') + '\\n');\n";
  }
  store(path("literals.js"), script.str());
  const auto result = runCommand("node " + path("literals.js").string());
  // The text holding process.exit(3) would change this status if its quote ended the literal.
  ASSERT_EQ(result.status, 0) << result.text;
  std::istringstream lines(result.text);
  for (const auto& text : hostile) {
    SCOPED_TRACE(testing::PrintToString(text));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, hexBytes(text));
  }
}

}  // namespace
}  // namespace zarvane::code_morph::typescript
