#include "jv_generator/src/pattern_sampler.h"

#include <algorithm>
#include <map>

#include "foundation/src/ecma_script_regex.h"
#include "foundation/src/strings.h"
#include "foundation/src/utf8.h"
#include "jv_generator/src/rng.h"

namespace zarvane::jv_generator {
namespace {

// Groups nested deeper than this are not sampled (the engine's strings may still serve).
constexpr int kDeepestNesting = 100;
constexpr std::size_t kAttempts = 300;
// How far past its length bounds a drawn string may grow before the draw is given up.
constexpr std::uint64_t kLongestUnbounded = 256;

// The characters a class or escape is tried with, besides those its text names: printable
// ASCII, white space and controls, and letters, digits and symbols of several scripts,
// some beyond the BMP.
const std::vector<char32_t>& candidates() {
  static const std::vector<char32_t> all = [] {
    std::vector<char32_t> list;
    for (char32_t c = 0x20; c < 0x7F; ++c) list.push_back(c);
    for (const char32_t c : {0x09, 0x0A, 0x0D, 0x00, 0x01, 0x1F, 0x7F, 0x85, 0xA0, 0xB5, 0xC0, 0xC9, 0xD1, 0xD6, 0xD8,
                             0xDF, 0xE0, 0xE9, 0xF1, 0xF6, 0xF8, 0xFF, 0x100, 0x17F, 0x391, 0x3B1, 0x3C9, 0x416,
                             0x44F, 0x5D0, 0x627, 0x660, 0x966, 0x2028, 0x20AC, 0x2160, 0x3000, 0x4E2D, 0x6587,
                             0xAC00, 0xFF10, 0xFF21, 0x1D11E, 0x1D400, 0x1F600, 0x20000}) {
      list.push_back(c);
    }
    return list;
  }();
  return all;
}

bool preferred(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string utf8Of(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) appendUtf8(out, c);
  return out;
}

struct Node {
  enum class Kind { Sequence, Alternatives, Group, Repeat, Characters, BackReference };
  // An empty sequence stands for what draws no text: anchors and lookarounds.
  explicit Node(Kind kind = Kind::Sequence) : kind(kind) {}

  Kind kind;
  std::vector<std::size_t> children;
  // Group: its capture number (0 for none); BackReference: the number, 0 when by name.
  std::size_t group = 0;
  std::u32string name;
  std::uint64_t min = 0, max = 0;
  // Characters: those that fit, the preferred ones (ASCII letters and digits) first.
  std::vector<char32_t> members;
  std::size_t preferredCount = 0;
};

struct Unreadable {};

int hexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Reads the pattern into nodes; throws Unreadable for what it does not follow.
class Parser {
 public:
  explicit Parser(std::u32string_view text) : text_(text) {}

  std::size_t parse() {
    const std::size_t root = alternatives(0);
    if (pos_ != text_.size()) throw Unreadable{};
    return root;
  }

  std::vector<Node> nodes;
  std::map<std::u32string, std::size_t> names;
  std::size_t groups = 0;

 private:
  bool at(char32_t c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool atText(std::u32string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }

  std::size_t add(Node node) {
    nodes.push_back(std::move(node));
    return nodes.size() - 1;
  }

  std::size_t alternatives(int depth) {
    if (depth > kDeepestNesting) throw Unreadable{};
    Node choice(Node::Kind::Alternatives);
    choice.children.push_back(sequence(depth));
    while (at('|')) {
      ++pos_;
      choice.children.push_back(sequence(depth));
    }
    return choice.children.size() == 1 ? choice.children.front() : add(std::move(choice));
  }

  std::size_t sequence(int depth) {
    Node steps(Node::Kind::Sequence);
    while (pos_ < text_.size() && !at('|') && !at(')')) steps.children.push_back(quantified(atom(depth)));
    return add(std::move(steps));
  }

  std::optional<std::uint64_t> number() {
    const std::size_t start = pos_;
    std::uint64_t value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = std::min<std::uint64_t>(value * 10 + (text_[pos_++] - '0'), UINT32_MAX);
    }
    if (pos_ == start) return std::nullopt;
    return value;
  }

