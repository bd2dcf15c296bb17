/*
 * Checks one path of edges for constructs that often point to a mistake in the pattern and adds
 * alerts to the list shared through Util. Most checks look for a short run of edges or a telling
 * neighbour, ask has_alert whether the place is already reported, and attach an example string.
 * The gen_example_string overloads make such examples by replaying the path through rebuild_string
 * and swapping the text of edges chosen by location. process_path has to run first, because it
 * sets test_string and the loop and string texts that the minimum string is built from.
 */
#include <algorithm>
#include <array>
#include <map>

#include "regex_test_strings/src/nfa.h"

namespace {

// Backreferences are passed over here but not by isNeighbourNeutral: they count as neither anchor
// nor producer, yet as neighbours they end the search.
bool isAnchorNeutral(const Edge& edge) {
  return edge.type == EdgeType::BEGIN_LOOP || edge.type == EdgeType::END_LOOP ||
         edge.type == EdgeType::BACKREFERENCE || edge.type == EdgeType::EPSILON;
}

bool isNeighbourNeutral(const Edge& edge) {
  return edge.type == EdgeType::BEGIN_LOOP || edge.type == EdgeType::END_LOOP || edge.type == EdgeType::EPSILON;
}

bool producesCharacters(const Edge& edge) {
  return edge.type == EdgeType::CHARACTER || edge.type == EdgeType::CHAR_SET || edge.type == EdgeType::STRING;
}

// The first edge from `from` on, stepping by `step`, that `passed` does not pass over.
const Edge* firstOther(const std::vector<Edge*>& edges, std::ptrdiff_t from, std::ptrdiff_t step,
                       bool (*passed)(const Edge&)) {
  // The index is signed so that a backward walk can step below zero and end. A start of -1 or of
  // edges.size() is allowed and gives null.
  for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(edges.size()); i += step) {
    if (!passed(*edges[i])) return edges[i];
  }
  return nullptr;
}

Alert withExample(Alert alert, std::string example) {
  alert.has_example = true;
  alert.example = std::move(example);
  return alert;
}

}  // namespace

// Edges are matched by starting position alone. rebuild_string hands the text built so far to
// process_edge, so the later rounds of an enclosing loop repeat the replacement and not the
// original character.
std::string Path::gen_example_string(Location loc, char c) {
  return rebuild_string([&](std::size_t i, std::string piece) {
    return edges[i]->loc.first == loc.first ? std::string(1, c) : piece;
  });
}

std::string Path::gen_example_string(Location loc1, char c, Location loc2) {
  return rebuild_string([&](std::size_t i, std::string piece) {
    if (edges[i]->loc.first == loc1.first) return std::string(1, c);
    return edges[i]->loc.first == loc2.first ? std::string() : piece;
  });
}

std::string Path::gen_example_string(Location loc1, char c1, Location loc2, char c2) {
  return rebuild_string([&](std::size_t i, std::string piece) {
    if (edges[i]->loc.first == loc1.first) return std::string(1, c1);
    return edges[i]->loc.first == loc2.first ? std::string(1, c2) : piece;
  });
}

// The edges inside the span are silenced up to the one that closes it, so that a loop's end
// does not repeat the text again.
std::string Path::gen_example_string(Location span, const std::string& text) {
  bool silenced = false;
  return rebuild_string([&](std::size_t i, std::string piece) {
    const Location loc = edges[i]->loc;
    if (loc.first == span.first) {
      // For -+ the mark's edge emits the whole text and turns silence on; the loop end, whose
      // second position closes the span, emits nothing and turns it off. An edge that covers the
      // span by itself silences nothing.
      silenced = loc.second != span.second;
      return text;
    }
    if (silenced) {
      silenced = loc.second != span.second;
      return std::string();
    }
    return loc.second == span.second ? std::string() : piece;
  });
}

bool Path::has_leading_caret() const {
  const Edge* edge = firstOther(edges, 0, 1, isAnchorNeutral);
  return edge && edge->type == EdgeType::CARET;
}

bool Path::has_trailing_dollar() const {
  const Edge* edge = firstOther(edges, static_cast<std::ptrdiff_t>(edges.size()) - 1, -1, isAnchorNeutral);
  return edge && edge->type == EdgeType::DOLLAR;
}

