/*
 * Turns template text into a tree of nodes by recursive descent, reading tokens straight from the
 * source. parseBody alternates between scanText, which cuts out literal text up to the next tag,
 * and the statement and expression parsers, which go on from the same position. A nested statement
 * calls parseBody again, and the keyword that stops the inner body travels back in a Terminator
 * for the caller to judge. Function names are bound to callbacks while parsing, and blocks are
 * indexed by name at the end. Faults are thrown through fail with a byte offset.
 */
#include "template/src/template_parser.h"

#include <array>
#include <charconv>
#include <string>

#include "template/src/environment_state.h"
#include "template/src/template_tree.h"

namespace zarvane::templating {
namespace {

// Templates are program texts, but a bound keeps a hostile one from exhausting the stack.
constexpr int kMaxNesting = 200;

constexpr std::string_view kExpressionClose = "}}";
constexpr std::string_view kStatementClose = "%}";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentifierChar(char c) { return isIdentifierStart(c) || isDigit(c); }
// These words arrive as ordinary identifier tokens, so parsePrimary and parseFor use this to
// refuse them as variable names.
bool isOperatorWord(std::string_view word) {
  return word == "and" || word == "or" || word == "not" || word == "in";
}

struct BuiltinSignature {
  std::string_view name;
  BuiltinFunction function;
  std::size_t arity;
};

// Searched only after the environment's callbacks, so a callback may take over one of these names.
// The number is the exact count of arguments.
constexpr std::array<BuiltinSignature, 6> kBuiltins{{
    {"length", BuiltinFunction::Length, 1},
    {"exists", BuiltinFunction::Exists, 1},
    {"existsIn", BuiltinFunction::ExistsIn, 2},
    {"upper", BuiltinFunction::Upper, 1},
    {"lower", BuiltinFunction::Lower, 1},
    {"join", BuiltinFunction::Join, 2},
}};

// Serves for one parse of one tree. The position and both flags carry state from one tag to the
// next, so the order of the scanning calls matters.
class TemplateParser {
 public:
  TemplateParser(TemplateTree& tree, const EnvironmentState& environment)
      : tree_(tree), environment_(environment), source_(tree.source) {}

  void parse() {
    // Comes before anything that can fail, so that the line starts are there when an offset is
    // reported.
    indexLines();
    Terminator end;
    tree_.nodes = parseBody(0, end);
    // A keyword left over at the outermost level, such as "endif" without "if", closes nothing.
    if (!end.keyword.empty()) unexpected(end);
    collectBlocks(tree_.nodes);
  }

 private:
  enum class Tag { EndOfText, Expression, Statement, LineStatement, Comment };

  enum class TokenKind {
    End,
    Identifier,
    Number,
    String,
    LeftParen,
    RightParen,
    Comma,
    Dot,
    Comparison,
  };

  // The text is a view into the source, quotes of a string included. An End token has empty text
  // and leaves the position in front of whatever stopped it.
  struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    std::uint32_t offset = 0;
  };

  // The statement that ended a body: "else", "endif", "endfor", "endblock", or empty at the
  // end of the text.
  struct Terminator {
    std::string_view keyword;
    std::uint32_t offset = 0;
  };

  void indexLines() {
    // Holds the offset at which each line begins: "a\nb" gives 0 and 2.
    tree_.lineStarts.push_back(0);
    for (std::size_t i = 0; i < source_.size(); ++i) {
      if (source_[i] == '\n') tree_.lineStarts.push_back(static_cast<std::uint32_t>(i + 1));
    }
  }

  [[noreturn]] void fail(std::size_t offset, std::string_view problem) const {
    tree_.fail(static_cast<std::uint32_t>(offset), problem);
  }

  [[noreturn]] void unexpected(const Terminator& end) const {
    fail(end.offset, "unexpected '" + std::string(end.keyword) + "'");
  }

  // Valid only for views that point into source_, since it subtracts addresses.
  std::uint32_t offsetOf(std::string_view inSource) const {
    return static_cast<std::uint32_t>(inSource.data() - source_.data());
  }

  // ---- text and tags