  // The atom with the quantifier after it, if any.
  std::size_t quantified(std::size_t atom) {
    std::uint64_t min = 1, max = 1;
    if (at('*') || at('+') || at('?')) {
      min = at('+') ? 1 : 0;
      max = at('?') ? 1 : UINT64_MAX;
      ++pos_;
    } else if (at('{')) {
      const std::size_t start = pos_++;
      const auto low = number();
      std::optional<std::uint64_t> high = low;
      if (low && at(',')) {
        ++pos_;
        high = number();
        if (!high) high = UINT64_MAX;
      }
      if (!low || !at('}')) {
        pos_ = start;
        return atom;
      }
      ++pos_;
      min = *low;
      max = *high;
    } else {
      return atom;
    }
    if (at('?')) ++pos_;
    Node repeat(Node::Kind::Repeat);
    repeat.children.push_back(atom);
    repeat.min = min;
    repeat.max = max;
    return add(std::move(repeat));
  }

  std::size_t atom(int depth) {
    const char32_t c = text_[pos_];
    if (c == '^' || c == '$') {
      ++pos_;
      return add(Node{});
    }
    if (c == '(') return group(depth);
    if (c == '[') return characters(classEnd());
    if (c == '.') return characters(pos_ + 1);
    if (c == '\\') return escape();
    ++pos_;
    Node literal(Node::Kind::Characters);
    literal.members.push_back(c);
    literal.preferredCount = preferred(c) ? 1 : 0;
    return add(std::move(literal));
  }

  std::size_t group(int depth) {
    ++pos_;
    Node node(Node::Kind::Group);
    bool lookaround = false;
    if (atText(U"?:")) {
      pos_ += 2;
    } else if (atText(U"?=") || atText(U"?!") || atText(U"?<=") || atText(U"?<!")) {
      lookaround = true;
      pos_ += atText(U"?<") ? 3 : 2;
    } else if (atText(U"?<")) {
      pos_ += 2;
      const std::size_t end = text_.find('>', pos_);
      if (end == std::u32string_view::npos) throw Unreadable{};
      node.group = ++groups;
      names[std::u32string(text_.substr(pos_, end - pos_))] = node.group;
      pos_ = end + 1;
    } else {
      node.group = ++groups;
    }
    node.children.push_back(alternatives(depth + 1));
    if (!at(')')) throw Unreadable{};
    ++pos_;
    // The matcher judges lookarounds; the text drawn around them must satisfy them.
    return lookaround ? add(Node{}) : add(std::move(node));
  }

  std::size_t classEnd() const {
    std::size_t end = pos_ + 1;
    if (end < text_.size() && text_[end] == '^') ++end;
    for (; end < text_.size() && text_[end] != ']'; ++end) {
      if (text_[end] == '\\') ++end;
    }
    if (end >= text_.size()) throw Unreadable{};
    return end + 1;
  }

  std::size_t escape() {
    if (pos_ + 1 >= text_.size()) throw Unreadable{};
    const char32_t c = text_[pos_ + 1];
    if (c == 'b' || c == 'B') {
      pos_ += 2;
      return add(Node{});
    }
    if (c >= '1' && c <= '9') {
      ++pos_;
      Node reference(Node::Kind::BackReference);
      reference.group = *number();
      return add(std::move(reference));
    }
    if (c == 'k' && pos_ + 2 < text_.size() && text_[pos_ + 2] == '<') {
      const std::size_t end = text_.find('>', pos_);
      if (end == std::u32string_view::npos) throw Unreadable{};
      Node reference(Node::Kind::BackReference);
      reference.name = text_.substr(pos_ + 3, end - pos_ - 3);
      pos_ = end + 1;
      return add(std::move(reference));
    }
    std::size_t end = pos_ + 2;
    if ((c == 'p' || c == 'P' || c == 'u') && end < text_.size() && text_[end] == '{') {
      end = text_.find('}', end);
      if (end == std::u32string_view::npos) throw Unreadable{};
      ++end;
    } else if (c == 'u') {
      end += 4;
      // A surrogate pair written as two escapes is one character.
      if (end + 1 < text_.size() && text_[end] == '\\' && text_[end + 1] == 'u') end += 6;
    } else if (c == 'x') {
      end += 2;
    } else if (c == 'c') {
      end += 1;
    }
    return characters(std::min(end, text_.size()));
  }

