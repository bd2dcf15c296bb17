/*
 * Turns a scanned pattern into a tree of nodes by recursive descent. Control runs from build
 * through expr, concat and rep to atom, which picks the method for the token at hand; group calls
 * back into expr. The parsing methods share one scanner: each starts on the first token of its
 * construct and leaves the scanner on the token after it, so token data must be read before
 * advance. On the way they record group locations and punctuation marks, and a syntax error ends
 * the parse with an EgretException.
 */
#include "regex_test_strings/src/parse_tree.h"

#include "regex_test_strings/src/egret_exception.h"

void ParseTree::build(const Scanner& source) {
  scanner = source;
  group_count = 1;
  root = expr();
  // ERROR stands here for the end of the tokens. expr returns at a token it cannot continue with,
  // so a stray ')' after a complete expression is refused at this point.
  if (scanner.get_type() != TokenType::ERROR) expected("end of regex");
}

ParseNode* ParseTree::new_node(ParseNodeType type, Location loc) {
  nodes.push_back(std::make_unique<ParseNode>());
  nodes.back()->type = type;
  nodes.back()->loc = loc;
  // The raw pointer stays valid while nodes grows, because the vector moves only the unique_ptrs
  // and not the nodes they own.
  return nodes.back().get();
}

void ParseTree::expected(const std::string& what) const {
  throw EgretException("ERROR (parse error): expected " + what + " but received " + scanner.get_type_str());
}

void ParseTree::note_punctuation(char c) {
  if (is_punctuation(c)) punct_marks.insert(c);
}

// Alternation is right-nested (a|b|c is a|(b|c)); the alternatives are read in a loop and
// joined from the right, so a long list does not recurse. An empty side makes the other
// optional.
ParseNode* ParseTree::expr() {
  std::vector<ParseNode*> sides;
  std::vector<Location> bars;
  while (true) {
    sides.push_back(scanner.get_type() == TokenType::ALTERNATION ? nullptr : concat());
    if (scanner.get_type() != TokenType::ALTERNATION) break;
    bars.push_back(scanner.get_loc());
    scanner.advance();
    // A bar right before ')' or the end has no right side, so a null side is added instead of
    // calling concat, which would throw there. This keeps sides one longer than bars.
    if (scanner.get_type() == TokenType::RIGHT_PAREN || scanner.get_type() == TokenType::ERROR) {
      sides.push_back(nullptr);
      break;
    }
  }
  ParseNode* result = sides.back();
  // Each round joins the side left of bar i to what was already joined on its right. a||b gives
  // the sides a, null, b: the first round makes b optional and the second builds a|(b?). For a||
  // the first round finds both sides null and throws.
  for (std::size_t i = bars.size(); i-- > 0;) {
    ParseNode* left = sides[i];
    if (!left && !result) throw EgretException("ERROR (pointless alternation): both clauses are empty");
    ParseNode* node = new_node(left && result ? ParseNodeType::ALTERNATION : ParseNodeType::REPEAT, bars[i]);
    if (left && result) {
      node->left = left;
      node->right = result;
    } else {
      node->left = left ? left : result;
      node->repeat_lower = 0;
      node->repeat_upper = 1;
    }
    result = node;
  }
  return result;
}

// Concatenation is right-nested like alternation, and built the same way.
ParseNode* ParseTree::concat() {
  std::vector<ParseNode*> parts{rep()};
  while (scanner.is_concat()) parts.push_back(rep());
  ParseNode* result = parts.back();
  for (std::size_t i = parts.size() - 1; i-- > 0;) {
    const int last = parts[i]->loc.second;
    ParseNode* node = new_node(ParseNodeType::CONCAT, {last, last + 1});
    node->left = parts[i];
    node->right = result;
    result = node;
  }
  return result;
}