  // Appends the literal text before the next tag as a node and moves past the tag's opening.
  Tag scanText(NodeList& nodes) {
    std::size_t start = pos_;
    // A '-' at the end of the previous tag takes effect here and is used up, even when no
    // whitespace follows.
    if (stripNextText_) {
      while (start < source_.size() && isSpace(source_[start])) ++start;
      stripNextText_ = false;
    }
    const std::string_view prefix = environment_.lineStatementPrefix;
    for (std::size_t i = start; i < source_.size(); ++i) {
      // Only the start of a line can open a line statement. closeStatement leaves the position
      // just after a newline, so consecutive line statements are each recognised.
      if (!prefix.empty() && (i == 0 || source_[i - 1] == '\n')) {
        std::size_t first = i;
        while (first < source_.size() && (source_[first] == ' ' || source_[first] == '\t')) ++first;
        if (source_.substr(first).starts_with(prefix)) {
          // The text ends at i, not at first, so the indentation in front of the prefix is
          // dropped.
          appendText(nodes, start, i);
          tagStart_ = first;
          pos_ = first + prefix.size();
          return Tag::LineStatement;
        }
      }
      if (source_[i] != '{' || i + 1 == source_.size()) continue;
      const char kind = source_[i + 1];
      if (kind != '{' && kind != '%' && kind != '#') continue;
      // A '-' directly after the opening is the strip mark, never a sign: "{{-5}}" gives 5, while
      // "{{ -5}}" gives minus 5.
      const bool stripBefore = i + 2 < source_.size() && source_[i + 2] == '-';
      std::size_t end = i;
      if (stripBefore) {
        while (end > start && isSpace(source_[end - 1])) --end;
      }
      appendText(nodes, start, end);
      tagStart_ = i;
      // Skips the strip mark too, so the tokens begin after it.
      pos_ = i + (stripBefore ? 3 : 2);
      return kind == '{' ? Tag::Expression : kind == '%' ? Tag::Statement : Tag::Comment;
    }
    appendText(nodes, start, source_.size());
    pos_ = source_.size();
    return Tag::EndOfText;
  }

  void appendText(NodeList& nodes, std::size_t start, std::size_t end) {
    // Adjacent tags leave no empty text node between them.
    if (end > start) nodes.push_back(Node{TextNode{source_.substr(start, end - start)}});
  }

  void skipComment() {
    const auto close = source_.find("#}", pos_);
    if (close == std::string_view::npos) fail(tagStart_, "unterminated comment");
    // The '-' has to lie after the opening to count as a closing mark: in "{#-#}" the only '-' was
    // already taken as the opening one, so close equals pos_ and the following text is kept.
    stripNextText_ = close > pos_ && source_[close - 1] == '-';
    pos_ = close + 2;
  }

