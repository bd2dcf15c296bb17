/*
 * Holds the settings, callbacks, globals and named templates of a templating environment and
 * passes them to the parser and the renderer. Text becomes a shared, constant tree through
 * parseTree, whether it is registered under a name or handed out as a Template. Callbacks and the
 * line prefix have to be set before parsing, since the parser reads them.
 */
#include "template/src/environment.h"

#include <nlohmann/json.hpp>

#include "template/src/environment_state.h"
#include "template/src/template_parser.h"
#include "template/src/template_renderer.h"
#include "template/src/template_tree.h"

namespace zarvane::templating {
namespace {

std::shared_ptr<const TemplateTree> parseTree(std::string name, std::string_view text,
                                              const EnvironmentState& state) {
  auto tree = std::make_shared<TemplateTree>();
  tree->name = std::move(name);
  // The tree keeps its own copy of the text, made before parsing, because parsed names are views
  // into it and the caller's text may be gone by the time of rendering.
  tree->source = std::string(text);
  parseTemplate(*tree, state);
  return tree;
}

// The index of the name's callback, a new one for a new name, with both of its forms cleared.
std::size_t callbackSlot(EnvironmentState& state, std::string name) {
  // A known name keeps its index, so calls already bound to it in parsed templates stay on the
  // same slot. Both vectors grow together and share that index.
  const auto [found, added] = state.callbackIndex.try_emplace(std::move(name), state.callbacks.size());
  if (added) {
    state.callbacks.emplace_back();
    state.textCallbacks.emplace_back();
  } else {
    state.callbacks[found->second] = nullptr;
    state.textCallbacks[found->second] = nullptr;
  }
  return found->second;
}

}  // namespace

// Construction, moves and destruction are defined here because the header only declares
// EnvironmentState, and unique_ptr needs the full type to delete it.
Environment::Environment() : state_(std::make_unique<EnvironmentState>()) {}
Environment::Environment(Environment&&) noexcept = default;
Environment& Environment::operator=(Environment&&) noexcept = default;
Environment::~Environment() = default;

void Environment::setLineStatement(std::string prefix) { state_->lineStatementPrefix = std::move(prefix); }

void Environment::setHtmlEscape(bool escape) { state_->htmlEscape = escape; }

void Environment::addCallback(std::string name, Callback callback) {
  // callbackSlot may enlarge the vector; the element is looked up only after it returns.
  state_->callbacks[callbackSlot(*state_, std::move(name))] = std::move(callback);
}

void Environment::addTextCallback(std::string name, TextCallback callback) {
  state_->textCallbacks[callbackSlot(*state_, std::move(name))] = std::move(callback);
}

void Environment::setGlobal(std::string name, nlohmann::json value) {
  state_->globals.insert_or_assign(std::move(name), std::move(value));
}

void Environment::addTemplate(std::string name, std::string_view text) {
  // Parsing comes first, so a template that fails to parse leaves the one registered earlier in
  // place. The name is copied here as it is needed again below.
  auto tree = parseTree(name, text, *state_);
  state_->templates.insert_or_assign(std::move(name), std::move(tree));
}

Template Environment::parse(std::string_view text) const { return Template(parseTree({}, text, *state_)); }

std::string Environment::render(const Template& parsed, const nlohmann::json& data) const {
  std::string out;
  renderInto(parsed, data, out);
  return out;
}

void Environment::renderInto(const Template& parsed, const nlohmann::json& data, std::string& out) const {
  out.clear();
  if (parsed.tree_ == nullptr) return;
  // The source length is only a first guess at the size of the output.
  out.reserve(parsed.tree_->source.size());
  renderTemplate(*parsed.tree_, *state_, data, out);
}

std::string Environment::render(std::string_view text, const nlohmann::json& data) const {
  return render(parse(text), data);
}

}  // namespace zarvane::templating