// One pass remembers the last producing edge and the last $. In a^b the ^ follows a producer, and
// in a$b the b follows a $; either raises an alert and ends the walk, so a call adds at most one.
bool Path::check_anchor_in_middle() {
  const Edge* dollar = nullptr;
  const Edge* producer = nullptr;
  for (const Edge* edge : edges) {
    if (isAnchorNeutral(*edge)) continue;
    if (edge->type == EdgeType::CARET && producer) {
      Util::get().add_alert(Alert("anchor middle", "Generated string has ^ anchor in the middle: " + test_string,
                                      producer->loc, edge->loc));
      return true;
    }
    if (edge->type == EdgeType::DOLLAR) dollar = edge;
    if (producesCharacters(*edge)) {
      if (dollar) {
        Util::get().add_alert(Alert("anchor middle", "Generated string has $ anchor in the middle: " + test_string,
                                        dollar->loc, edge->loc));
        return true;
      }
      producer = edge;
    }
  }
  return false;
}

void Path::check_charsets() {
  static const std::string kind = "duplicate punc charset";
  std::map<std::string, Location> punctuation_sets;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& edge = *edges[i];
    CharSet* set = edge.edge_char_set();
    if (!set) continue;
    set->check(*this, edge.loc);
    if (!set->only_has_punc_and_spaces()) continue;
    const std::string marks = set->get_charset_as_string();
    // The marks are compared as text, hence both spellings of the plus and minus set. With fewer
    // than two marks there is no second one to mismatch.
    if (marks == "+-" || marks == "-+" || marks.size() < 2) continue;
    // try_emplace keeps the first location for each text, so later equal sets are compared with
    // that one and reported once. For ['"]a['"] the example puts a different mark at each place,
    // such as 'a".
    const auto [earlier, added] = punctuation_sets.try_emplace(marks, edge.loc);
    if (added || Util::get().has_alert(kind, earlier->second)) continue;
    const char first = set->get_valid_character(0);
    const char second = set->get_valid_character(first);
    Util::get().add_alert(withExample(
        Alert(kind, "Duplicate character set of punctuation marks can lead to mismatched punctuation usage",
                  earlier->second, edge.loc),
        gen_example_string(earlier->second, first, edge.loc, second)));
  }
}

void Path::check_optional_braces() {
  static const std::string kind = "optional brace";
  static const std::string tail = " found - accepts strings that have one but not the other";
  std::map<char, Location> optional_marks;
  // Looks for loop begin, mark and loop end in a row, as in \(?. Writing the bound as i + 2 avoids
  // the unsigned wrap that size() - 2 would give on a path with fewer than two edges.
  for (std::size_t i = 0; i + 2 < edges.size(); ++i) {
    const Edge& mark = *edges[i + 1];
    if (edges[i]->is_opt_repeat_begin() && mark.type == EdgeType::CHARACTER && edges[i + 2]->is_opt_repeat_end() &&
        std::string_view("(){}[]").find(mark.character) != std::string_view::npos) {
      optional_marks[mark.character] = {mark.loc.first, edges[i + 2]->loc.second};
    }
  }
  for (const auto& [opener, closer] : std::array<std::pair<char, char>, 3>{{{'(', ')'}, {'{', '}'}, {'[', ']'}}}) {
    const auto open = optional_marks.find(opener);
    const auto close = optional_marks.find(closer);
    const std::string pair = std::string(1, opener) + " and " + closer;
    // With both braces optional the example keeps the opener and drops the closer, so \(?a\)?
    // gives (a. With only one of them optional, the example shows that one present.
    if (open != optional_marks.end() && close != optional_marks.end()) {
      if (Util::get().has_alert(kind, open->second)) continue;
      Util::get().add_alert(withExample(Alert(kind, "Optional " + pair + tail, open->second, close->second),
                                        gen_example_string(open->second, opener, close->second)));
    } else if (open != optional_marks.end() || close != optional_marks.end()) {
      const auto [mark, span] = open != optional_marks.end() ? *open : *close;
      if (Util::get().has_alert(kind, span)) continue;
      Util::get().add_alert(withExample(Alert(kind, "Optional " + std::string(1, mark) + tail, span),
                                        gen_example_string(span, mark)));
    }
  }
}