  void skipSpaces() {
    while (pos_ < source_.size()) {
      const char c = source_[pos_];
      // In a line statement the newline ends the statement, so it must stay for closeStatement to
      // find.
      if (c == ' ' || c == '\t' || c == '\r' || (c == '\n' && !inLineStatement_)) {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // Consumes "}}" or "-}}", or "%}" or "-%}".
  void closeTag(std::string_view close) {
    skipSpaces();
    const std::string_view rest = source_.substr(pos_);
    if (rest.starts_with(close)) {
      pos_ += close.size();
    } else if (rest.starts_with("-") && rest.substr(1).starts_with(close)) {
      // Skips the '-' with the delimiter and leaves the stripping to the next scanText.
      pos_ += close.size() + 1;
      stripNextText_ = true;
    } else {
      fail(pos_, "expected '" + std::string(close) + "'");
    }
  }

  void closeStatement() {
    if (!inLineStatement_) {
      closeTag(kStatementClose);
      return;
    }
    skipSpaces();
    // The end of the text closes a last line without a newline. Otherwise the newline is consumed
    // as well, so the statement's line leaves nothing in the output.
    if (pos_ < source_.size()) {
      if (source_[pos_] != '\n') fail(pos_, "expected the end of the line");
      ++pos_;
    }
    // Left set, the flag would make newlines inside a following "{{ }}" stop its tokens.
    inLineStatement_ = false;
  }

  // ---- tokens

  Token nextToken() {
    skipSpaces();
    Token token;
    token.offset = static_cast<std::uint32_t>(pos_);
    if (pos_ == source_.size()) return token;
    const std::string_view rest = source_.substr(pos_);
    const char c = rest[0];
    auto take = [&](TokenKind kind, std::size_t length) {
      token.kind = kind;
      token.text = rest.substr(0, length);
      pos_ += length;
      return token;
    };
    if (isIdentifierStart(c)) {
      std::size_t length = 1;
      while (length < rest.size() && isIdentifierChar(rest[length])) ++length;
      return take(TokenKind::Identifier, length);
    }
    // There is no subtraction, so a '-' before a digit always starts a negative number.
    if (isDigit(c) || (c == '-' && rest.size() > 1 && isDigit(rest[1]))) {
      return take(TokenKind::Number, numberLength(rest));
    }
    if (c == '"' || c == '\'') return take(TokenKind::String, stringLength(rest));
    switch (c) {
      case '(': return take(TokenKind::LeftParen, 1);
      case ')': return take(TokenKind::RightParen, 1);
      case ',': return take(TokenKind::Comma, 1);
      case '.': return take(TokenKind::Dot, 1);
      case '<':
      case '>': return take(TokenKind::Comparison, rest.size() > 1 && rest[1] == '=' ? 2 : 1);
      case '=':
      case '!':
        // A single '=' or '!' is no operator and falls through to the error below.
        if (rest.size() > 1 && rest[1] == '=') return take(TokenKind::Comparison, 2);
        break;
      case '\n': return token;  // the end of a line statement
      case '}':
      case '%':
      case '-':
        // For '-' the check looks one character further, to recognise "-}}" and "-%}".
        if (rest.substr(c == '-' ? 1 : 0).starts_with(kExpressionClose) ||
            rest.substr(c == '-' ? 1 : 0).starts_with(kStatementClose)) {
          return token;
        }
        break;
      default: break;
    }
    fail(pos_, "unexpected character '" + std::string(1, c) + "'");
  }

  // Restoring pos_ is enough because reading a token changes nothing else. Peeking can still
  // throw, for instance on an unterminated string.
  Token peekToken() {
    const auto saved = pos_;
    const Token token = nextToken();
    pos_ = saved;
    return token;
  }

  bool peekWord(std::string_view word) {
    const Token token = peekToken();
    return token.kind == TokenKind::Identifier && token.text == word;
  }

  Token expect(TokenKind kind, std::string_view what) {
    const Token token = nextToken();
    if (token.kind != kind) fail(token.offset, "expected " + std::string(what));
    return token;
  }

  static std::size_t numberLength(std::string_view rest) {
    std::size_t length = rest[0] == '-' ? 1 : 0;
    auto digits = [&] {
      while (length < rest.size() && isDigit(rest[length])) ++length;
    };
    digits();
    // The point belongs to the number only if a digit follows: "1.5" is one token, while "1.x"
    // gives the number 1 and then a dot.
    if (length + 1 < rest.size() && rest[length] == '.' && isDigit(rest[length + 1])) {
      ++length;
      digits();
    }
    if (length < rest.size() && (rest[length] == 'e' || rest[length] == 'E')) {
      // The exponent is tried on a separate index and accepted only with a digit: "2e-3" is taken
      // whole, "2e" stops after the 2.
      std::size_t exponent = length + 1;
      if (exponent < rest.size() && (rest[exponent] == '+' || rest[exponent] == '-')) ++exponent;
      if (exponent < rest.size() && isDigit(rest[exponent])) {
        length = exponent;
        digits();
      }
    }
    return length;
  }

  // Returns the length with both quotes. A backslash skips the character after it, so an escaped
  // quote does not end the string; a line statement's string has to end on its own line.
  std::size_t stringLength(std::string_view rest) const {
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == '\\') {
        ++i;
      } else if (rest[i] == rest[0]) {
        return i + 1;
      } else if (rest[i] == '\n' && inLineStatement_) {
        break;
      }
    }
    fail(pos_, "unterminated string");
  }

  static nlohmann::json numberValue(std::string_view text) {
    const char* end = text.data() + text.size();
    if (text.find_first_of(".eE") == std::string_view::npos) {
      std::int64_t integer = 0;
      // An integer too large for 64 bits fails here and is read as a floating-point number below,
      // so 9223372036854775808 loses exactness but is not an error.
      if (std::from_chars(text.data(), end, integer).ec == std::errc{}) return integer;
    }
    double real = 0;
    std::from_chars(text.data(), end, real);
    return real;
  }

  static std::string stringValue(std::string_view token) {
    std::string value;
    value.reserve(token.size());
    // Runs between the quotes. stringLength has made sure that a backslash is followed by another
    // character before the closing quote.
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
      char c = token[i];
      if (c == '\\') {
        c = token[++i];
        // Any other escaped character stands for itself, which covers quotes and the backslash.
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
      }
      value.push_back(c);
    }
    return value;
  }

