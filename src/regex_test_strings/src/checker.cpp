/*
 * Runs the pattern checks in a fixed order over the paths and tokens the object holds, and handles
 * anchors itself: it compares paths for a missing caret or dollar and proposes a pattern anchored
 * as a whole. Findings go to the shared Util object, which must have been set up with the same
 * pattern.
 */
#include "regex_test_strings/src/checker.h"

void Checker::check() {
  check_anchor_usage();
  check_anchor_in_middle();
  check_charsets();
  check_optional_braces();
  check_wild_punctuation();
  check_repeat_punctuation();
  check_digit_too_optional();
}

// One anchor stands in the middle of every path through it; one report is enough.
void Checker::check_anchor_in_middle() {
  for (auto& path : paths) {
    if (path.check_anchor_in_middle()) return;
  }
}

void Checker::check_anchor_usage() {
  // The comparison below needs a first path to refer to.
  if (paths.empty()) return;
  const std::string newline = Util::get().web_mode ? "<br>" : "\n";
  struct Anchor {
    bool (Path::*present)() const;
    std::string where;  // "start with a ^" or "end with a $"
    std::string mark;
    bool reported = false;
  };
  Anchor anchors[] = {{&Path::has_leading_caret, "start with a ^", "^"},
                      {&Path::has_trailing_dollar, "end with a $", "$"}};
  // Comparing with the first path is enough: if any two paths differ, at least one of them differs
  // from it.
  const Path& reference = paths.front();
  for (const auto& path : paths) {
    for (auto& anchor : anchors) {
      const bool in_reference = (reference.*anchor.present)();
      if (anchor.reported || in_reference == (path.*anchor.present)()) continue;
      // The reference supplies whichever example it fits, and the differing path supplies the
      // other.
      const std::string& with = in_reference ? reference.test_string : path.test_string;
      const std::string& without = in_reference ? path.test_string : reference.test_string;
      Util::get().add_alert(Alert("anchor usage",
                                  "Some but not all strings " + anchor.where + " anchor" + newline + "...String with " +
                                      anchor.mark + " anchor: " + with + newline + "...String with no " + anchor.mark +
                                      " anchor: " + without,
                                  fix_anchors()));
      anchor.reported = true;
    }
  }
}

// A caret that negates a bracket expression and a dollar inside one are members, not
// anchors, so they stay.
std::string Checker::fix_anchors() const {
  const std::string& regex = Util::get().regex;
  // The group makes both anchors apply to all alternatives. "^a|b$" ties each anchor to one
  // branch; the result "^(a|b)$" ties both to either.
  std::string fix = "^(";
  bool in_brackets = false;
  for (const auto& token : tokens) {
    if (token.type == TokenType::LEFT_BRACKET) in_brackets = true;
    if (token.type == TokenType::RIGHT_BRACKET) in_brackets = false;
    if (!in_brackets && (token.type == TokenType::CARET || token.type == TokenType::DOLLAR)) continue;
    // Tokens are copied from the pattern by their inclusive locations, so escapes keep their
    // original spelling.
    fix += regex.substr(token.loc.first, token.loc.second - token.loc.first + 1);
  }
  return fix + ")$";
}
