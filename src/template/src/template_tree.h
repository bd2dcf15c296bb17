#pragma once

// The parsed form of a template, shared by the parser and the renderer.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zarvane::templating {

enum class BuiltinFunction : std::uint8_t { Length, Exists, ExistsIn, Upper, Lower, Join };

struct Expression {
  enum class Kind : std::uint8_t {
    Literal,
    Variable,
    Not,
    And,
    Or,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Builtin,
    Callback,
  };

  Kind kind = Kind::Literal;
  std::uint32_t offset = 0;  // in the template text, for messages
  nlohmann::json literal;
  std::string_view text;                // a variable's dotted path, or a function's name
  std::vector<std::string_view> path;   // a variable's segments
  std::vector<Expression> operands;     // operator operands or call arguments
  BuiltinFunction builtin = BuiltinFunction::Length;
  std::size_t callbackIndex = 0;
};

struct Node;
using NodeList = std::vector<Node>;

struct TextNode {
  std::string_view text;
};

struct OutputNode {
  Expression value;
};

struct IfNode {
  struct Branch {
    Expression condition;
    NodeList body;
  };
  std::vector<Branch> branches;  // "if" then every "else if"
  NodeList otherwise;
};

struct ForNode {
  std::string_view variable;
  Expression items;
  NodeList body;
};

struct IncludeNode {
  std::string name;
  std::uint32_t offset = 0;
};

struct BlockNode {
  std::string_view name;
  NodeList body;
};

struct Node {
  std::variant<TextNode, OutputNode, IfNode, ForNode, IncludeNode, BlockNode> content;
};

struct TemplateTree {
  std::string name;    // empty for a template that was not registered
  std::string source;  // the text; the nodes' views point into it, so it never moves
  NodeList nodes;
  bool extends = false;
  std::string parentName;
  std::uint32_t extendsOffset = 0;
  std::unordered_map<std::string_view, const NodeList*> blocks;  // every block, by name
  std::vector<std::uint32_t> lineStarts;

  // Line and column, both 1-based, of an offset in the text.
  std::pair<std::int32_t, std::int32_t> position(std::uint32_t offset) const;
  // Throws the TemplateError for a fault at the offset.
  [[noreturn]] void fail(std::uint32_t offset, std::string_view problem) const;
};

}  // namespace zarvane::templating