  // The characters the atom from pos_ to end accepts, as the matcher reads the atom.
  std::size_t characters(std::size_t end) {
    const std::u32string_view atomText = text_.substr(pos_, end - pos_);
    pos_ = end;
    Node node(Node::Kind::Characters);
    const auto known = memberCache_.find(atomText);
    if (known != memberCache_.end()) {
      node.members = known->second.first;
      node.preferredCount = known->second.second;
      return add(std::move(node));
    }
    std::vector<char32_t> tried = candidates();
    // The characters the atom names, and their neighbours inside a range.
    const auto named = [&tried](char32_t c) {
      for (const char32_t near : {c, static_cast<char32_t>(c + 1), static_cast<char32_t>(c - 1)}) {
        if (near <= 0x10FFFF && !(near >= 0xD800 && near <= 0xDFFF)) tried.push_back(near);
      }
    };
    for (std::size_t i = 0; i < atomText.size(); ++i) {
      named(atomText[i]);
      if (atomText[i] != '\\' || i + 1 >= atomText.size()) continue;
      const char32_t kind = atomText[i + 1];
      std::size_t from = i + 2, to = from;
      if (kind == 'u' && from < atomText.size() && atomText[from] == '{') {
        to = atomText.find('}', from);
        ++from;
      } else if (kind == 'u' || kind == 'x') {
        to = std::min(atomText.size(), from + (kind == 'u' ? 4 : 2));
      }
      char32_t value = 0;
      for (std::size_t digit = from; digit < to && digit < atomText.size(); ++digit) {
        if (hexValue(atomText[digit]) < 0) break;
        value = value * 16 + static_cast<char32_t>(hexValue(atomText[digit]));
      }
      if (to > from) named(value);
    }
    std::ranges::sort(tried);
    tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
    try {
      const EcmaScriptRegex atom(utf8Of(atomText));
      for (const char32_t c : tried) {
        std::string one;
        appendUtf8(one, c);
        if (atom.matchesWholeText(one)) node.members.push_back(c);
      }
    } catch (const std::exception&) {
      throw Unreadable{};
    }
    std::stable_partition(node.members.begin(), node.members.end(), preferred);
    node.preferredCount = static_cast<std::size_t>(std::ranges::count_if(node.members, preferred));
    memberCache_.emplace(std::u32string(atomText), std::make_pair(node.members, node.preferredCount));
    return add(std::move(node));
  }

  std::u32string_view text_;
  std::size_t pos_ = 0;
  std::map<std::u32string, std::pair<std::vector<char32_t>, std::size_t>, std::less<>> memberCache_;
};

// One random walk of the nodes; false when it cannot go on (an empty class) or grows past
// the limit.
class Draw {
 public:
  // `fullest`: every loop runs extraCap times past its minimum, as far as it may.
  Draw(const Parser& parsed, RNG& random, std::uint64_t extraCap, bool fullest, std::uint64_t limit)
      : parsed_(parsed),
        random_(random),
        extraCap_(extraCap),
        fullest_(fullest),
        limit_(limit),
        captures_(parsed.groups + 1) {}