  // ---- expressions

  Expression parseExpression(int depth) { return parseLogical(depth, Expression::Kind::Or); }

  // "or" binds looser than "and", which binds looser than "not".
  Expression parseLogical(int depth, Expression::Kind kind) {
    // One function serves both levels: the operands of "or" are whole "and" chains, and those of
    // "and" come from parseNot.
    const bool isOr = kind == Expression::Kind::Or;
    auto operand = [&] { return isOr ? parseLogical(depth, Expression::Kind::And) : parseNot(depth); };
    Expression left = operand();
    while (peekWord(isOr ? "or" : "and")) {
      const Token token = nextToken();
      // Folds to the left: "a or b or c" becomes (a or b) or c, with the offset of each operator
      // kept for error messages.
      left = combine(kind, token.offset, std::move(left), operand());
    }
    return left;
  }

  Expression parseNot(int depth) {
    if (depth > kMaxNesting) fail(pos_, "expression nested too deeply");
    // "not" covers a whole comparison, so "not a == b" negates the result of a == b. Each further
    // "not" counts as one level of nesting.
    if (!peekWord("not")) return parseComparison(depth);
    Expression negation;
    negation.kind = Expression::Kind::Not;
    negation.offset = nextToken().offset;
    negation.operands.push_back(parseNot(depth + 1));
    return negation;
  }

  Expression parseComparison(int depth) {
    Expression left = parsePrimary(depth);
    const Token token = peekToken();
    // At most one comparison is read. In "a < b < c" the second '<' stays unread and the caller
    // rejects it when it expects the closing delimiter.
    if (token.kind != TokenKind::Comparison) return left;
    nextToken();
    return combine(comparisonKind(token.text), token.offset, std::move(left), parsePrimary(depth));
  }

  static Expression::Kind comparisonKind(std::string_view op) {
    if (op == "==") return Expression::Kind::Equal;
    if (op == "!=") return Expression::Kind::NotEqual;
    if (op == "<") return Expression::Kind::Less;
    if (op == "<=") return Expression::Kind::LessEqual;
    if (op == ">") return Expression::Kind::Greater;
    // Only ">=" is left, because nextToken produces no other comparison.
    return Expression::Kind::GreaterEqual;
  }

  static Expression combine(Expression::Kind kind, std::uint32_t offset, Expression left,
                            Expression right) {
    Expression combined;
    combined.kind = kind;
    combined.offset = offset;
    combined.operands.push_back(std::move(left));
    combined.operands.push_back(std::move(right));
    return combined;
  }

  // Reads a literal, a parenthesised expression, a call or a variable. Literals set no kind and
  // rely on the default of Expression.
  Expression parsePrimary(int depth) {
    const Token token = nextToken();
    Expression expression;
    expression.offset = token.offset;
    switch (token.kind) {
      case TokenKind::Number:
        expression.literal = numberValue(token.text);
        return expression;
      case TokenKind::String:
        expression.literal = stringValue(token.text);
        return expression;
      case TokenKind::LeftParen: {
        if (depth > kMaxNesting) fail(token.offset, "expression nested too deeply");
        Expression inner = parseExpression(depth + 1);
        expect(TokenKind::RightParen, "')'");
        // Parentheses leave no node of their own; they show only in the shape of the tree.
        return inner;
      }
      case TokenKind::Identifier:
        if (isOperatorWord(token.text)) break;
        // Peeking skips spaces, so "upper (x)" is a call as well.
        if (peekToken().kind == TokenKind::LeftParen) return parseCall(token, depth);
        return parseVariable(token);
      default: break;
    }
    fail(token.offset, "expected an expression");
  }

  Expression parseVariable(const Token& first) {
    Expression variable;
    variable.kind = Expression::Kind::Variable;
    variable.offset = first.offset;
    variable.path.push_back(first.text);
    std::size_t end = first.offset + first.text.size();
    while (peekToken().kind == TokenKind::Dot) {
      nextToken();
      const Token member = expect(TokenKind::Identifier, "a member name after '.'");
      variable.path.push_back(member.text);
      end = member.offset + member.text.size();
    }
    // The text runs from the first name to the last as written, including spaces around the dots,
    // while path holds the bare names: "a . b" gives the path a, b.
    variable.text = source_.substr(first.offset, end - first.offset);
    return variable;
  }

