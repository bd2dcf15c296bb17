/*
 * Renders a parsed template into a string by walking its nodes and evaluating their expressions
 * against JSON data. One renderer object serves a whole call: it first resolves the chain of
 * extended templates, then renders the root's nodes, with blocks looked up from the most derived
 * template downwards. Includes re-enter the same path, so the loop variables in force stay visible
 * inside them, while the block chain and current template are swapped and put back. Expressions
 * yield values that either borrow existing JSON or own a result, so whatever is borrowed must
 * outlive its use. Errors are reported through the template being rendered.
 */
#include "template/src/template_renderer.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
#include "template/src/environment_state.h"
#include "template/src/template_tree.h"
#include "template/src/value_text.h"

namespace zarvane::templating {
namespace {

using nlohmann::json;

// Blocks may refer to one another across templates; this bounds how deep that can go.
constexpr int kMaxRenderDepth = 1000;

// The result of an expression: a reference into the data or the template, or a value of its own.
class Value {
 public:
  // An empty value reads as JSON null. Callers declare one to be filled in later, and resizing the
  // argument stack needs this constructor.
  Value() = default;
  // Borrows without copying, so the JSON passed in must outlive the value; never pass a temporary.
  static Value of(const json& existing) {
    Value value;
    value.existing_ = &existing;
    return value;
  }
  static Value owning(json computed) {
    Value value;
    value.computed_ = std::move(computed);
    return value;
  }
  // Picks the source on every call instead of storing a pointer to computed_, so a value can be
  // moved or copied and still read its own member. For an owned result the reference lasts only as
  // long as this object stays put.
  const json& get() const { return existing_ != nullptr ? *existing_ : computed_; }