void Path::check_wild_punctuation() {
  static const std::string kind = "wild punctuation";
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& wild = *edges[i];
    if (!wild.is_wild_candidate()) continue;
    const auto position = static_cast<std::ptrdiff_t>(i);
    for (const Edge* neighbour : {firstOther(edges, position - 1, -1, isNeighbourNeutral),
                                  firstOther(edges, position + 1, 1, isNeighbourNeutral)}) {
      // Asked again for each neighbour, so an alert raised for the left one keeps the right one
      // from adding a second for the same wildcard.
      if (Util::get().has_alert(kind, wild.loc)) break;
      if (!neighbour || neighbour->type != EdgeType::CHARACTER) continue;
      const char mark = neighbour->character;
      if (!is_punctuation(mark) || !wild.is_valid_character(mark)) continue;
      Alert alert(kind, "Wildcard may wish to exclude adjacent punctuation mark " + std::string(1, mark),
                  wild.fix_wild_punctuation(mark), wild.loc, neighbour->loc);
      Util::get().add_alert(withExample(std::move(alert), gen_example_string(wild.loc, mark)));
    }
  }
}

void Path::check_repeat_punctuation() {
  static const std::string kind = "repeat punctuation";
  const auto report = [&](char mark, int lower, int upper, Location loc1, Location loc2) {
    if (upper == lower || Util::get().has_alert(kind, loc1)) return;
    std::string marks;
    // The count stays within the limits: {5,8} gives 5, {1,2} gives 2 and + gives 3. Equal limits
    // were turned away above, as they leave no choice of length.
    const int count = lower > 3 ? lower : upper == 2 ? 2 : 3;
    if (!append_repeated(marks, std::string(1, mark), count)) string_too_long();
    const Location span{loc1.first, loc2 == kNoLocation ? loc1.second : loc2.second};
    Util::get().add_alert(withExample(
        Alert(kind, "Punctuation mark may be repeated two or more times: " + std::string(1, mark), loc1, loc2),
        gen_example_string(span, marks)));
  };
  // armed means the last edge opened a loop, and pending that a single mark followed it. Only
  // begin, mark, end with nothing between is reported, so -+ qualifies and (-a)+ does not; a
  // nested begin starts over.
  bool armed = false;
  bool pending = false;
  const Edge* mark = nullptr;
  for (const Edge* edge : edges) {
    if (edge->is_str_repeat_punc_candidate()) {
      report(edge->get_repeat_punc_char(), edge->get_repeat_lower_limit(), edge->get_repeat_upper_limit(), edge->loc,
             kNoLocation);
    } else if (edge->is_repeat_begin()) {
      armed = true;
      pending = false;
    } else if (armed && edge->is_repeat_punc_candidate()) {
      mark = edge;
      armed = false;
      pending = true;
    } else {
      if (pending && edge->is_repeat_end()) {
        report(mark->get_repeat_punc_char(), edge->get_repeat_lower_limit(), edge->get_repeat_upper_limit(),
               mark->loc, edge->loc);
      }
      armed = pending = false;
    }
  }
}

void Path::check_digit_too_optional() {
  static const std::string kind = "digit too optional";
  for (std::size_t i = 0; i + 2 < edges.size(); ++i) {
    if (!edges[i]->is_zero_repeat_begin() || !edges[i + 1]->is_digit_too_optional_candidate() ||
        !edges[i + 2]->is_zero_repeat_end()) {
      continue;
    }
    const Location loc{edges[i + 1]->loc.first, edges[i + 2]->loc.second};
    if (Util::get().has_alert(kind, loc)) continue;
    const auto minimum = gen_min_iter_string();
    // A digit left in the shortest string means the pattern still demands one elsewhere: a\d*
    // gives a and is reported, while \d*-\d keeps a digit and is skipped. No string is returned
    // when it would grow too long.
    if (!minimum || std::any_of(minimum->begin(), minimum->end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    Util::get().add_alert(withExample(
        Alert(kind, "Digit range allows for zero digits casuing a string with no digits to be accepted", loc),
        *minimum));
  }
}