  Expression parseCall(const Token& name, int depth) {
    Expression call;
    call.offset = name.offset;
    call.text = name.text;
    nextToken();  // '('
    if (peekToken().kind == TokenKind::RightParen) {
      nextToken();
    } else {
      for (;;) {
        // After a comma another argument is required, so "f(a,)" fails at the parenthesis. Nested
        // calls count towards the nesting limit.
        call.operands.push_back(parseExpression(depth + 1));
        const Token separator = nextToken();
        if (separator.kind == TokenKind::RightParen) break;
        if (separator.kind != TokenKind::Comma) fail(separator.offset, "expected ',' or ')'");
      }
    }
    bindFunction(call);
    return call;
  }

  void bindFunction(Expression& call) const {
    // Callbacks are looked up first and accept any number of arguments at this point. Only the
    // index is stored, so a name must be registered before the template is parsed.
    if (const auto found = environment_.callbackIndex.find(call.text);
        found != environment_.callbackIndex.end()) {
      call.kind = Expression::Kind::Callback;
      call.callbackIndex = found->second;
      return;
    }
    for (const auto& builtin : kBuiltins) {
      if (builtin.name != call.text) continue;
      if (call.operands.size() != builtin.arity) {
        fail(call.offset, "'" + std::string(call.text) + "' takes " + std::to_string(builtin.arity) +
                              (builtin.arity == 1 ? " argument" : " arguments"));
      }
      call.kind = Expression::Kind::Builtin;
      call.builtin = builtin.function;
      return;
    }
    fail(call.offset, "unknown function '" + std::string(call.text) + "'");
  }

  // ---- statements

  NodeList parseBody(int depth, Terminator& end) {
    // Nested bodies come back here one level deeper, so this check bounds the recursion of
    // statements.
    if (depth > kMaxNesting) fail(tagStart_, "statements nested too deeply");
    NodeList nodes;
    for (;;) {
      const Tag tag = scanText(nodes);
      switch (tag) {
        case Tag::EndOfText:
          // An empty keyword tells the caller that the text ran out; only the outermost body
          // accepts that.
          end = Terminator{{}, static_cast<std::uint32_t>(pos_)};
          return nodes;
        case Tag::Comment:
          skipComment();
          break;
        case Tag::Expression: {
          Expression value = parseExpression(0);
          closeTag(kExpressionClose);
          nodes.push_back(Node{OutputNode{std::move(value)}});
          break;
        }
        case Tag::Statement:
        case Tag::LineStatement:
          // Must be set before the first token is read, as it decides whether a newline counts as
          // space.
          inLineStatement_ = tag == Tag::LineStatement;
          if (parseStatement(nodes, depth, end)) return nodes;
          break;
      }
    }
  }

  // Parses one statement into `nodes`; true when it ends the body being parsed.
  bool parseStatement(NodeList& nodes, int depth, Terminator& end) {
    const Token keyword = expect(TokenKind::Identifier, "a statement");
    const std::string_view word = keyword.text;
    if (word == "if") {
      nodes.push_back(Node{parseIf(keyword, depth)});
    } else if (word == "for") {
      nodes.push_back(Node{parseFor(keyword, depth)});
    } else if (word == "include") {
      const Token name = expect(TokenKind::String, "a template name in quotes");
      closeStatement();
      nodes.push_back(Node{IncludeNode{stringValue(name.text), keyword.offset}});
    } else if (word == "block") {
      nodes.push_back(Node{parseBlock(keyword, depth)});
    } else if (word == "extends") {
      // Adds no node; the parent's name is recorded in the tree itself.
      parseExtends(keyword, depth);
    } else if (word == "else" || word == "endif" || word == "endfor" || word == "endblock") {
      // "else" may go on with "if"; the caller reads the rest.
      if (word != "else") closeStatement();
      // The keyword is not matched against the open statement here; the function that opened the
      // body does that.
      end = Terminator{word, keyword.offset};
      return true;
    } else {
      fail(keyword.offset, "unknown statement '" + std::string(word) + "'");
    }
    return false;
  }

  NodeList parseClosedBody(const Token& opening, int depth, Terminator& end,
                           std::string_view closing) {
    NodeList body = parseBody(depth + 1, end);
    if (end.keyword.empty()) {
      // Reported at the opening statement, since the end of the text would not show which one was
      // left open.
      fail(opening.offset, "'" + std::string(opening.text) + "' without '" + std::string(closing) + "'");
    }
    return body;
  }

