#include <vector>

#include "foundation/src/ascii.h"
#include "foundation/src/unicode_properties.h"
#include "foundation/src/validators.h"

// A syntax check of ECMAScript regular expressions (as read with the "u" flag),
// written as one loop with an explicit group stack: compiling a long pattern with a
// regular-expression engine recurses once per term and overflows the stack.
namespace zarvane {
namespace {

class RegexSyntax {
 public:
  explicit RegexSyntax(std::string_view pattern) : pattern_(pattern) {}

  bool valid() {
    while (position_ < pattern_.size()) {
      const char c = pattern_[position_++];
      switch (c) {
        case '|': canQuantify_ = false; break;
        case '^': case '$': canQuantify_ = false; break;
        case '(':
          if (!openGroup()) return false;
          break;
        case ')':
          if (openGroups_.empty()) return false;
          // A look-ahead is an assertion and takes no quantifier.
          canQuantify_ = openGroups_.back() != Lookahead;
          if (openGroups_.back() == Capturing) captureClosed_[openedCaptures_.back()] = true;
          openGroups_.pop_back();
          openedCaptures_.pop_back();
          break;
        case '*': case '+': case '?':
          if (!quantify()) return false;
          break;
        case '{':
          --position_;
          if (!quantify()) return false;
          break;
        case '[':
          if (!characterClass()) return false;
          canQuantify_ = true;
          break;
        case '\\':
          if (!escape()) return false;
          break;
        default:
          canQuantify_ = true;  // ".", "]", "}" and every other byte match themselves
      }
    }
    return openGroups_.empty();
  }

 private:
  enum Group { Capturing, NonCapturing, Lookahead };

  bool openGroup() {
    Group group = Capturing;
    if (take('?')) {
      if (take(':')) {
        group = NonCapturing;
      } else if (take('=') || take('!')) {
        group = Lookahead;
      } else if (take('<')) {
        if (take('=') || take('!')) {
          group = Lookahead;  // a look-behind, an assertion as well
        } else if (!groupName()) {
          return false;
        }
      } else {
        return false;
      }
    }
    openGroups_.push_back(group);
    if (group == Capturing) captureClosed_.push_back(false);
    openedCaptures_.push_back(group == Capturing ? captureClosed_.size() - 1 : 0);
    canQuantify_ = false;
    return true;
  }

  // "*", "+", "?" (already read) or "{n}", "{n,}", "{n,m}" (at the position),
  // optionally lazy, after something that can repeat. Like the standard engine,
  // a repeated term may be repeated again ("a**").
  bool quantify() {
    if (!canQuantify_) return false;
    if (peek() == '{') {
      ++position_;
      std::size_t low = 0;
      std::size_t high = 0;
      if (!number(low)) return false;
      if (take(',')) {
        if (peek() != '}' && (!number(high) || high < low)) return false;
      }
      if (!take('}')) return false;
    }
    take('?');
    return true;
  }

  bool number(std::size_t& value) {
    const auto start = position_;
    value = 0;
    while (ascii::isDigit(peek())) {
      // Saturates, so a huge count cannot wrap around and compare as small.
      value = value > 1'000'000'000 ? value : value * 10 + static_cast<std::size_t>(pattern_[position_] - '0');
      ++position_;
    }
    return position_ > start;
  }

  bool escape() {
    if (position_ == pattern_.size()) return false;
    const char c = pattern_[position_++];
    canQuantify_ = c != 'b' && c != 'B';
    if (c >= '1' && c <= '9') return backReference(c);
    if (c == 'k') return take('<') && groupName();
    return escapedCharacter(c);
  }

  // "name>" after "(?<" or "\k<".
  bool groupName() {
    const auto close = pattern_.find('>', position_);
    if (close == std::string_view::npos || close == position_) return false;
    position_ = close + 1;
    return true;
  }

