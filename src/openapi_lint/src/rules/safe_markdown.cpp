/*
 * Walks the model and runs two plain text searches over the descriptions of the node types handled
 * here, one for a script element and one for an eval call. Each handle overload passes its node to
 * one template, which gets the text through textOf and adds at most one issue per search, so a
 * single description can give two.
 */
#include "openapi_lint/src/rules/safe_markdown.h"

#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/example.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// An opening tag "<script" closed by ">", and a "</script>" after it; case-sensitive.
bool findScriptTag(std::string_view text) {
  const std::size_t open = text.find("<script");
  if (open == std::string_view::npos) return false;
  // The 7 is the length of "<script", so the search starts after the name and attributes may stand
  // before the ">".
  const std::size_t end = text.find('>', open + 7);
  // The test of end comes first because npos + 1 wraps to 0, which would search the text from its
  // start.
  return end != std::string_view::npos && text.find("</script>", end + 1) != std::string_view::npos;
}

// The first "eval", then optional white space, "(" and a later ")". Only the first "eval"
// counts, so a text that first speaks of an evaluation passes.
bool findEvalPattern(std::string_view text) {
  std::size_t index = text.find("eval");
  if (index == std::string_view::npos) return false;
  // The 4 skips the word itself: in "eval (x)" the search starts at the space and stops at index
  // 5, the "(", and the ")" is then found at 7.
  index = text.find_first_not_of(" \t\n\v\f\r", index + 4);
  return index != std::string_view::npos && text[index] == '(' && text.find(')', index + 1) != std::string_view::npos;
}

// Null stands for an absent description. The pointer refers to the argument's own string, not to a
// copy, so description() has to return a reference for the text to be usable in examine.
const std::string* textOf(const std::optional<std::string>& description) {
  return description ? &*description : nullptr;
}

// A response's description is required, so it is always there.
const std::string* textOf(const std::string& description) { return &description; }

class SafeMarkdownHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::Info* node) override { examine(node); }
  void handle(const openapi::Server* node) override { examine(node); }
  void handle(const openapi::ServerVariable* node) override { examine(node); }
  void handle(const openapi::PathItem* node) override { examine(node); }
  void handle(const openapi::Schema* node) override { examine(node); }
  void handle(const openapi::Response* node) override { examine(node); }
  void handle(const openapi::Parameter* node) override { examine(node); }
  void handle(const openapi::Example* node) override { examine(node); }
  void handle(const openapi::RequestBody* node) override { examine(node); }
  void handle(const openapi::Header* node) override { examine(node); }
  void handle(const openapi::SecurityScheme* node) override { examine(node); }
  void handle(const openapi::Link* node) override { examine(node); }
  void handle(const openapi::Operation* node) override { examine(node); }
  void handle(const openapi::ExternalDocumentation* node) override { examine(node); }
  void handle(const openapi::Tag* node) override { examine(node); }

 private:
  // The type description() returns picks the textOf overload, so optional and required
  // descriptions share this code.
  template <typename NodeType>
  void examine(const NodeType* node) {
    const std::string* text = textOf(node->description());
    if (text == nullptr || isDisabled(node)) return;
    if (findScriptTag(*text)) addIssue("Markdown contains <script> tag", node);
    if (findEvalPattern(*text)) addIssue("Markdown contains eval() function", node);
  }
};

}  // namespace

void SafeMarkdown::run(Context& context) { SafeMarkdownHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
