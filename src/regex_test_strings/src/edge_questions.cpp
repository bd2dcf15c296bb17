/*
 * Answers yes-or-no and value questions about a single edge, looking only at its type and the set,
 * run or loop it points at. The loop questions go through three small predicates on the repeat
 * bounds, while the character questions go through edge_char_set, which hides whether a set stands
 * alone or inside a repeated run. Apart from the last method nothing here reads global state; that
 * one takes the pattern text from Util, which must already hold the pattern the edge's location
 * refers to.
 */
#include <string_view>

#include "regex_test_strings/src/nfa.h"

namespace {

// The null test comes before the callers' && operators, so they can dereference the loop on their
// right-hand side.
bool isLoopEdge(const Edge& edge, EdgeType type) { return edge.type == type && edge.loop != nullptr; }
bool isOptional(const RegexLoop& loop) { return loop.repeat_lower == 0 && loop.repeat_upper == 1; }
// Unbounded is stored as -1, which a plain comparison with 1 would miss. Bounds {0,1} and {1,1}
// give false, {2,2} and {0,-1} give true.
bool repeatsMoreThanOnce(const RegexLoop& loop) { return loop.repeat_upper == -1 || loop.repeat_upper > 1; }

}  // namespace

CharSet* Edge::edge_char_set() const {
  if (type == EdgeType::CHAR_SET) return char_set;
  if (type == EdgeType::STRING) return regex_str->char_set;
  return nullptr;
}

bool Edge::is_opt_repeat_begin() const { return isLoopEdge(*this, EdgeType::BEGIN_LOOP) && isOptional(*loop); }
bool Edge::is_opt_repeat_end() const { return isLoopEdge(*this, EdgeType::END_LOOP) && isOptional(*loop); }
bool Edge::is_repeat_begin() const { return isLoopEdge(*this, EdgeType::BEGIN_LOOP) && repeatsMoreThanOnce(*loop); }
bool Edge::is_repeat_end() const { return isLoopEdge(*this, EdgeType::END_LOOP) && repeatsMoreThanOnce(*loop); }
// This overlaps with the questions above: ? is both optional and zero-repeat, and * is both
// repeated and zero-repeat.
bool Edge::is_zero_repeat_begin() const { return isLoopEdge(*this, EdgeType::BEGIN_LOOP) && loop->repeat_lower == 0; }
bool Edge::is_zero_repeat_end() const { return isLoopEdge(*this, EdgeType::END_LOOP) && loop->repeat_lower == 0; }

bool Edge::is_wild_candidate() const {
  const CharSet* set = edge_char_set();
  return set && (set->is_wildcard() || set->complement);
}

bool Edge::is_valid_character(char c) const {
  if (type == EdgeType::CHARACTER) return c == character;
  const CharSet* set = edge_char_set();
  return set && (set->is_wildcard() || set->is_valid_character(c));
}

// A STRING edge gives false here even if its set qualifies; is_str_repeat_punc_candidate covers
// that case.
bool Edge::is_repeat_punc_candidate() const {
  if (type == EdgeType::CHARACTER) return is_punctuation(character);
  return type == EdgeType::CHAR_SET && char_set->is_repeat_punc_candidate();
}

bool Edge::is_str_repeat_punc_candidate() const {
  return type == EdgeType::STRING && regex_str->char_set->is_repeat_punc_candidate();
}

char Edge::get_repeat_punc_char() const {
  if (type == EdgeType::CHARACTER) return character;
  const CharSet* set = edge_char_set();
  // Zero means that the edge has neither a character nor a set to take a mark from.
  return set ? set->get_repeat_punc_char() : 0;
}

// Call the two limit getters only on STRING, BEGIN_LOOP or END_LOOP edges, since for other types
// loop is null and would be dereferenced.
int Edge::get_repeat_lower_limit() const { return type == EdgeType::STRING ? regex_str->repeat_lower : loop->repeat_lower; }
int Edge::get_repeat_upper_limit() const { return type == EdgeType::STRING ? regex_str->repeat_upper : loop->repeat_upper; }

bool Edge::is_digit_too_optional_candidate() const {
  return type == EdgeType::CHAR_SET && char_set->is_digit_too_optional_candidate();
}

// A wildcard becomes a negated set of the mark; a negated set gains the mark before its
// closing bracket, and any quantifier after it is left to the pattern.
std::string Edge::fix_wild_punctuation(char c) const {
  const std::string& regex = Util::get().regex;
  // Both ends of a location are inclusive, hence the + 1.
  const std::string text = regex.substr(loc.first, loc.second - loc.first + 1);
  std::string mark(1, c);
  // These marks have a meaning of their own inside brackets, so they get a backslash: adding - to
  // [^a] gives [^a\-].
  if (std::string_view("[\\]^-").find(c) != std::string_view::npos) mark.insert(0, 1, '\\');
  if (text.front() == '.') return "[^" + mark + "]";
  // A STRING edge's location also covers its quantifier, so the last bracket is searched for
  // rather than assumed to be the final character. For [^a]+ and a comma the result is [^a,].
  const std::size_t close = text.rfind(']');
  if (close == std::string::npos) return text;
  return text.substr(0, close) + mark + "]";
}