  // Escapes shared by atoms and class members: \cX, \xHH, \uHHHH, \p{...}; the
  // control and class escapes; punctuation standing for itself. A letter that
  // ECMAScript gives no meaning (\a, \e, \z, \Z, ...) is refused.
  bool escapedCharacter(char c) {
    if (c == 'c') {
      if (position_ == pattern_.size()) return false;
      ++position_;
      return true;
    }
    if (c == 'x') return hexDigits(2);
    if (c == 'u') return hexDigits(4);
    if (c == 'p' || c == 'P') {
      const auto close = pattern_.find('}', position_);
      if (!take('{') || close == std::string_view::npos) return false;
      const auto name = pattern_.substr(position_, close - position_);
      position_ = close + 1;
      return unicode::findProperty(name).has_value();
    }
    if (ascii::isLetter(c)) return std::string_view("bBdDsSwWfnrtv").find(c) != std::string_view::npos;
    return true;
  }

  bool hexDigits(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!ascii::isHexDigit(peek())) return false;
      ++position_;
    }
    return true;
  }

  // A back-reference must name a group that has already been closed.
  bool backReference(char first) {
    std::size_t number = static_cast<std::size_t>(first - '0');
    while (ascii::isDigit(peek())) {
      number = number > 1'000'000 ? number : number * 10 + static_cast<std::size_t>(pattern_[position_] - '0');
      ++position_;
    }
    return number < captureClosed_.size() && captureClosed_[number];
  }

  // After "[": members up to "]"; "[]" is an empty class. Ranges must ascend and
  // cannot end at a class escape such as \d.
  bool characterClass() {
    take('^');
    bool haveStart = false;
    bool startIsClass = false;
    char32_t start = 0;
    bool inRange = false;
    while (position_ < pattern_.size()) {
      char c = pattern_[position_++];
      if (c == ']') return true;
      bool isClass = false;
      char32_t value = static_cast<unsigned char>(c);
      if (c == '\\') {
        if (position_ == pattern_.size()) return false;
        c = pattern_[position_++];
        if (c == 'B' || (c >= '1' && c <= '9')) return false;
        isClass = std::string_view("dDsSwW").find(c) != std::string_view::npos;
        const auto escapeStart = position_;
        if (!escapedCharacter(c)) return false;
        value = escapedValue(c, escapeStart);
      } else if (c == '-' && haveStart && !inRange && peek() != ']') {
        inRange = true;
        continue;
      }
      if (inRange) {
        if (startIsClass || isClass || value < start) return false;
        inRange = false;
        haveStart = false;
        continue;
      }
      haveStart = true;
      startIsClass = isClass;
      start = value;
    }
    return false;
  }

  // The byte an escape inside a class stands for, as far as range order needs it.
  char32_t escapedValue(char c, std::size_t afterLetter) const {
    switch (c) {
      case 'b': return '\b';
      case 'f': return '\f';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      case 'v': return '\v';
      case '0': return 0;
      case 'c': return static_cast<unsigned char>(pattern_[afterLetter]) % 32;
      case 'x': case 'u': {
        char32_t value = 0;
        for (auto i = afterLetter; i < position_; ++i) value = value * 16 + static_cast<char32_t>(ascii::hexValue(pattern_[i]));
        return value;
      }
      default: return static_cast<unsigned char>(c);
    }
  }

  char peek() const { return position_ < pattern_.size() ? pattern_[position_] : '\0'; }

  bool take(char c) {
    if (position_ == pattern_.size() || pattern_[position_] != c) return false;
    ++position_;
    return true;
  }

  std::string_view pattern_;
  std::size_t position_ = 0;
  bool canQuantify_ = false;
  std::vector<Group> openGroups_;
  std::vector<std::size_t> openedCaptures_;  // per open group, its capture number or 0
  std::vector<bool> captureClosed_ = {false};  // by capture number; 0 is no group
};

}  // namespace

bool isValidRegex(std::string_view text) { return RegexSyntax(text).valid(); }

}  // namespace zarvane
