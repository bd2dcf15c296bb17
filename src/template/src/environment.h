#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "template/src/template.h"

namespace zarvane::templating {

struct EnvironmentState;

// The arguments of a callback, evaluated left to right; valid during the call only.
using Arguments = std::span<const nlohmann::json* const>;
using Callback = std::function<nlohmann::json(Arguments)>;
// Appends the text made of a string to `out`.
using TextCallback = std::function<void(std::string& out, std::string_view text)>;

// Parses and renders Jinja-style templates over JSON data: "{{ expression }}",
// "{% statement %}", "{# comment #}", with "-" inside a delimiter stripping all whitespace
// on that side; every other newline of the template is kept. Statements: if / else if /
// else / endif, for x in array / endfor (with loop.index, loop.index1, loop.is_first,
// loop.is_last), include "name", extends "name" with block name / endblock. A template
// that extends another renders that one with its own blocks in place of the parent's;
// its text outside blocks is not rendered. Built-in functions: length, exists, existsIn,
// upper, lower, join. Named templates are held for include and extends; nothing is read
// from files. Parse and render throw TemplateError; an undefined variable is an error.
class Environment {
 public:
  Environment();
  Environment(Environment&&) noexcept;
  Environment& operator=(Environment&&) noexcept;
  ~Environment();

  // Lines that begin (after spaces or tabs) with the prefix are statements, like
  // "{% ... %}" spanning the line. Empty, the default, turns line statements off.
  // Applies to templates parsed afterwards.
  void setLineStatement(std::string prefix);
  // Escapes & < > " ' in the output of every expression (for HTML and XML); off by default.
  void setHtmlEscape(bool escape);

  // Makes `name(...)` callable in templates parsed afterwards, with any number of
  // arguments; a callback registered again under the same name replaces the old one.
  void addCallback(std::string name, Callback callback);
  // Makes `name(text)` callable on one string. An expression that is only such a call writes
  // the text straight into the output (escaped when asked); elsewhere the call gives the text
  // as a string. Replaces any callback of that name.
  void addTextCallback(std::string name, TextCallback callback);
  // A value every render sees under the name, after its data and loop variables: data shared
  // by many renders without copying it into each one's data. Replaces one of the same name.
  void setGlobal(std::string name, nlohmann::json value);
  // Parses the text and keeps it under the name for "include" and "extends"; a name
  // registered again is replaced. References are resolved when rendering.
  void addTemplate(std::string name, std::string_view text);

  Template parse(std::string_view text) const;
  std::string render(const Template& parsed, const nlohmann::json& data) const;
  // Renders into `out`, replacing its text but keeping its capacity: one buffer serves a
  // run of many renders without fresh allocations for each.
  void renderInto(const Template& parsed, const nlohmann::json& data, std::string& out) const;
  std::string render(std::string_view text, const nlohmann::json& data) const;

 private:
  std::unique_ptr<EnvironmentState> state_;
};

}  // namespace zarvane::templating