 private:
  const json* existing_ = nullptr;
  json computed_;
};

// Truth as conditions see it: null, false, zero, and an empty string, array or object are false.
// The string "0" is true because only emptiness counts.
bool isTrue(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return false;
    case json::value_t::boolean: return value.get<bool>();
    case json::value_t::number_integer: return value.get<std::int64_t>() != 0;
    case json::value_t::number_unsigned: return value.get<std::uint64_t>() != 0;
    case json::value_t::number_float: return value.get<double>() != 0.0;
    case json::value_t::string: return !value.get_ref<const std::string&>().empty();
    case json::value_t::array:
    case json::value_t::object: return !value.empty();
    default: return true;
  }
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. For "é", bytes C3 A9, C3
// masks to C0 and counts while A9 masks to 80 and does not, giving 1.
std::size_t codePointCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// ASCII letters only: the templates upper-case HTTP methods and identifiers.
std::string changeCase(std::string text, bool toUpper) {
  // Bytes of multi-byte UTF-8 characters fall outside both ranges and pass through unchanged.
  for (char& c : text) {
    if (toUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!toUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Cuts at each dot: "a.b" gives "a" and "b", and "a." gives "a" and an empty segment. There is at
// least one segment even for empty text, which lookUp relies on when it reads the front. The
// segments are views, so the text must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> segments;
  for (;;) {
    const auto dot = path.find('.');
    segments.push_back(path.substr(0, dot));
    if (dot == std::string_view::npos) return segments;
    path.remove_prefix(dot + 1);
  }
}

class TemplateRenderer {
 public:
  TemplateRenderer(const EnvironmentState& environment, const json& data, std::string& out)
      : environment_(environment), data_(data), out_(out) {}

  // Renders the template, or, when it extends another, the root of its chain with the
  // blocks of the most derived template that defines each.
  void render(const TemplateTree& tree) {
    // Ordered from the requested template to its root: if A extends B and B extends C, this ends
    // as A, B, C.
    std::vector<const TemplateTree*> chain{&tree};
    while (chain.back()->extends) {
      const TemplateTree& child = *chain.back();
      const TemplateTree& parent = findTemplate(child, child.parentName, child.extendsOffset);
      // A repeat within the chain would make this loop endless. The active check also rejects an
      // included template that extends one already being rendered.
      if (std::find(chain.begin(), chain.end(), &parent) != chain.end() || isActive(parent)) {
        child.fail(child.extendsOffset, "extends cycle through \"" + child.parentName + "\"");
      }
      chain.push_back(&parent);
    }
    const auto activeBefore = active_.size();
    active_.insert(active_.end(), chain.begin(), chain.end());
    // An include calls render in the middle of another, so the outer chain and current template
    // are saved here. Blocks in the included template then resolve against its own chain only.
    const auto* savedChain = blockChain_;
    const auto* savedCurrent = current_;
    blockChain_ = &chain;
    // Only the root's top-level nodes are rendered; a derived template contributes through its
    // blocks.
    current_ = chain.back();
    renderNodes(current_->nodes);
    current_ = savedCurrent;
    blockChain_ = savedChain;
    active_.resize(activeBefore);
  }

 private:
  // One running loop. The item points into the array held by the loop's renderNode, and the
  // variable name is a view, so a frame must not outlive that call.
  struct LoopFrame {
    std::string_view variable;
    const json* item = nullptr;
    std::size_t index = 0;
    std::size_t count = 0;
  };

  // Needs current_ to be set, which render does before any node is visited. The offset is one
  // within that template.
  [[noreturn]] void fail(std::uint32_t offset, std::string_view problem) const {
    current_->fail(offset, problem);
  }

  bool isActive(const TemplateTree& tree) const {
    return std::find(active_.begin(), active_.end(), &tree) != active_.end();
  }

  const TemplateTree& findTemplate(const TemplateTree& referrer, const std::string& name,
                                   std::uint32_t offset) const {
    const auto found = environment_.templates.find(name);
    if (found == environment_.templates.end()) {
      referrer.fail(offset, "unknown template \"" + name + "\"");
    }
    return *found->second;
  }

  void renderNodes(const NodeList& nodes) {
    // Counts every nested body, whether branch, loop, block or include: 1000 levels pass and the
    // 1001st fails. It also stops a block that contains itself, which the template cycle checks do
    // not see.
    if (++depth_ > kMaxRenderDepth) fail(0, "templates nested too deeply");
    for (const Node& node : nodes) {
      std::visit([this](const auto& content) { renderNode(content); }, node.content);
    }
    --depth_;
  }

  // Literal text is appended as it is, even when HTML escaping is on.
  void renderNode(const TextNode& node) { out_.append(node.text); }

  void renderNode(const OutputNode& node) {
    // A text callback can write straight into the output, saving an intermediate string. With
    // escaping on, the call goes through evaluate instead, because its text has to be escaped
    // before it is appended.
    if (const TextCallback* write = textCallback(node.value); write != nullptr && !environment_.htmlEscape) {
      Value argument;
      (*write)(out_, textArgument(node.value, argument));
      return;
    }
    const Value value = evaluate(node.value);
    if (environment_.htmlEscape) {
      appendEscapedValueText(out_, value.get());
    } else {
      appendValueText(out_, value.get());
    }
  }

  // The first true branch wins and later conditions are not evaluated, so an undefined variable in
  // one of them raises no error.
  void renderNode(const IfNode& node) {
    for (const auto& branch : node.branches) {
      if (isTrue(evaluate(branch.condition).get())) {
        renderNodes(branch.body);
        return;
      }
    }
    renderNodes(node.otherwise);
  }

  void renderNode(const ForNode& node) {
    // Evaluated before the frame is pushed, so a loop over a variable of the same name reads the
    // outer one. The value must live through the loop because the frame's item points into its
    // array.
    const Value items = evaluate(node.items);
    const json& array = items.get();
    if (!array.is_array()) {
      fail(node.items.offset, std::string("a loop needs an array, not ") + array.type_name());
    }
    const std::size_t frame = loops_.size();
    loops_.push_back(LoopFrame{node.variable, nullptr, 0, array.size()});
    for (std::size_t i = 0; i < array.size(); ++i) {
      // A page of many items renders for a while before it is written: a signal is heeded at
      // every item.
      throwIfInterrupted();
      // Reached by index because a nested loop in the body may grow loops_ and move its frames,
      // which would leave a reference dangling.
      loops_[frame].item = &array[i];
      loops_[frame].index = i;
      renderNodes(node.body);
    }
    loops_.pop_back();
  }

  void renderNode(const IncludeNode& node) {
    const TemplateTree& included = findTemplate(*current_, node.name, node.offset);
    // Only templates still being rendered count, so including the same one twice in a row is
    // allowed.
    if (isActive(included)) fail(node.offset, "include cycle through \"" + node.name + "\"");
    render(included);
  }

  void renderNode(const BlockNode& node) {
    // The first template in the chain that defines the block supplies its body. With the chain A,
    // B, C and the block in B and C, B's body is rendered.
    for (const TemplateTree* tree : *blockChain_) {
      const auto found = tree->blocks.find(node.name);
      if (found == tree->blocks.end()) continue;
      const auto* savedCurrent = current_;
      // Errors and includes inside the body are then reported against the template that defines
      // it, whose source the offsets belong to.
      current_ = tree;
      renderNodes(*found->second);
      current_ = savedCurrent;
      return;
    }
  }

  // ---- expressions

  Value evaluate(const Expression& expression) {
    using Kind = Expression::Kind;
    const auto& operands = expression.operands;
    switch (expression.kind) {
      case Kind::Literal: return Value::of(expression.literal);
      case Kind::Variable: {
        Value value;
        if (!lookUp(expression.path, value)) {
          fail(expression.offset, "undefined variable '" + std::string(expression.text) + "'");
        }
        return value;
      }
      // Logical operators yield a boolean, not one of their operands.
      case Kind::Not: return Value::owning(!isTrue(evaluate(operands[0]).get()));
      case Kind::And:
        // The right side is evaluated only if the left is true, so a test with the exists function
        // can guard a variable that may be undefined.
        return Value::owning(isTrue(evaluate(operands[0]).get()) && isTrue(evaluate(operands[1]).get()));
      case Kind::Or:
        return Value::owning(isTrue(evaluate(operands[0]).get()) || isTrue(evaluate(operands[1]).get()));
      case Kind::Builtin: return callBuiltin(expression);
      case Kind::Callback: return callCallback(expression);
      // The remaining kinds are taken as comparisons; compare treats whatever it does not list as
      // greater-or-equal.
      default: return Value::owning(compare(expression));
    }
  }

  bool compare(const Expression& expression) {
    const Value left = evaluate(expression.operands[0]);
    const Value right = evaluate(expression.operands[1]);
    const json& a = left.get();
    const json& b = right.get();
    switch (expression.kind) {
      case Expression::Kind::Equal: return a == b;
      case Expression::Kind::NotEqual: return a != b;
      case Expression::Kind::Less: return a < b;
      case Expression::Kind::LessEqual: return a <= b;
      case Expression::Kind::Greater: return a > b;
      default: return a >= b;
    }
  }

  // Finds a dotted path among the loop variables ("loop" being the innermost loop's state)
  // and then in the data; false when some part is missing.
  bool lookUp(std::span<const std::string_view> path, Value& result) const {
    // Inside a loop this name hides a loop variable, data member or global called "loop"; outside
    // loops it is an ordinary name.
    if (path.front() == "loop" && !loops_.empty()) return lookUpLoopState(path, result);
    const json* value = nullptr;
    // Walks from the innermost loop outwards, so an inner variable hides an outer one of the same
    // name.
    for (auto frame = loops_.rbegin(); frame != loops_.rend() && value == nullptr; ++frame) {
      if (frame->variable == path.front()) value = frame->item;
    }
    if (value == nullptr && data_.is_object()) {
      if (const auto found = data_.find(path.front()); found != data_.end()) value = &*found;
    }
    // Globals come last. The first segment alone decides the source: if the data has "user"
    // without "name", "user.name" is missing even when a global "user" has it.
    if (value == nullptr) {
      const auto found = environment_.globals.find(path.front());
      if (found == environment_.globals.end()) return false;
      value = &found->second;
    }
    // Paths step through objects only, so "items.0" does not index an array. A member that holds
    // null still counts as found.
    for (const std::string_view member : path.subspan(1)) {
      if (!value->is_object()) return false;
      const auto found = value->find(member);
      if (found == value->end()) return false;
      value = &*found;
    }
    result = Value::of(*value);
    return true;
  }

  bool lookUpLoopState(std::span<const std::string_view> path, Value& result) const {
    const LoopFrame& frame = loops_.back();
    // For three items, index 0 gives index1 1 and is_first true; index 2 gives is_last true, since
    // 2 + 1 equals the count.
    const std::pair<std::string_view, json> members[] = {
        {"index", frame.index},
        {"index1", frame.index + 1},
        {"is_first", frame.index == 0},
        {"is_last", frame.index + 1 == frame.count},
    };
    if (path.size() == 1) {
      json state = json::object();
      for (const auto& [name, value] : members) state[std::string(name)] = value;
      result = Value::owning(std::move(state));
      return true;
    }
    // The members are plain values, so a longer path such as "loop.index.x" is missing.
    if (path.size() > 2) return false;
    for (const auto& [name, value] : members) {
      if (name != path[1]) continue;
      result = Value::owning(value);
      return true;
    }
    return false;
  }

  // Returns a reference into the argument, which the caller must keep alive while using the
  // string.
  const std::string& stringArgument(const Expression& call, const Value& argument) const {
    if (!argument.get().is_string()) {
      fail(call.offset, "'" + std::string(call.text) + "' needs a string, not " + argument.get().type_name());
    }
    return argument.get().get_ref<const std::string&>();
  }

  Value callBuiltin(const Expression& call) {
    // The first operand is evaluated for every built-in, so each call must have at least one.
    const Value first = evaluate(call.operands[0]);
    const json& subject = first.get();
    switch (call.builtin) {
      case BuiltinFunction::Length:
        if (subject.is_string()) return Value::owning(codePointCount(subject.get_ref<const std::string&>()));
        if (!subject.is_array() && !subject.is_object()) {
          fail(call.offset, std::string("'length' needs an array, a string or an object, not ") +
                                subject.type_name());
        }
        return Value::owning(subject.size());
      case BuiltinFunction::Exists: {
        Value ignored;
        // The argument is a string holding a path, not the variable itself, so a missing variable
        // gives false instead of an error.
        return Value::owning(lookUp(splitPath(stringArgument(call, first)), ignored));
      }
      case BuiltinFunction::ExistsIn: {
        const Value key = evaluate(call.operands[1]);
        // The key is one member name and is not split at dots. A subject that is not an object
        // gives false before the key's type is checked.
        return Value::owning(subject.is_object() && subject.contains(stringArgument(call, key)));
      }
      case BuiltinFunction::Upper: return Value::owning(changeCase(stringArgument(call, first), true));
      case BuiltinFunction::Lower: return Value::owning(changeCase(stringArgument(call, first), false));
      case BuiltinFunction::Join: {
        if (!subject.is_array()) {
          fail(call.offset, std::string("'join' needs an array, not ") + subject.type_name());
        }
        const Value separator = evaluate(call.operands[1]);
        const std::string& between = stringArgument(call, separator);
        std::string joined;
        for (std::size_t i = 0; i < subject.size(); ++i) {
          // The separator goes between items only: "a", "b", "c" with "-" gives "a-b-c", and an
          // empty array gives an empty string.
          if (i > 0) joined += between;
          appendValueText(joined, subject[i]);
        }
        return Value::owning(std::move(joined));
      }
    }
    return {};
  }

  // The text form of a call's callback, if it has one.
  const TextCallback* textCallback(const Expression& call) const {
    if (call.kind != Expression::Kind::Callback || call.callbackIndex >= environment_.textCallbacks.size()) {
      return nullptr;
    }
    const TextCallback& callback = environment_.textCallbacks[call.callbackIndex];
    // An empty slot means the function has no text form, and the caller falls back to the general
    // callback.
    return callback ? &callback : nullptr;
  }

  // The one string a text callback takes, evaluated into `holder`, which keeps it alive.
  const std::string& textArgument(const Expression& call, Value& holder) {
    if (call.operands.size() != 1) {
      fail(call.offset, "'" + std::string(call.text) + "' needs one argument, not " +
                            std::to_string(call.operands.size()));
    }
    holder = evaluate(call.operands[0]);
    return stringArgument(call, holder);
  }

  // Arguments live on a stack shared by all calls, so a call allocates nothing once it has grown.
  Value callCallback(const Expression& call) {
    if (call.callbackIndex >= environment_.callbacks.size()) {
      fail(call.offset, "unknown function '" + std::string(call.text) + "'");
    }
    if (const TextCallback* write = textCallback(call)) {
      Value argument;
      std::string text;
      (*write)(text, textArgument(call, argument));
      return Value::owning(std::move(text));
    }
    // Nested calls share the stack and trim it back before returning. In f(g(1), 2), g puts 1 in
    // slot 0 and removes it, then its result takes slot 0 and 2 takes slot 1.
    const std::size_t base = argumentValues_.size();
    for (const Expression& argument : call.operands) argumentValues_.push_back(evaluate(argument));
    // Pointers are collected only once all the values are in place, because pushing a value can
    // move the earlier ones and any JSON they own.
    const std::size_t pointerBase = argumentPointers_.size();
    for (std::size_t i = base; i < argumentValues_.size(); ++i) {
      argumentPointers_.push_back(&argumentValues_[i].get());
    }
    const Arguments arguments(argumentPointers_.data() + pointerBase, call.operands.size());
    // The result is owned, so it stays valid when the arguments are dropped below.
    Value result = Value::owning(environment_.callbacks[call.callbackIndex](arguments));
    argumentPointers_.resize(pointerBase);
    argumentValues_.resize(base);
    return result;
  }

  const EnvironmentState& environment_;
  const json& data_;
  std::string& out_;
  std::vector<LoopFrame> loops_;
  std::vector<const TemplateTree*> active_;  // templates being rendered, for cycle detection
  const std::vector<const TemplateTree*>* blockChain_ = nullptr;  // most derived first
  const TemplateTree* current_ = nullptr;  // the template whose nodes are being rendered
  int depth_ = 0;
  std::vector<Value> argumentValues_;
  std::vector<const json*> argumentPointers_;
};

}  // namespace

// Appends to `out` without clearing it, and text written before an exception stays there. Each
// call builds a new renderer, so no loop, depth or argument state carries over.
void renderTemplate(const TemplateTree& tree, const EnvironmentState& environment, const json& data,
                    std::string& out) {
  TemplateRenderer(environment, data, out).render(tree);
}

}  // namespace zarvane::templating