  NodeList parseBodyEndingIn(const Token& opening, int depth, std::string_view closing) {
    Terminator end;
    NodeList body = parseClosedBody(opening, depth, end, closing);
    // Catches a wrong partner, such as "endif" or "else" inside a "for".
    if (end.keyword != closing) unexpected(end);
    return body;
  }

  IfNode parseIf(const Token& opening, int depth) {
    IfNode node;
    Expression condition = parseExpression(0);
    closeStatement();
    for (;;) {
      Terminator end;
      NodeList body = parseClosedBody(opening, depth, end, "endif");
      // The condition is moved out here and filled again below when an "else if" follows.
      node.branches.push_back(IfNode::Branch{std::move(condition), std::move(body)});
      if (end.keyword == "else") {
        if (peekWord("if")) {
          nextToken();
          condition = parseExpression(0);
          closeStatement();
          // An "else if" adds a branch to the same node, so a long chain needs one "endif" and
          // does not nest deeper.
          continue;
        }
        closeStatement();
        node.otherwise = parseClosedBody(opening, depth, end, "endif");
      }
      // After the final "else" end holds a new keyword, so a second "else" is refused here too.
      if (end.keyword != "endif") unexpected(end);
      return node;
    }
  }

  ForNode parseFor(const Token& opening, int depth) {
    ForNode node;
    const Token variable = expect(TokenKind::Identifier, "a loop variable");
    if (isOperatorWord(variable.text)) fail(variable.offset, "expected a loop variable");
    node.variable = variable.text;
    const Token in = expect(TokenKind::Identifier, "'in'");
    // "in" is an ordinary identifier token, so its spelling has to be checked separately.
    if (in.text != "in") fail(in.offset, "expected 'in'");
    node.items = parseExpression(0);
    closeStatement();
    node.body = parseBodyEndingIn(opening, depth, "endfor");
    return node;
  }

  BlockNode parseBlock(const Token& opening, int depth) {
    BlockNode node;
    node.name = expect(TokenKind::Identifier, "a block name").text;
    closeStatement();
    node.body = parseBodyEndingIn(opening, depth, "endblock");
    return node;
  }

  void parseExtends(const Token& keyword, int depth) {
    // Depth 0 is the outermost body, and the flag is already set if an earlier "extends" was read.
    // Text before the statement is allowed.
    if (depth != 0 || tree_.extends) {
      fail(keyword.offset, "'extends' must appear once, outside other statements");
    }
    const Token name = expect(TokenKind::String, "a template name in quotes");
    closeStatement();
    tree_.extends = true;
    tree_.parentName = stringValue(name.text);
    tree_.extendsOffset = keyword.offset;
  }

  // Indexes every block by name once the tree no longer moves. The walk's depth is bounded
  // by kMaxNesting.
  void collectBlocks(const NodeList& nodes) {
    for (const Node& node : nodes) {
      if (const auto* block = std::get_if<BlockNode>(&node.content)) {
        // Stores a pointer to the body inside the tree, so the node lists must not change
        // afterwards. A name counts once for the whole template: the same block in both branches
        // of an "if" is a duplicate.
        if (!tree_.blocks.emplace(block->name, &block->body).second) {
          fail(offsetOf(block->name), "block '" + std::string(block->name) + "' is defined twice");
        }
        // Blocks inside blocks go into the same flat index.
        collectBlocks(block->body);
      } else if (const auto* loop = std::get_if<ForNode>(&node.content)) {
        collectBlocks(loop->body);
      } else if (const auto* choice = std::get_if<IfNode>(&node.content)) {
        for (const auto& branch : choice->branches) collectBlocks(branch.body);
        collectBlocks(choice->otherwise);
      }
    }
  }

  TemplateTree& tree_;
  const EnvironmentState& environment_;
  // Views the tree's own text, which must stay unchanged while the tree is in use.
  std::string_view source_;
  // The next byte to read, shared by text scanning and tokens.
  std::size_t pos_ = 0;
  // Where the current tag or line prefix begins, for errors about the tag as a whole.
  std::size_t tagStart_ = 0;
  // Set by closeTag and skipComment, used up by scanText.
  bool stripNextText_ = false;
  bool inLineStatement_ = false;
};

}  // namespace

// The tree must already hold its source, since the parser takes its view on construction. If
// parsing throws, the tree is left partly filled and should be discarded.
void parseTemplate(TemplateTree& tree, const EnvironmentState& environment) {
  TemplateParser(tree, environment).parse();
}

}  // namespace zarvane::templating