// Reads one atom and at most one quantifier. The defaults 0 and -1 fit *, so + changes only the
// lower bound and ? only the upper; -1 means no upper limit. Without a quantifier the atom is
// returned unwrapped.
ParseNode* ParseTree::rep() {
  ParseNode* child = atom();
  int lower = 0;
  int upper = -1;
  switch (scanner.get_type()) {
    case TokenType::STAR: break;
    case TokenType::PLUS: lower = 1; break;
    case TokenType::QUESTION: upper = 1; break;
    case TokenType::REPEAT:
      lower = scanner.get_repeat_lower();
      upper = scanner.get_repeat_upper();
      break;
    default: return child;
  }
  ParseNode* node = new_node(ParseNodeType::REPEAT, scanner.get_loc());
  node->left = child;
  node->repeat_lower = lower;
  node->repeat_upper = upper;
  scanner.advance();
  return node;
}

ParseNode* ParseTree::atom() {
  switch (scanner.get_type()) {
    case TokenType::LEFT_PAREN: return group();
    case TokenType::LEFT_BRACKET: return char_set();
    case TokenType::CHAR_CLASS: return char_class();
    default: return character();
  }
}

ParseNode* ParseTree::char_class() {
  ParseNode* node = new_node(ParseNodeType::CHAR_SET, scanner.get_loc());
  node->char_set = std::make_unique<CharSet>();
  node->char_set->add_item(char_class_item());
  return node;
}