  bool from(std::size_t index) {
    const Node& node = parsed_.nodes[index];
    switch (node.kind) {
      case Node::Kind::Sequence:
        return std::ranges::all_of(node.children, [this](std::size_t child) { return from(child); });
      case Node::Kind::Alternatives:
        return from(node.children[uniformCount(random_, 0, node.children.size() - 1)]);
      case Node::Kind::Group: {
        const std::size_t start = text.size();
        if (!from(node.children.front())) return false;
        if (node.group > 0) captures_[node.group] = text.substr(start);
        return true;
      }
      case Node::Kind::Repeat: {
        const std::uint64_t extra = std::min(node.max - node.min, extraCap_);
        const std::uint64_t count = node.min + (fullest_ ? extra : uniformCount(random_, 0, extra));
        for (std::uint64_t i = 0; i < count; ++i) {
          if (!from(node.children.front())) return false;
          // Past the limit only empty turns remain, and they change nothing.
          if (i > limit_) break;
        }
        return true;
      }
      case Node::Kind::Characters: {
        if (node.members.empty()) return false;
        const bool nice = node.preferredCount > 0 && random_() % 4 != 0;
        text.push_back(node.members[uniformCount(random_, 0, (nice ? node.preferredCount : node.members.size()) - 1)]);
        return text.size() <= limit_;
      }
      case Node::Kind::BackReference: {
        std::size_t group = node.group;
        if (group == 0) {
          const auto named = parsed_.names.find(node.name);
          group = named == parsed_.names.end() ? 0 : named->second;
        }
        if (group < captures_.size()) text += captures_[group];
        return text.size() <= limit_;
      }
    }
    return false;
  }

  std::u32string text;

 private:
  const Parser& parsed_;
  RNG& random_;
  std::uint64_t extraCap_;
  bool fullest_;
  std::uint64_t limit_;
  std::vector<std::u32string> captures_;
};

// So that a pattern draws the same strings on every platform.
std::uint32_t seedOf(std::string_view pattern) { return fnv1a32(pattern); }

}  // namespace

std::vector<std::string> sampledPatternStrings(std::string_view pattern, std::uint64_t minLength,
                                               std::optional<std::uint64_t> maxLength, std::size_t wanted) {
  std::vector<std::string> found;
  std::u32string codePoints;
  for (std::size_t i = 0; i < pattern.size();) {
    const DecodedCodePoint decoded = decodeCodePointAt(pattern, i);
    codePoints.push_back(decoded.value);
    i += decoded.length;
  }
  try {
    const EcmaScriptRegex whole(pattern);
    Parser parsed(codePoints);
    const std::size_t root = parsed.parse();
    RNG random(seedOf(pattern));
    const std::uint64_t limit = maxLength.value_or(minLength + kLongestUnbounded);
    // Enough draws for many strings too, however many repeat.
    const std::size_t attempts = std::max<std::size_t>(kAttempts, 16 * wanted);
    for (std::size_t attempt = 0; attempt < attempts && found.size() < wanted; ++attempt) {
      // Loops run a little past their minimum every third draw; the others may run further,
      // far enough to reach the minimum length, each draw to its own extent so that the
      // lengths spread over the bounds. With a minimum length, one draw in six runs every
      // loop exactly that far, which reaches it through a single loop.
      const bool fullest = minLength > 0 && attempt % 6 == 1;
      const std::uint64_t extraCap = fullest             ? minLength
                                     : attempt % 3 == 0 ? 3
                                                         : uniformCount(random, 0, std::max<std::uint64_t>(12, minLength));
      Draw draw(parsed, random, extraCap, fullest, limit);
      if (!draw.from(root) || draw.text.size() < minLength) continue;
      std::string text = utf8Of(draw.text);
      if (std::ranges::find(found, text) != found.end()) continue;
      try {
        if (whole.matchesWholeText(text)) found.push_back(std::move(text));
      } catch (const PatternTooComplexError&) {
        continue;
      }
    }
  } catch (const InvalidPatternError&) {
  } catch (const Unreadable&) {
  }
  return found;
}

}  // namespace zarvane::jv_generator
