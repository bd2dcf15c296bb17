/*
 * Runs patterns through the scanner and compares the resulting tokens, written out as text, with
 * hand-written lists. The helper describe sets up the shared Util singleton before it scans, and
 * scanError wraps it to turn a thrown EgretException into its message. Warnings are collected in
 * Util rather than in the scanner, so the alert checks see the state left by the latest describe
 * call. The last test steps the cursor by hand, the way a parser consumes tokens.
 */
#include "regex_test_strings/src/scanner.h"

#include <gtest/gtest.h>

#include "regex_test_strings/src/egret_exception.h"

namespace {

// Each token as its type name, with the character, bounds or group where it has one, and
// its span.
std::string describe(const std::string& pattern, bool check_mode = false) {
  Util::get().init(pattern, check_mode, false, "abc");
  Scanner scanner;
  scanner.init(pattern);
  std::string text;
  for (const auto& token : scanner.tokens) {
    if (!text.empty()) text += ' ';
    text += Scanner::token_type_to_str(token.type);
    if (token.type == TokenType::CHARACTER || token.type == TokenType::CHAR_CLASS) {
      // Control characters are shown by number to keep them readable: "[\b]" gives CHARACTER:#8.
      text += token.character >= 32 ? std::string(":") + token.character : ":#" + std::to_string(token.character);
    }
    // STAR, PLUS and QUESTION appear by name alone; explicit bounds are shown here, with -1 for an
    // open end, so "a{2,}" gives REPEAT(2,-1).
    if (token.type == TokenType::REPEAT) {
      text += "(" + std::to_string(token.repeat_lower) + "," + std::to_string(token.repeat_upper) + ")";
    }
    if (token.type == TokenType::BACKREFERENCE || token.type == TokenType::NAMED_GROUP_EXT) {
      // Number and name are joined without a separator. A reference by name still has number 0 at
      // this stage, hence "(0n)" for "(?P=n)", while "\12" gives "(12)".
      text += "(" + std::to_string(token.group_num) + token.group_name + ")";
    }
    // The end offset is inclusive and a lazy mark belongs to its quantifier: in "a{2,3}?" the
    // repeat spans 1-6.
    text += "@" + std::to_string(token.loc.first) + "-" + std::to_string(token.loc.second);
  }
  return text;
}

std::string scanError(const std::string& pattern, bool check_mode = false) {
  try {
    // The returned text is dropped, since what matters here is whether scanning throws.
    describe(pattern, check_mode);
  } catch (const EgretException& error) {
    return error.message;
  }
  return "no error";
}

TEST(Scanner, Tokens) {
  struct Case {
    std::string pattern;
    std::string tokens;
  };
  // Braces that hold no bounds fall back to plain characters, as in "a{}" and "a{x}". A hyphen is
  // a HYPHEN token between two set members and a character at either edge or outside a set. Inside
  // brackets "(", "." and "*" turn into characters, but "^" and "$" keep their own token types.
  // One or two digits after a backslash form a backreference, while three are octal: "\123" is 64
  // + 16 + 3 = 83, the letter S.
  for (const auto& [pattern, tokens] : std::initializer_list<Case>{
           {"a|b*", "CHARACTER:a@0-0 ALTERNATION@1-1 CHARACTER:b@2-2 STAR@3-3"},
           {"a{2,3}?", "CHARACTER:a@0-0 REPEAT(2,3)@1-6"},
           {"a{,3}", "CHARACTER:a@0-0 REPEAT(0,3)@1-4"},
           {"a{2,}", "CHARACTER:a@0-0 REPEAT(2,-1)@1-4"},
           {"a{}", "CHARACTER:a@0-0 CHARACTER:{@1-1 CHARACTER:}@2-2"},
           {"a{,}", "CHARACTER:a@0-0 CHARACTER:{@1-1 CHARACTER:,@2-2 CHARACTER:}@3-3"},
           {"a{x}", "CHARACTER:a@0-0 CHARACTER:{@1-1 CHARACTER:x@2-2 CHARACTER:}@3-3"},
           {"a+?b??", "CHARACTER:a@0-0 PLUS@1-2 CHARACTER:b@3-3 QUESTION@4-5"},
           {"[-a]", "LEFT_BRACKET@0-0 CHARACTER:-@1-1 CHARACTER:a@2-2 RIGHT_BRACKET@3-3"},
           {"[a-]", "LEFT_BRACKET@0-0 CHARACTER:a@1-1 CHARACTER:-@2-2 RIGHT_BRACKET@3-3"},
           {"[]a]", "LEFT_BRACKET@0-0 CHARACTER:]@1-1 CHARACTER:a@2-2 RIGHT_BRACKET@3-3"},
           {"[a-c]", "LEFT_BRACKET@0-0 CHARACTER:a@1-1 HYPHEN@2-2 CHARACTER:c@3-3 RIGHT_BRACKET@4-4"},
           {"[(.*^$]", "LEFT_BRACKET@0-0 CHARACTER:(@1-1 CHARACTER:.@2-2 CHARACTER:*@3-3 CARET@4-4 DOLLAR@5-5 "
                       "RIGHT_BRACKET@6-6"},
           {"a]-", "CHARACTER:a@0-0 CHARACTER:]@1-1 CHARACTER:-@2-2"},
           {".\\d\\W", "CHAR_CLASS:.@0-0 CHAR_CLASS:d@1-2 CHAR_CLASS:W@3-4"},
           {"\\12x", "BACKREFERENCE(12)@0-2 CHARACTER:x@3-3"},
           {"\\123", "CHARACTER:S@0-3"},
           {"\\7", "BACKREFERENCE(7)@0-1"},
           {"\\x41\\u0042", "CHARACTER:A@0-3 CHARACTER:B@4-9"},
           {"\\A\\Z\\\\\\.", "CARET@0-1 DOLLAR@2-3 CHARACTER:\\@4-5 CHARACTER:.@6-7"},
           {"[\\b]", "LEFT_BRACKET@0-0 CHARACTER:#8@1-2 RIGHT_BRACKET@3-3"},
           {"(?:a)", "LEFT_PAREN@0-0 NO_GROUP_EXT@1-2 CHARACTER:a@3-3 RIGHT_PAREN@4-4"},
           {"(?=a)", "LEFT_PAREN@0-0 IGNORED_EXT@1-2 CHARACTER:a@3-3 RIGHT_PAREN@4-4"},
           {"(?<!a)", "LEFT_PAREN@0-0 IGNORED_EXT@1-3 CHARACTER:a@4-4 RIGHT_PAREN@5-5"},
           {"(?P<n>a)", "LEFT_PAREN@0-0 NAMED_GROUP_EXT(0n)@1-5 CHARACTER:a@6-6 RIGHT_PAREN@7-7"},
           {"(?P=n)", "LEFT_PAREN@0-0 BACKREFERENCE(0n)@1-4 RIGHT_PAREN@5-5"},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(describe(pattern), tokens);
  }
}

// The same escapes are refused with check mode off, as the cases in Errors show.
TEST(Scanner, ControlEscapesAndNulOnlyInCheckMode) {
  EXPECT_EQ(describe("\\n\\t\\0", true), "CHARACTER:#10@0-1 CHARACTER:#9@2-3 CHARACTER:#0@4-5");
  EXPECT_EQ(describe("\\x0a", true), "CHARACTER:#10@0-3");
}

TEST(Scanner, Errors) {
  struct Case {
    std::string pattern;
    std::string message;
  };
  // A brace that is still open at the end of the pattern is an error, unlike the closed but empty
  // "a{}". Code 10 is refused whether written as "\x0a" or as octal "\012" (8 + 2). "\UFFFFFFFF"
  // must be reported as 4294967295, so the value may not wrap to a negative number before it
  // reaches the message.
  for (const auto& [pattern, message] : std::initializer_list<Case>{
           {"a{0}", "ERROR (pointless repeat): pointless repeat quantifier {0}"},
           {"a{0,0}", "ERROR (pointless repeat): pointless repeat quantifier {0,0}"},
           {"a{3,2}", "ERROR (parse error): Invalid repeat quantifier: lower bound 3 is greater than upper bound 2\n"},
           {"a{", "ERROR (parse error): Input string ended prematurely"},
           {"a{2", "ERROR (parse error): Input string ended prematurely"},
           {"a\\", "ERROR (parse error): Input string ended prematurely"},
           {"(?P<n", "ERROR (parse error): Input string ended prematurely"},
           {"a{99999999999}", "ERROR (unsupported): repeat count too large"},
           {"\\0", "ERROR (unsupported): contains unsupported character \\0"},
           {"\\n", "ERROR (unsupported): contains unsupported character \\n"},
           {"\\p{L}", "ERROR (unsupported): contains unsupported character \\p"},
           {"\\x0a", "ERROR (unsupported): contains unsupported hex value 10"},
           {"\\UFFFFFFFF", "ERROR (unsupported): contains unsupported hex value 4294967295"},
           {"\\xg1", "ERROR (parse error): Invalid hex digit g"},
           {"\\012", "ERROR (unsupported): contains unsupported octal value 10"},
           {"(?Pa)", "ERROR (parse error): Improperly specified named group - expected < after (?P"},
           {"(?(", "ERROR (internal): Unexpected extension ?("},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(scanError(pattern), message);
  }
}

TEST(Scanner, WordBoundaryAndLookaroundWarnOnce) {
  describe("a\\bc\\B(?=x)");
  ASSERT_EQ(Util::get().alerts.size(), 3u);
  // The alert repeats the pattern with terminal colour codes around the ignored element, so a
  // change to the highlighting breaks this comparison.
  EXPECT_EQ(Util::get().alerts[0],
            "WARNING (ignored): Regex contains ignored element \\b\n...Regex: a\x1b[33;44;1m\\b\x1b[0mc\\B(?=x)\n");
  // Alerts follow pattern order: \b, \B, then the lookahead at index 2.
  EXPECT_NE(Util::get().alerts[2].find("Regex contains ignored extension ?="), std::string::npos);
  describe("a\\bc", true);
  // Check mode adds no warning for \b, and the three alerts of the previous run are gone after the
  // new init.
  EXPECT_TRUE(Util::get().alerts.empty());
}

TEST(Scanner, CursorAndConcatenation) {
  Util::get().init("", false, false, "abc");
  Scanner scanner;
  scanner.init("a(b)");
  // The answer depends on the token before the cursor as well as the one under it, so it is false
  // at the very start.
  EXPECT_FALSE(scanner.is_concat());
  scanner.advance();
  EXPECT_TRUE(scanner.is_concat());  // a then (
  scanner.advance();
  EXPECT_FALSE(scanner.is_concat());  // ( then b
  scanner.advance();
  scanner.advance();
  // Four advances pass the last of the four tokens. From there the cursor reports ERROR, and its
  // location is the pattern length, 4.
  EXPECT_EQ(scanner.get_type(), TokenType::ERROR);
  EXPECT_EQ(scanner.get_type_str(), "<ERROR> (or end of regex)");
  EXPECT_EQ(scanner.get_loc(), (Location{4, 4}));
  EXPECT_FALSE(scanner.is_concat());
}

}  // namespace