ParseNode* ParseTree::group() {
  if (scanner.get_type() != TokenType::LEFT_PAREN) expected("'('");
  // depth counts the groups already open, so 200 nested groups parse and the 201st is refused.
  if (depth == kMaxGroupDepth) {
    throw EgretException("ERROR (unsupported): groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
  }
  const int open = scanner.get_loc().first;
  scanner.advance();
  bool capturing = true;
  std::string name;
  if (scanner.get_type() == TokenType::NO_GROUP_EXT) {
    capturing = false;
    scanner.advance();
  } else if (scanner.get_type() == TokenType::NAMED_GROUP_EXT) {
    name = scanner.get_group_name();
    scanner.advance();
  }
  ++depth;
  ParseNode* node = nullptr;
  int number = 0;
  if (scanner.get_type() == TokenType::IGNORED_EXT) {
    // A lookaround or flag group leaves no node, but what it holds still counts as parsed.
    scanner.advance();
    if (scanner.get_type() != TokenType::RIGHT_PAREN) expr();
    node = new_node(ParseNodeType::IGNORED, {});
    capturing = false;
  } else {
    // The number is taken before the body is parsed, so groups are numbered by opening
    // parenthesis: in ((a)b) the outer group gets 1 and the inner one 2.
    if (capturing) number = group_count++;
    ParseNode* child = expr();
    node = new_node(ParseNodeType::GROUP, {});
    node->left = child;
    node->group_name = name;
  }
  --depth;
  node->loc = {open, scanner.get_loc().first};
  if (capturing) {
    group_locs[number] = node->loc;
    if (!name.empty()) named_group_locs[name] = node->loc;
  }
  if (scanner.get_type() != TokenType::RIGHT_PAREN) expected("')'");
  scanner.advance();
  return node;
}

ParseNode* ParseTree::char_set() {
  if (scanner.get_type() != TokenType::LEFT_BRACKET) expected("'['");
  const int open = scanner.get_loc().first;
  scanner.advance();
  ParseNode* node = nullptr;
  if (scanner.get_type() == TokenType::CARET) {
    scanner.advance();
    node = char_list(open);
    node->char_set->complement = true;
  } else {
    node = char_list(open);
    // Only a set without a leading caret may shrink to a CHARACTER node; [^a] has to stay a set,
    // as it matches everything but a. The replaced node stays in nodes until the tree is freed.
    if (node->char_set->is_single_char()) {
      const char c = node->char_set->get_valid_character(0);
      node = new_node(ParseNodeType::CHARACTER, {open, scanner.get_loc().first});
      node->character = c;
    }
  }
  if (scanner.get_type() != TokenType::RIGHT_BRACKET) expected("']'");
  scanner.advance();
  return node;
}

// Items are read in pattern order and stored last first, as a recursive list would store them.
ParseNode* ParseTree::char_list(int bracket_index) {
  std::vector<CharSetItem> written;
  // At least one item is required. Each pass advances or throws, so a set without its ']' cannot
  // loop forever: character_item rejects the end token.
  do {
    written.push_back(list_item());
  } while (scanner.get_type() != TokenType::RIGHT_BRACKET);
  ParseNode* node = new_node(ParseNodeType::CHAR_SET, {bracket_index, scanner.get_loc().first});
  node->char_set = std::make_unique<CharSet>();
  for (auto item = written.rbegin(); item != written.rend(); ++item) node->char_set->add_item(*item);
  return node;
}

CharSetItem ParseTree::list_item() {
  // Ranges are tested first because a range opens with a CHARACTER token, which character_item
  // would take as an item of its own.
  if (scanner.is_char_range()) return char_range_item();
  if (scanner.get_type() == TokenType::CHAR_CLASS) return char_class_item();
  return character_item();
}

CharSetItem ParseTree::char_range_item() {
  CharSetItem item;
  item.type = CharSetItemType::RANGE_ITEM;
  if (scanner.get_type() != TokenType::CHARACTER) expected("character type");
  item.range_start = scanner.get_character();
  scanner.advance();
  if (scanner.get_type() != TokenType::HYPHEN) expected("hyphen");
  scanner.advance();
  if (scanner.get_type() != TokenType::CHARACTER) expected("character type");
  item.range_end = scanner.get_character();
  scanner.advance();
  return item;
}

CharSetItem ParseTree::char_class_item() {
  CharSetItem item;
  item.type = CharSetItemType::CLASS_ITEM;
  item.character = scanner.get_character();
  scanner.advance();
  return item;
}

// Inside brackets an anchor or hyphen token stands for itself. char_set has already consumed a
// negating caret, so a CARET seen here is a plain member, as in [a^].
CharSetItem ParseTree::character_item() {
  CharSetItem item;
  switch (scanner.get_type()) {
    case TokenType::CHARACTER: item.character = scanner.get_character(); break;
    case TokenType::CARET: item.character = '^'; break;
    case TokenType::DOLLAR: item.character = '$'; break;
    case TokenType::HYPHEN: item.character = '-'; break;
    default: expected("character type");
  }
  note_punctuation(item.character);
  scanner.advance();
  return item;
}

ParseNode* ParseTree::character() {
  const Location loc = scanner.get_loc();
  ParseNode* node = nullptr;
  switch (scanner.get_type()) {
    case TokenType::CHARACTER:
    case TokenType::HYPHEN:
      node = new_node(ParseNodeType::CHARACTER, loc);
      node->character = scanner.get_type() == TokenType::HYPHEN ? '-' : scanner.get_character();
      note_punctuation(node->character);
      break;
    case TokenType::CARET: node = new_node(ParseNodeType::CARET, loc); break;
    case TokenType::DOLLAR: node = new_node(ParseNodeType::DOLLAR, loc); break;
    case TokenType::WORD_BOUNDARY: node = new_node(ParseNodeType::IGNORED, loc); break;
    // The location is copied into the node, so a reference inside its own group, as in (a\1),
    // keeps {0, 0} even after group stores the real location in the map. groupEdges then finds no
    // edges and the reference repeats nothing.
    case TokenType::BACKREFERENCE: {
      node = new_node(ParseNodeType::BACKREFERENCE, loc);
      node->backref = std::make_unique<Backref>();
      node->backref->group_name = scanner.get_group_name();
      node->backref->group_num = scanner.get_group_num();
      // A group not closed yet (or never written) is recorded empty, as the reference finds it.
      node->backref->group_loc = node->backref->group_name.empty()
                                     ? group_locs.try_emplace(node->backref->group_num, Location{0, 0}).first->second
                                     : named_group_locs.try_emplace(node->backref->group_name, Location{0, 0}).first->second;
      break;
    }
    default: expected("character type");
  }
  scanner.advance();
  return node;
}
