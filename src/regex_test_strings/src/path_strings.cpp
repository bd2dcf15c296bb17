#include "regex_test_strings/src/alerts.h"
#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/nfa.h"

void string_too_long() {
  throw EgretException("ERROR (unsupported): a test string would be longer than " +
                       std::to_string(kMaxTestStringLength) + " characters");
}

namespace {

bool isInside(Location inner, Location group) { return inner.first > group.first && inner.first < group.second; }

// The first and one past the last position of the edges inside a group among a path's first
// `end` edges. A group's edges follow one another on a path (only joining edges, which have
// no location, come between), and the group is closed before any reference to it; so the
// walk goes back from `end` and stops at the first located edge before the group's run.
std::pair<std::size_t, std::size_t> groupEdges(const std::vector<Edge*>& edges, Location group_loc, std::size_t end) {
  std::size_t first = end;
  std::size_t last = end;
  for (std::size_t i = std::min(end, edges.size()); i-- > 0 && group_loc.second - group_loc.first > 1;) {
    if (isInside(edges[i]->loc, group_loc)) {
      if (last == end) last = i + 1;
      first = i;
    } else if (last != end && edges[i]->loc != kNoLocation) {
      break;
    }
  }
  return {first, last};
}

}  // namespace

void RegexLoop::set_curr_substring(const std::string& text) {
  curr_substring = text.substr(std::min(curr_prefix.size(), text.size()));
}

std::string RegexLoop::get_substring() const {
  std::string text;
  if (!append_repeated(text, curr_substring, static_cast<long long>(repeat_lower) - 1)) string_too_long();
  return text;
}

bool Edge::process_edge(const std::string& text, const Path& path, std::size_t position) {
  switch (type) {
    case EdgeType::BEGIN_LOOP: loop->curr_prefix = text; break;
    case EdgeType::END_LOOP: loop->set_curr_substring(text); break;
    case EdgeType::BACKREFERENCE:
      backref->curr_prefix = text;
      backref->curr_substring = path.gen_backref_string(backref->group_loc, position);
      break;
    default: break;
  }
  if (processed) return false;
  processed = true;
  switch (type) {
    case EdgeType::CHAR_SET: char_set->prefix = text; return true;
    case EdgeType::STRING:
      regex_str->prefix = text;
      regex_str->substring = Util::get().base_substring;
      return true;
    case EdgeType::BEGIN_LOOP: loop->prefix = text; return false;
    case EdgeType::END_LOOP: loop->substring = loop->curr_substring; return true;
    case EdgeType::BACKREFERENCE:
      backref->prefix = backref->curr_prefix;
      backref->substring = backref->curr_substring;
      return true;
    default: return false;
  }
}

// A backreference repeats what its group produced on the path being built, so that the
// string is one the pattern accepts.
std::string Edge::get_substring() const {
  switch (type) {
    case EdgeType::CHARACTER: return std::string(1, character);
    case EdgeType::CHAR_SET: return std::string(1, char_set->get_valid_character(0));
    case EdgeType::STRING: return regex_str->substring;
    case EdgeType::END_LOOP: return loop->get_substring();
    case EdgeType::BACKREFERENCE: return backref->curr_substring;
    default: return {};
  }
}

void Path::process_path() {
  test_string.clear();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (edges[i]->process_edge(test_string, *this, i)) evil_edges.push_back(i);
    if (!append_repeated(test_string, edges[i]->get_substring(), 1)) string_too_long();
  }
}

std::string Path::gen_backref_string(Location group_loc, std::size_t end) const {
  const auto [first, last] = groupEdges(edges, group_loc, end);
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    if (isInside(edges[i]->loc, group_loc) && !append_repeated(text, edges[i]->get_substring(), 1)) string_too_long();
  }
  return text;
}

// Each edge's text starts where the string stood when the edge was reached; a group's text is
// the span from its first edge's start to its last edge's end, cut loops included.
std::optional<std::string> Path::gen_min_iter_string() const {
  std::string text;
  std::vector<std::size_t> starts(edges.size());
  std::vector<std::size_t> ends(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& edge = *edges[i];
    starts[i] = text.size();
    bool fits = true;
    switch (edge.type) {
      case EdgeType::BEGIN_LOOP: edge.loop->curr_prefix = text; break;
      case EdgeType::END_LOOP:
        if (edge.loop->repeat_lower == 0) {
          text.resize(std::min(text.size(), edge.loop->curr_prefix.size()));
        } else {
          fits = append_repeated(text, edge.loop->curr_substring, static_cast<long long>(edge.loop->repeat_lower) - 1);
        }
        break;
      case EdgeType::STRING:
        if (edge.regex_str->repeat_lower != 0) fits = append_repeated(text, edge.regex_str->substring, 1);
        break;
      case EdgeType::BACKREFERENCE: {
        const auto [first, last] = groupEdges(edges, edge.backref->group_loc, i);
        const std::size_t groupEnd = first < last ? std::min(ends[last - 1], text.size()) : 0;
        const std::size_t groupStart = first < last ? std::min(starts[first], groupEnd) : 0;
        fits = append_repeated(text, text.substr(groupStart, groupEnd - groupStart), 1);
        break;
      }
      default: fits = append_repeated(text, edge.get_substring(), 1);
    }
    if (!fits) return std::nullopt;
    ends[i] = text.size();
  }
  return text;
}

std::string Path::rebuild_string(const std::function<std::string(std::size_t, std::string)>& piece) {
  std::string text;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    edges[i]->process_edge(text, *this, i);
    if (!append_repeated(text, piece(i, edges[i]->get_substring()), 1)) string_too_long();
  }
  return text;
}

std::string Path::gen_example_string(Location loc, char c, char avoid) {
  return rebuild_string([&](std::size_t i, std::string piece) {
    const Edge& edge = *edges[i];
    if (edge.loc.first == loc.first) return std::string(1, c);
    if (edge.type == EdgeType::CHAR_SET && piece.size() == 1 && piece[0] == avoid) {
      return std::string(1, edge.char_set->get_valid_character(avoid));
    }
    return piece;
  });
}
