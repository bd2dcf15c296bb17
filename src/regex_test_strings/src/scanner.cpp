/*
 * Cuts a pattern into tokens that cover it without gaps, then serves them through an index.
 * Scanner::init() hands the pattern to a PatternReader, which reads one token per step of scan()
 * and judges a character by itself, by whether a bracket expression is open and by the token
 * pushed before it. The other Scanner methods look at the tokens around the index. The check mode
 * in Util decides which escapes are accepted, and warnings are added there, so Util has to be set
 * up before init() runs.
 */
#include "regex_test_strings/src/scanner.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "regex_test_strings/src/egret_exception.h"

namespace {

// Indexed by the numeric value of TokenType, so both lists need the same order and length.
constexpr std::array<std::string_view, 20> kTokenTypeNames = {
    "ALTERNATION",   "STAR",          "PLUS",         "QUESTION",        "REPEAT",
    "LEFT_PAREN",    "RIGHT_PAREN",   "CHARACTER",    "CHAR_CLASS",      "LEFT_BRACKET",
    "RIGHT_BRACKET", "CARET",         "DOLLAR",       "HYPHEN",          "WORD_BOUNDARY",
    "NO_GROUP_EXT",  "NAMED_GROUP_EXT", "IGNORED_EXT", "BACKREFERENCE", "<ERROR> (or end of regex)",
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One left-to-right pass over the pattern; `cursor` is the last character of the token
// being read.
class PatternReader {
 public:
  PatternReader(const std::string& pattern, std::vector<Token>& tokens)
      : pattern(pattern), tokens(tokens) {}

  // Each round puts cursor on the token's first character, readToken() moves it to the last one,
  // and the next round starts one further on. In a{2,3}b the repeat spans 1 to 5 and b is read at
  // 6. The token is pushed before the next one is read because previousType() looks at it.
  void scan() {
    for (std::size_t i = 0; i < pattern.size(); i = cursor + 1) {
      cursor = i;
      Token token;
      readToken(token);
      token.loc = {static_cast<int>(i), static_cast<int>(cursor)};
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Throws at the end of the pattern, so a lone backslash in last place fails here. followedBy()
  // and digitAt() look ahead without moving or throwing.
  char next() {
    if (++cursor >= pattern.size()) throw EgretException("ERROR (parse error): Input string ended prematurely");
    return pattern[cursor];
  }
  bool followedBy(char c) const { return cursor + 1 < pattern.size() && pattern[cursor + 1] == c; }
  bool digitAt(std::size_t position) const { return position < pattern.size() && isDigit(pattern[position]); }
  TokenType previousType() const { return tokens.empty() ? TokenType::ERROR : tokens.back().type; }

  static void literal(Token& token, char c) {
    token.type = TokenType::CHARACTER;
    token.character = c;
  }

  void readToken(Token& token) {
    const char c = pattern[cursor];
    // Inside brackets these characters are plain members, so [.+] yields two CHARACTER tokens. The
    // test has to come before the switch, which would read them as operators.
    if (inBrackets && std::string_view("|*+()[{.").find(c) != std::string_view::npos) return literal(token, c);
    switch (c) {
      case '|': token.type = TokenType::ALTERNATION; return;
      case '*': return quantifier(token, TokenType::STAR);
      case '+': return quantifier(token, TokenType::PLUS);
      case '(': token.type = TokenType::LEFT_PAREN; return;
      case ')': token.type = TokenType::RIGHT_PAREN; return;
      case '[':
        token.type = TokenType::LEFT_BRACKET;
        inBrackets = true;
        return;
      case '.':
        token.type = TokenType::CHAR_CLASS;
        token.character = '.';
        return;
      case '{': return countedRepeat(token);
      case '?':
        // A question mark right after an opening parenthesis starts an extension such as (?:.
        // Inside brackets the parenthesis was read as a CHARACTER, so [(?] does not end up here.
        if (previousType() == TokenType::LEFT_PAREN) return extension(token);
        if (inBrackets) return literal(token, c);
        return quantifier(token, TokenType::QUESTION);
      case '-':
        // Right after [ or right before ] a hyphen is a plain character, so [a-] holds a and a
        // hyphen.
        if (inBrackets && previousType() != TokenType::LEFT_BRACKET && !followedBy(']')) {
          token.type = TokenType::HYPHEN;
          return;
        }
        return literal(token, c);
      case ']':
        // Right after [ this is a member and not the end, so []a] is one set of ] and a.
        if (inBrackets && previousType() != TokenType::LEFT_BRACKET) {
          token.type = TokenType::RIGHT_BRACKET;
          inBrackets = false;
          return;
        }
        return literal(token, c);
      case '^': token.type = TokenType::CARET; return;
      case '$': token.type = TokenType::DOLLAR; return;
      case '\\': return escape(token);
      default: return literal(token, c);
    }
  }

  // Lazy quantifiers mean the same as greedy ones to the engine, so the mark joins the token.
  void quantifier(Token& token, TokenType type) {
    token.type = type;
    // Without this step the mark in a+? would become a QUESTION token of its own.
    if (followedBy('?')) ++cursor;
  }

  void warnIgnored(const std::string& message, std::size_t first) {
    Alert alert("ignored", message, Location{static_cast<int>(first), static_cast<int>(cursor)});
    alert.is_warning = true;
    Util::get().add_alert(std::move(alert));
  }

  void escape(Token& token) {
    const std::size_t backslash = cursor;
    const char c = next();
    const bool check = Util::get().check_mode;
    if (isDigit(c)) return octalOrBackreference(token);
    switch (c) {
      case 'A': token.type = TokenType::CARET; return;
      case 'Z': token.type = TokenType::DOLLAR; return;
      case 'b':
        // Inside brackets \b is the backspace character in either mode; outside it falls through
        // and is reported as ignored.
        if (inBrackets) return literal(token, '\b');
        [[fallthrough]];
      case 'B':
        token.type = TokenType::WORD_BOUNDARY;
        warnIgnored(std::string("Regex contains ignored element \\") + c, backslash);
        return;
      case 'd': case 'D': case 's': case 'S': case 'w': case 'W':
        token.type = TokenType::CHAR_CLASS;
        token.character = c;
        return;
      case 'x': return hexCharacter(token, 2);
      case 'u': return hexCharacter(token, 4);
      case 'U': return hexCharacter(token, 8);
      case 'p': throw EgretException("ERROR (unsupported): contains unsupported character \\p");
      default: break;
    }
    static constexpr std::string_view kControlLetters = "afnrtv";
    static constexpr std::string_view kControlCodes = "\a\f\n\r\t\v";
    // The two strings run in parallel: n and the newline code are both at index 2. These escapes
    // are accepted in check mode and refused otherwise.
    if (const auto position = kControlLetters.find(c); position != std::string_view::npos) {
      if (!check) throw EgretException(std::string("ERROR (unsupported): contains unsupported character \\") + c);
      return literal(token, kControlCodes[position]);
    }
    literal(token, c);
  }

  void octalOrBackreference(Token& token) {
    const std::size_t j = cursor;
    const int first = pattern[j] - '0';
    const bool check = Util::get().check_mode;
    // Three digits make an octal character: \101 is 1*64 + 0*8 + 1 = 65, the letter A. Values
    // above 126 are refused in both modes, those below 32 outside check mode.
    if (digitAt(j + 1) && digitAt(j + 2)) {
      const int value = first * 64 + (pattern[j + 1] - '0') * 8 + (pattern[j + 2] - '0');
      cursor = j + 2;
      if (value <= 126 && (value >= 32 || check)) return literal(token, static_cast<char>(value));
      throw EgretException("ERROR (unsupported): contains unsupported octal value " + std::to_string(value));
    }
    // Fewer than three digits make a backreference, so \12 refers to group 12. For a single 0,
    // literal() replaces the type set here.
    token.type = TokenType::BACKREFERENCE;
    if (digitAt(j + 1)) {
      token.group_num = first * 10 + (pattern[j + 1] - '0');
      cursor = j + 1;
      return;
    }
    if (first == 0) {
      if (!check) throw EgretException("ERROR (unsupported): contains unsupported character \\0");
      return literal(token, '\0');
    }
    token.group_num = first;
  }

  void hexCharacter(Token& token, int digits) {
    // Wide enough for the eight digits of \U. \x41 gives 4*16 + 1 = 65, the letter A.
    std::int64_t value = 0;
    for (int k = 0; k < digits; ++k) {
      const char c = next();
      const int digit = hexDigitValue(c);
      if (digit < 0) throw EgretException(std::string("ERROR (parse error): Invalid hex digit ") + c);
      value = value * 16 + digit;
    }
    if (value <= 126 && (value >= 32 || Util::get().check_mode)) return literal(token, static_cast<char>(value));
    throw EgretException("ERROR (unsupported): contains unsupported hex value " + std::to_string(value));
  }

  // Reads a run of digits; -1 when there is none. The character after the run is returned in
  // `after`.
  int readNumber(char& after) {
    std::int64_t value = -1;
    for (after = next(); isDigit(after); after = next()) {
      value = (value < 0 ? 0 : value * 10) + (after - '0');
      // Tested after every digit, so the 64-bit value cannot overflow however long the run is, and
      // the cast below keeps the number.
      if (value > INT_MAX) throw EgretException("ERROR (unsupported): repeat count too large");
    }
    return static_cast<int>(value);
  }

  void countedRepeat(Token& token) {
    const std::size_t brace = cursor;
    // A brace that does not form a count is a plain character. Moving cursor back makes scan()
    // read what follows as tokens of its own, so a{x} becomes four CHARACTER tokens.
    const auto literalBrace = [&] {
      cursor = brace;
      literal(token, '{');
    };
    char after = 0;
    int lower = readNumber(after);
    int upper = lower;
    if (after == '}') {
      if (lower < 0) return literalBrace();
      if (lower == 0) throw EgretException("ERROR (pointless repeat): pointless repeat quantifier {0}");
    } else if (after == ',') {
      // An upper bound left out stays -1 for no limit, so {3,} gives 3 and -1. A lower bound left
      // out becomes 0, so {,5} gives 0 and 5, while {,} has neither and is literal.
      upper = readNumber(after);
      if (after != '}' || (lower < 0 && upper < 0)) return literalBrace();
      if (lower < 0) lower = 0;
      if (upper != -1 && upper < lower) {
        throw EgretException("ERROR (parse error): Invalid repeat quantifier: lower bound " + std::to_string(lower) +
                             " is greater than upper bound " + std::to_string(upper) + "\n");
      }
      if (upper == 0) throw EgretException("ERROR (pointless repeat): pointless repeat quantifier {0,0}");
    } else {
      return literalBrace();
    }
    token.repeat_lower = lower;
    token.repeat_upper = upper;
    quantifier(token, TokenType::REPEAT);
  }

  // The parenthesis is already a token, so this one starts at the question mark. The text behind
  // an ignored extension is not skipped but scanned as ordinary tokens.
  void extension(Token& token) {
    const std::size_t question = cursor;
    const char x = next();
    if (x == ':') {
      token.type = TokenType::NO_GROUP_EXT;
    } else if (x == 'P') {
      namedGroupExtension(token);
    } else if (std::string_view("!#=Laimsux").find(x) != std::string_view::npos) {
      token.type = TokenType::IGNORED_EXT;
      warnIgnored(std::string("Regex contains ignored extension ?") + x, question);
    } else if (x == '<') {
      const char y = next();
      token.type = TokenType::IGNORED_EXT;
      warnIgnored(std::string("Regex contains ignored extension ?<") + y, question);
    } else {
      throw EgretException(std::string("ERROR (internal): Unexpected extension ?") + x);
    }
  }

  void namedGroupExtension(Token& token) {
    const char kind = next();
    if (kind == '<') {
      for (char c = next(); c != '>'; c = next()) token.group_name += c;
      token.type = TokenType::NAMED_GROUP_EXT;
    } else if (kind == '=') {
      // The closing parenthesis stays for the next token.
      while (next() != ')') token.group_name += pattern[cursor];
      --cursor;
      token.type = TokenType::BACKREFERENCE;
      token.group_num = 0;
    } else {
      throw EgretException("ERROR (parse error): Improperly specified named group - expected < after (?P");
    }
  }

  const std::string& pattern;
  std::vector<Token>& tokens;
  std::size_t cursor = 0;
  bool inBrackets = false;
};

}  // namespace

// Refills the list and rewinds the index, so one Scanner can serve several patterns. An exception
// from the reader leaves the tokens read so far in the list.
void Scanner::init(const std::string& pattern) {
  tokens.clear();
  PatternReader(pattern, tokens).scan();
  int expected = 0;
  for (const auto& token : tokens) {
    if (token.loc.first != expected || token.loc.second < token.loc.first) {
      print();
      throw EgretException("ERROR (internal): Token location not set properly");
    }
    expected = token.loc.second + 1;
  }
  index = 0;
}

std::string Scanner::token_type_to_str(TokenType type) {
  const auto number = static_cast<std::size_t>(type);
  if (number >= kTokenTypeNames.size()) throw EgretException("ERROR (internal): unexpected token type");
  return std::string(kTokenTypeNames[number]);
}

TokenType Scanner::get_type() const { return index < tokens.size() ? tokens[index].type : TokenType::ERROR; }

// Past the last token this is the position one after the pattern: {2, 2} for ab, {0, 0} for an
// empty pattern.
Location Scanner::get_loc() const {
  if (index < tokens.size()) return tokens[index].loc;
  const int end = tokens.empty() ? 0 : tokens.back().loc.second + 1;
  return {end, end};
}

// Tells whether two operands meet here without an operator between them. The previous token must
// be able to end an operand and the current one to start one: in ab|c this is true at b and false
// at | and c.
bool Scanner::is_concat() const {
  if (index >= tokens.size() || index == 0) return false;
  switch (tokens[index - 1].type) {
    case TokenType::STAR: case TokenType::PLUS: case TokenType::QUESTION: case TokenType::REPEAT:
    case TokenType::RIGHT_PAREN: case TokenType::CHARACTER: case TokenType::CHAR_CLASS:
    case TokenType::RIGHT_BRACKET: case TokenType::CARET: case TokenType::DOLLAR:
    case TokenType::WORD_BOUNDARY: case TokenType::BACKREFERENCE:
      break;
    default:
      return false;
  }
  // The comparison takes in CARET and the types numbered above it, so a new type placed after
  // RIGHT_BRACKET counts as the start of an operand.
  const TokenType current = tokens[index].type;
  return current == TokenType::LEFT_PAREN || current == TokenType::CHARACTER || current == TokenType::CHAR_CLASS ||
         current == TokenType::LEFT_BRACKET || static_cast<int>(current) > static_cast<int>(TokenType::RIGHT_BRACKET);
}

// Needs a CHARACTER on both sides of the hyphen, so [a-\d] is no range.
bool Scanner::is_char_range() const {
  return index + 2 < tokens.size() && tokens[index].type == TokenType::CHARACTER &&
         tokens[index + 1].type == TokenType::HYPHEN && tokens[index + 2].type == TokenType::CHARACTER;
}
